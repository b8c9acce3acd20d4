/*
 * Builds the table lookup from GameViewList and answers the controller's queries from it. OnInit
 * has to run first: it fills mViewDic and also completes the empty table names that GetCacheTables
 * reads straight from the list.
 */
#include "game/ui_framework/mg_view_config.h"

#include "engine/core/log.h"

void MG_ViewConfig::OnInit() {
    engine::log::InfoText("Init ViewConfig : " + ConfigName);
    mViewDic = GetViewModleDic();
}

std::map<std::string, std::shared_ptr<MG_IViewInfo>> MG_ViewConfig::GetViewModleDic() {
    std::map<std::string, std::shared_ptr<MG_IViewInfo>> dic;
    for (const std::shared_ptr<MG_ViewInfo>& entry : GameViewList) {
        if (!entry) continue;
        // Written into the shared entry itself, so the map key, the record's GetTable and the
        // cache list agree.
        if (entry->Table.empty() && entry->View) entry->Table = entry->View->Name();
        // The first entry of a name wins.
        if (dic.count(entry->Table)) {
            engine::log::ErrorText("[Marigold] View数据出现重名数据：" + entry->Table);
            continue;
        }
        dic.emplace(entry->Table, entry);
    }
    return dic;
}

std::vector<std::string> MG_ViewConfig::GetCacheTables() {
    std::vector<std::string> tables;
    for (const auto& entry : GameViewList)
        if (entry && entry->autoLoad) tables.push_back(entry->Table);
    return tables;
}

std::shared_ptr<MG_IViewInfo> MG_ViewConfig::OnAddView(const std::string& rViewTable) {
    auto found = mViewDic.find(rViewTable);
    return found == mViewDic.end() ? nullptr : found->second;
}
