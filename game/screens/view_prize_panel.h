#pragma once
/// ViewPrizePanel: opened over the level-complete screen when a prize is there to take. Its
/// template wires the collect control to OnClickCollectPrizeBtn, which hands over to the
/// complete screen's multiplier part and closes the prize panel. The panel grants nothing.
#include "game/ui_framework/ui_framework.h"

class ViewPrizePanel : public MG_Module<ViewPrizePanel> {
public:
    static void Bind(MG_Binder<ViewPrizePanel>&) {}
    static void DeclareFields(engine::FieldList<ViewPrizePanel>& f) { f.Inherit<MG_AbstractModule>(); }

    /// The complete screen's multiplier part opens (when that screen is up); the prize panel
    /// closes and, being one-shot, is destroyed.
    void OnClickCollectPrizeBtn();
};
