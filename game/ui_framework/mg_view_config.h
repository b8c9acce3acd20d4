#pragma once
/// MG_ViewConfig: the list configuration. Its entries name their templates directly; a table
/// left empty takes the template's root name. Asset (JSON, e.g. Data/MG_ViewConfig.json):
///
///   { "type": "MG_ViewConfig",
///     "ConfigName": "Innkeep",                 // shown in the start-up log line
///     "DefaultViewTable": "BeginPanel",        // opened when the controller takes it; "" none
///     "GameViewList": [
///       { "View": "UIPrefabs/BeginPanel", "Table": "", "autoLoad": false, "isOnce": true } ] }
///
/// Every key is optional; "View" is a template path whose root carries a view component.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/ui_framework/mg_iview_config.h"

class MG_ViewConfig : public MG_IViewConfig {
public:
    /// Reads the asset at rPath of the resource folder ("Data/MG_ViewConfig"), loading every
    /// entry's template. A missing file, an unknown key, a value of the wrong kind or a "View"
    /// that is not a view template raises engine::ContentError.
    static std::shared_ptr<MG_ViewConfig> LoadAsset(const std::string& rPath);
    /// The same from JSON in memory; rFile names it in messages.
    static std::shared_ptr<MG_ViewConfig> FromJson(const nlohmann::json& rAsset, const std::string& rFile);

    /// Logs "Init ViewConfig : " + ConfigName and builds the lookup (GetViewModleDic).
    void OnInit() override;
    /// DefaultViewTable, unchanged.
    std::string GetDefaultViewTable() override { return DefaultViewTable; }
    bool ContainsKey(const std::string& rViewTable) override { return mViewDic.count(rViewTable) > 0; }
    /// The Table of every autoLoad entry, in list order (a skipped duplicate included).
    std::vector<std::string> GetCacheTables() override;
    /// The lookup's record; null for a table it does not hold.
    std::shared_ptr<MG_IViewInfo> OnAddView(const std::string& rViewTable) override;
    void OnRemoveView(const std::string& rViewTable) override {}
    void OnDispose() override {}

    /// The lookup by table: fills an empty Table with the template's root name (the entry
    /// itself changes); a second entry of a table is logged as an error and skipped.
    std::map<std::string, std::shared_ptr<MG_IViewInfo>> GetViewModleDic();

    std::string ConfigName;
    std::string DefaultViewTable;
    std::vector<std::shared_ptr<MG_ViewInfo>> GameViewList;

private:
    std::map<std::string, std::shared_ptr<MG_IViewInfo>> mViewDic;
};
