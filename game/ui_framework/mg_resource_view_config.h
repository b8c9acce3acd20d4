#pragma once
/// MG_Resource_ViewConfig: the resource configuration. It finds a table's template at
/// ResourceViewPath + table in the resource folder (plain concatenation: "UIPrefabs/" +
/// "BeginPanel"), the first time the table is asked for. Tables in persistenceList are created
/// ahead of time and kept when closed; every other table is one-shot. Asset (JSON, e.g.
/// Data/MG_Resource_ViewConfig.json):
///
///   { "type": "MG_Resource_ViewConfig",
///     "ResourceViewPath": "UIPrefabs/",        // UI模板在Resources下的根目录
///     "DefaultView": "",                       // 默认打开页面 ("" none)
///     "persistenceList": ["HirePanel"] }       // 需要复用View白名单（关闭View后不会销毁，类似对象池存储）
///
/// Every key is optional.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/ui_framework/mg_iview_config.h"

class MG_Resource_ViewConfig : public MG_IViewConfig {
public:
    /// Reads the asset at rPath of the resource folder; a missing file, an unknown key or a
    /// value of the wrong kind raises engine::ContentError.
    static std::shared_ptr<MG_Resource_ViewConfig> LoadAsset(const std::string& rPath);
    static std::shared_ptr<MG_Resource_ViewConfig> FromJson(const nlohmann::json& rAsset,
                                                            const std::string& rFile);

    /// Starts an empty lookup.
    void OnInit() override { mViewDic.clear(); }
    /// DefaultView ("" for none).
    std::string GetDefaultViewTable() override { return DefaultView; }
    /// Resolves the table's template on first use; false when the path holds no view template.
    bool ContainsKey(const std::string& rViewTable) override;
    /// persistenceList itself: every kept table is also created ahead of time.
    std::vector<std::string> GetCacheTables() override { return persistenceList; }
    /// The record of a resolved table; null for a table ContainsKey never resolved.
    std::shared_ptr<MG_IViewInfo> OnAddView(const std::string& rViewTable) override;
    void OnRemoveView(const std::string& rViewTable) override {}
    /// Forgets every resolved table (giving its template back) and unloads the resources that
    /// nothing uses any more.
    void OnDispose() override;

    std::string ResourceViewPath;
    std::string DefaultView;
    std::vector<std::string> persistenceList;

private:
    std::map<std::string, std::shared_ptr<MG_IViewInfo>> mViewDic;
};
