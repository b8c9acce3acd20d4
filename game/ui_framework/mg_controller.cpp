/*
 * Runs the life of UI views: configuration entry, template clone, pool, sibling order, close and
 * destruction. OpenView first looks for a pooled view to reuse and otherwise has CreateView clone
 * one, which joins the pool after its first open. The pool holds handles, because views can vanish
 * with their scene; lookups prune dead ones before dereferencing. View callbacks may change the
 * pool in the middle of an operation, so the closing loops walk a copy and new views are followed
 * through a handle.
 */
#include "game/ui_framework/mg_controller.h"

#include <algorithm>

#include "engine/app/runtime.h"
#include "engine/content/loader.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

std::unique_ptr<MG_Controller> MG_Controller::InstantiateViewManager(
    std::shared_ptr<MG_IViewConfig> rGameViewConfig, engine::Node* rParent) {
    return std::make_unique<MG_Controller>(std::move(rGameViewConfig), rParent);
}

MG_Controller::MG_Controller(std::shared_ptr<MG_IViewConfig> rGameViewConfig, engine::Node* rParent)
    : mLife(std::make_shared<MG_ControllerLife>(MG_ControllerLife{this})) {
    // mLife already exists at this point, which matters because Init can create and open views
    // that are handed this controller.
    Init(std::move(rGameViewConfig), rParent);
}

MG_Controller::~MG_Controller() {
    // Views may outlive the controller. They share this token, and clearing its pointer tells them
    // the controller is gone.
    mLife->controller = nullptr;
}

void MG_Controller::Init(std::shared_ptr<MG_IViewConfig> rGameViewConfig, engine::Node* rParent) {
    // Must precede ResetConfig, which clones the cached and default views under this node.
    UIparent = rParent;
    mViewPool.clear();
    ResetConfig(std::move(rGameViewConfig));
}

void MG_Controller::ResetConfig(std::shared_ptr<MG_IViewConfig> rViewConfig) {
    // A null configuration is turned away before anything is touched, so the current views and
    // configuration stay in use.
    if (!rViewConfig) {
        engine::log::ErrorText("Marigold Init error, Config is Null");
        return;
    }
    ClearAll();
    if (mConfig) mConfig->OnDispose();
    mConfig = std::move(rViewConfig);
    mConfig->OnInit();
    // Caching comes before the default view: a default table that is also cached is then found in
    // the pool and opened, not created a second time.
    CacheView(mConfig->GetCacheTables());
    const std::string defaultTable = mConfig->GetDefaultViewTable();
    if (!defaultTable.empty()) OpenView(defaultTable, 0, true, MG_ViewDataList{});
}

void MG_Controller::Dispose() {
    if (mConfig) mConfig->OnDispose();
}

// --- lookups ---------------------------------------------------------------

void MG_Controller::PrunePool() const {
    // Const lookups call this too, which is why mViewPool is mutable. Pruning shifts positions, so
    // an index is good just until the pool next changes.
    std::erase_if(mViewPool, [](const engine::Handle<MG_AbstractView>& v) { return !v; });
}

std::vector<MG_AbstractView*> MG_Controller::GetViewPool() const {
    PrunePool();
    std::vector<MG_AbstractView*> views;
    for (auto& v : mViewPool) views.push_back(v.Get());
    return views;
}

bool MG_Controller::InPool(const MG_AbstractView* rView) const {
    // Compares without pruning, so a null rView would match a dead handle; callers test the
    // pointer first.
    return std::any_of(mViewPool.begin(), mViewPool.end(), [rView](auto& v) { return v.Get() == rView; });
}

// With rIsSinge the first view of the table matches and rObjectType is ignored; otherwise the
// node's active state must equal rObjectType. If an active "HirePanel" is at 0 and an inactive one
// at 1, (true) gives 0, (false, false) gives 1 and (false, true) gives 0.
int MG_Controller::getViewIndex(const std::string& rTable, bool rIsSinge, bool rObjectType) const {
    PrunePool();
    for (size_t i = 0; i < mViewPool.size(); ++i) {
        MG_AbstractView* view = mViewPool[i].Get();
        if (view->VIEWTABLE != rTable) continue;
        if (rIsSinge || view->GetNode()->ActiveSelf() == rObjectType) return static_cast<int>(i);
    }
    return -1;
}

bool MG_Controller::ContainsKeyView(const std::string& rTable) const {
    PrunePool();
    return std::any_of(mViewPool.begin(), mViewPool.end(), [&](auto& v) { return v->VIEWTABLE == rTable; });
}

