#pragma once
/// The begin panel's level bar: five steps, one per level of the current group of
/// GameData::MaxGameLevel levels. LevelProgressBar fills its green bar to the step reached;
/// each LevelItem marker shows its level number and is lit once reached.
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class LevelItem : public engine::Component {
public:
    /// Shown when the step is reached.
    engine::Handle<engine::Image> activeImage;
    /// The step's level number.
    engine::Handle<engine::Text> levelText;

    static void DeclareFields(engine::FieldList<LevelItem>& f) {
        f.Field("activeImage", &LevelItem::activeImage).Field("levelText", &LevelItem::levelText);
    }

    /// Shows rLevel and lights the marker when rIsActive.
    void LevelItemSetActive(int rLevel, bool rIsActive);
};

class LevelProgressBar : public engine::Component {
public:
    /// The bar's fill (an image with a fill method).
    engine::Handle<engine::Image> greenBar;

    static void DeclareFields(engine::FieldList<LevelProgressBar>& f) {
        f.Field("greenBar", &LevelProgressBar::greenBar)
            .Field("mAllLevelItems", &LevelProgressBar::mAllLevelItems);
    }

    /// Takes every active LevelItem of its subtree, in tree order, as its markers; then shows
    /// the progress.
    void Start() override;
    /// Fill and markers for GameData::CurGameLevel: step S = level mod MaxGameLevel fills
    /// S / (MaxGameLevel − 1) of the bar; marker i shows the group's first level + i, lit up to S.
    void SetUILevelProgress();

    const std::vector<engine::Handle<LevelItem>>& AllLevelItems() const { return mAllLevelItems; }

private:
    /// Authored with the template, replaced on start.
    std::vector<engine::Handle<LevelItem>> mAllLevelItems;
};
