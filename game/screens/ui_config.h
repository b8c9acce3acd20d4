#pragma once
/// UIConfig: the game's view configuration. It knows the seven panels of UIPanel, loads a
/// panel's template from "UIPrefabs/<panel>" when its first instance is made, makes every panel
/// one-shot (destroyed when it closes) and counts the live instances of each panel; when the
/// last one is gone the template is let go, and the next open loads it again.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/ui_framework/mg_iview_config.h"

class UIConfig : public MG_IViewConfig {
public:
    /// Resource folder of the panel templates.
    static inline const std::string AB_UIPath = "UIPrefabs";

    /// Called at the end of OnInit when set.
    std::function<void()> OnComplete;

    /// One entry per panel, none loaded, every count 0; then OnComplete.
    void OnInit() override;
    /// Nothing opens by itself.
    std::string GetDefaultViewTable() override { return ""; }
    /// True for the seven panels, loaded or not.
    bool ContainsKey(const std::string& rViewTable) override { return mViewInfoDict.count(rViewTable) > 0; }
    /// Nothing is made ahead of time.
    std::vector<std::string> GetCacheTables() override { return {}; }
    /// Loads the panel's template if needed and counts one more instance; the panel's record
    /// (null when its template is missing or carries no view).
    std::shared_ptr<MG_IViewInfo> OnAddView(const std::string& rViewTable) override;
    /// One instance fewer; at 0 the template is let go. Nothing when the count is already 0.
    void OnRemoveView(const std::string& rViewTable) override;
    /// Forgets every panel.
    void OnDispose() override { mViewInfoDict.clear(); }

    /// Loads "UIPrefabs/<viewName>" unless it is loaded; a template without a view component
    /// registers nothing.
    void LoadView(const std::string& rViewName);

    /// Live instances of a panel (0 for a name it does not know).
    int ReferenceCount(const std::string& rViewTable) const;
    /// Whether the panel's template is held now.
    bool IsLoaded(const std::string& rViewTable) const;

private:
    std::map<std::string, std::shared_ptr<MG_IViewInfo>> mViewInfoDict;
    std::map<std::string, int> mViewReferenceCount;
};