MG_AbstractView* MG_Controller::FirstView(const std::string& rTable) const {
    const int index = getViewIndex(rTable, true);
    return index < 0 ? nullptr : mViewPool[static_cast<size_t>(index)].Get();
}

bool MG_Controller::ConfigContains(const std::string& rTable) {
    return mConfig && mConfig->ContainsKey(rTable);
}

void MG_Controller::LogMissingTable(const std::string& rTable) {
    engine::log::Warn("<color=yellow>{0}</color>",
                      "MG_Controller : 打开view失败，未找到指定table --- " + rTable);
}

// --- creating and opening ----------------------------------------------------

MG_AbstractView* MG_Controller::CreateView(const std::string& rTable) {
    if (!mConfig) return nullptr;
    // OnAddView is called before the template is known, so the failure branch below balances it
    // with OnRemoveView.
    std::shared_ptr<MG_IViewInfo> info = mConfig->OnAddView(rTable);
    std::shared_ptr<const MG_ViewTemplate> tmpl = info ? info->GetView() : nullptr;
    if (!tmpl) {
        // A configuration that cannot give a template: report the table missing, give the count back.
        LogMissingTable(rTable);
        mConfig->OnRemoveView(rTable);
        return nullptr;
    }
    engine::Node* parent = UIparent.Get();
    engine::World& world = parent ? *parent->GetWorld() : engine::GetWorld();
    engine::Node* clone = engine::InstantiateTemplate(world, engine::Runtime::Get().GetResources(),
                                                      tmpl->GetTemplate(), parent);
    MG_AbstractView* view = clone->GetComponent<MG_AbstractView>();  // the template was checked to carry one
    view->VIEWTABLE = rTable;
    // The new view is not pooled yet, so ContainsKeyView sees just the others. The first
    // "HirePanel" follows its configuration entry; one made while another is pooled becomes
    // one-shot.
    view->isOnce = info->IsOnce() ? true : ContainsKeyView(rTable);
    if (!view->GetViewManager()) view->SetViewManager(this);
    view->isOpen = false;
    // Runs once per clone, after table, flags and manager are set. Reopening a pooled view does
    // not pass through here.
    view->OnInitView();
    return view;
}

MG_AbstractView* MG_Controller::OpenView(const std::string& rTable, int rSortingLayer, bool rIsSinge,
                                         MG_ViewDataList rValues) {
    // With rIsSinge this can also find a view that is already open; it is then sorted again and
    // gets OnOpenView with the new values.
    const int index = getViewIndex(rTable, rIsSinge, false);
    if (index >= 0) {
        MG_AbstractView* view = mViewPool[static_cast<size_t>(index)].Get();
        view->isOpen = true;
        view->GetNode()->SetActive(true);
        SetSortOrder(view, rSortingLayer);
        view->OnOpenView(rValues);
        return view;
    }
    if (!ConfigContains(rTable)) {
        LogMissingTable(rTable);
        return nullptr;
    }
    MG_AbstractView* view = CreateView(rTable);
    if (!view) return nullptr;
    // OnOpenView may destroy the view it runs on. The handle shows this afterwards, so a dead view
    // is neither pooled nor returned.
    engine::Handle<MG_AbstractView> handle(view);
    view->isOpen = true;
    view->GetNode()->SetActive(true);
    SetSortOrder(view, rSortingLayer);
    view->OnOpenView(rValues);
    // Only now is the new view pooled: during its first open it cannot be found.
    if (handle) mViewPool.push_back(handle);
    return handle.Get();
}

MG_AbstractView* MG_Controller::OpenViewAndCloseOther(const std::string& rTable, bool rIsSinge,
                                                      MG_ViewDataList rValues) {
    if (rTable.empty()) return nullptr;
    // The panels on screen close only once the new one is sure to open: a table that cannot be
    // made (not in the configuration, no template) logs its line and leaves the screen as it was.
    if (getViewIndex(rTable, rIsSinge, false) >= 0) {
        // Closing may remove the view just found, if it is one-shot. OpenView therefore searches
        // again and creates a new one when needed.
        CloseAllView();
        return OpenView(rTable, 0, rIsSinge, std::move(rValues));
    }
    if (!ConfigContains(rTable)) {
        LogMissingTable(rTable);
        return nullptr;
    }
    MG_AbstractView* view = CreateView(rTable);
    if (!view) return nullptr;
    engine::Handle<MG_AbstractView> handle(view);
    // Made but not yet open nor pooled, the new view is not among those closed now.
    CloseAllView();
    // The close callbacks run arbitrary view code, which may have taken the new view down as well.
    if (!handle) return nullptr;
    view->isOpen = true;
    view->GetNode()->SetActive(true);
    SetSortOrder(view, 0);
    view->OnOpenView(rValues);
    if (handle) mViewPool.push_back(handle);
    return handle.Get();
}

