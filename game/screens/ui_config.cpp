/*
 * Maps each panel name to its loaded template record and a count of live instances. OnAddView
 * loads on demand and counts up; OnRemoveView counts down and drops the record at zero. For
 * example, two opens give 2, and only the second close releases it.
 */
#include "game/screens/ui_config.h"

#include "game/screens/ui_panel.h"
#include "game/ui_framework/mg_view_template.h"

void UIConfig::OnInit() {
    mViewInfoDict.clear();
    mViewReferenceCount.clear();
    for (const std::string& table : UIPanel::GetAllPanelTable()) {
        mViewInfoDict[table] = nullptr;
        mViewReferenceCount[table] = 0;
    }
    if (OnComplete) OnComplete();
}

std::shared_ptr<MG_IViewInfo> UIConfig::OnAddView(const std::string& rViewTable) {
    if (!mViewInfoDict[rViewTable]) LoadView(rViewTable);
    // Must follow LoadView, which sets the count to 0 after a successful load.
    ++mViewReferenceCount[rViewTable];
    return mViewInfoDict[rViewTable];
}

void UIConfig::LoadView(const std::string& rViewName) {
    // Returning early for a loaded panel also keeps its live count from being reset.
    if (mViewInfoDict[rViewName]) return;
    std::shared_ptr<const MG_ViewTemplate> view = MG_ViewTemplate::Load(AB_UIPath + "/" + rViewName);
    if (!view) return;
    mViewInfoDict[rViewName] = std::make_shared<MG_ViewInfo>(view, rViewName, /*rAutoLoad=*/false,
                                                             /*rIsOnce=*/true);
    mViewReferenceCount[rViewName] = 0;
}

void UIConfig::OnRemoveView(const std::string& rViewTable) {
    auto count = mViewReferenceCount.find(rViewTable);
    // Refusing at 0 keeps surplus removals from driving the count negative.
    if (count == mViewReferenceCount.end() || count->second <= 0) return;
    if (--count->second == 0) mViewInfoDict[rViewTable] = nullptr;
}

int UIConfig::ReferenceCount(const std::string& rViewTable) const {
    auto count = mViewReferenceCount.find(rViewTable);
    return count == mViewReferenceCount.end() ? 0 : count->second;
}

bool UIConfig::IsLoaded(const std::string& rViewTable) const {
    auto info = mViewInfoDict.find(rViewTable);
    return info != mViewInfoDict.end() && info->second != nullptr;
}
