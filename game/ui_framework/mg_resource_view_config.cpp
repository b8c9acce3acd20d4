/*
 * Resolves view templates lazily and remembers each success in mViewDic, so ContainsKey must
 * succeed before OnAddView can return a record. A failed load is not remembered and is tried again
 * on the next request.
 */
#include "game/ui_framework/mg_resource_view_config.h"

#include <algorithm>

#include "engine/app/runtime.h"
#include "engine/content/resources.h"

bool MG_Resource_ViewConfig::ContainsKey(const std::string& rViewTable) {
    if (mViewDic.count(rViewTable)) return true;
    auto view = MG_ViewTemplate::Load(ResourceViewPath + rViewTable);
    if (!view) return false;
    const bool kept =
        std::find(persistenceList.begin(), persistenceList.end(), rViewTable) != persistenceList.end();
    // A table in persistenceList gets autoLoad true and isOnce false; one outside it gets the
    // reverse.
    mViewDic.emplace(rViewTable, std::make_shared<MG_ViewInfo>(std::move(view), rViewTable, kept, !kept));
    return true;
}

std::shared_ptr<MG_IViewInfo> MG_Resource_ViewConfig::OnAddView(const std::string& rViewTable) {
    auto found = mViewDic.find(rViewTable);
    return found == mViewDic.end() ? nullptr : found->second;
}

void MG_Resource_ViewConfig::OnDispose() {
    // Records go first, because their templates would otherwise still count as used during the
    // unload.
    mViewDic.clear();
    if (engine::Runtime::Exists()) engine::Runtime::Get().GetResources().UnloadUnused();
}