void MG_Controller::SetSortOrder(MG_AbstractView* rView, int rSortingLayer) {
    rView->SortOrder = rSortingLayer;
    engine::Node* node = rView->GetNode();
    engine::Node* parent = node->Parent();
    if (!parent) return;
    // Starts on top and moves down past each active view with a higher order. Siblings with orders
    // 0, 2, 5 and a new view of order 2: it passes 5, stops at the equal 2, and the result is 0,
    // 2, new, 5.
    node->SetAsLastSibling();
    for (int i = static_cast<int>(parent->ChildCount()) - 2; i >= 0; --i) {
        engine::Node* child = parent->GetChild(static_cast<size_t>(i));
        auto* other = child->GetComponent<MG_AbstractView>();
        // Views on their way out (destroyed this frame) no longer count.
        if (!other || !child->ActiveSelf() || child->IsDestroyPending()) continue;
        if (rView->SortOrder >= other->SortOrder) break;
        // Taking index i pushes the passed sibling up to i + 1; the siblings below i keep their
        // places, so the loop can go on with i - 1.
        node->SetSiblingIndex(i);
    }
}

void MG_Controller::CacheView(const std::vector<std::string>& rTables) {
    // Filtering here keeps unknown tables from reaching the overload that logs them.
    for (const std::string& table : rTables)
        if (ConfigContains(table)) CacheView(table);
}

void MG_Controller::CacheView(const std::string& rTable) {
    if (!ConfigContains(rTable)) {
        LogMissingTable(rTable);
        return;
    }
    MG_AbstractView* view = CreateView(rTable);
    if (!view) return;
    // An inactive node is what getViewIndex takes for a closed view, so a later OpenView reuses
    // this one. OnInitView has run by now, OnOpenView has not.
    view->GetNode()->SetActive(false);
    mViewPool.emplace_back(view);
}

// --- closing and destroying --------------------------------------------------

void MG_Controller::CloseView(const std::string& rTable) {
    // Asks for an active node, so cached or already closed views of the table are passed over.
    const int index = getViewIndex(rTable, false, true);
    if (index >= 0) mViewPool[static_cast<size_t>(index)]->CloseView();
}

void MG_Controller::CloseTableViews(const std::string& rTable) {
    if (rTable.empty()) return;
    PrunePool();
    // Every view of the table pooled at the start is visited once, even when closing one
    // takes it out of the pool.
    const std::vector<engine::Handle<MG_AbstractView>> views = mViewPool;
    for (auto& v : views) {
        MG_AbstractView* view = v.Get();
        if (view && view->VIEWTABLE == rTable && InPool(view)) view->CloseView();
    }
}

void MG_Controller::CloseAllView() {
    PrunePool();
    // Closing a one-shot view erases it from mViewPool, which would invalidate iterators into it.
    // The InPool test skips views that an earlier close has already removed.
    const std::vector<engine::Handle<MG_AbstractView>> views = mViewPool;
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        MG_AbstractView* view = it->Get();
        if (view && view->isOpen && InPool(view)) view->CloseView();
    }
}

void MG_Controller::DestroyView(const std::string& rTable) {
    const int index = getViewIndex(rTable, false, true);
    if (index < 0) return;
    MG_AbstractView* view = mViewPool[static_cast<size_t>(index)].Get();
    // Has to be set before CloseView, since the close of a one-shot view is what leads to
    // DestroyViewAtHash.
    view->isOnce = true;
    view->CloseView();
}

void MG_Controller::ClearAll() {
    // Views are destroyed directly, without their CloseView. Handles whose view is already gone
    // are skipped.
    for (auto& v : mViewPool)
        if (MG_AbstractView* view = v.Get()) view->GetWorld()->Destroy(view->GetNode());
    mViewPool.clear();
}

void MG_Controller::DestroyViewAtHash(const engine::Node* rNode) {
    for (auto it = mViewPool.begin(); it != mViewPool.end(); ++it) {
        MG_AbstractView* view = it->Get();
        if (!view || view->GetNode() != rNode) continue;
        view->GetWorld()->Destroy(view->GetNode());
        // Copied because the configuration is told after the pool entry is gone. The erase also
        // invalidates the iterator, hence the return straight after; a node without a pooled view
        // changes nothing.
        const std::string table = view->VIEWTABLE;
        mViewPool.erase(it);
        if (mConfig) mConfig->OnRemoveView(table);
        return;
    }
}
