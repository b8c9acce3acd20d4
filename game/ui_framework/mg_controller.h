#pragma once
/// MG_Controller: the entry point of Marigold. It owns the current view configuration, the pool
/// of live view instances and the UI event manager, and it opens, sorts, caches, closes and
/// destroys views. Views are cloned from their templates as children of the UI root (UIparent);
/// the root's child order is their drawing order (later children on top).
///
///   auto ctrl = MG_Controller::InstantiateViewManager(config, world.FindNode("Canvas"));
///   ctrl->OpenView("BeginPanel");                              // layer 0, single instance
///   ctrl->OpenView("HirePanel", MG_ViewData("Level", 3));       // with view data
///   ctrl->OpenViewAndCloseOther("GamingPanel", true);
///   auto* gaming = ctrl->GetViewModule<ViewGamingPanel>("GamingPanel");
///
/// A table is a view's name; the empty string stands for "no table". Main thread only. The
/// controller is a plain object: keep it as long as its views (views it leaves behind find it
/// gone and do nothing through it).
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/object.h"
#include "game/ui_framework/mg_abstract_view.h"
#include "game/ui_framework/mg_iview_config.h"
#include "game/ui_framework/mg_module_connector.h"
#include "game/ui_framework/mg_ui_event_manager.h"

class MG_Controller {
public:
    /// Same as the constructor.
    static std::unique_ptr<MG_Controller> InstantiateViewManager(
        std::shared_ptr<MG_IViewConfig> rGameViewConfig, engine::Node* rParent);
    /// Takes rParent as the UI root, then the configuration (ResetConfig).
    MG_Controller(std::shared_ptr<MG_IViewConfig> rGameViewConfig, engine::Node* rParent);
    ~MG_Controller();
    MG_Controller(const MG_Controller&) = delete;
    MG_Controller& operator=(const MG_Controller&) = delete;

    /// Opens a view of the table at a sort layer. With rIsSinge any pooled instance of the table
    /// is (re)opened in place; without, only a closed, kept one, else a new instance is made
    /// (one-shot when the table already has one). A table the configuration does not contain
    /// logs a line and gives null.
    template <class... D>
    requires(std::is_same_v<std::remove_cvref_t<D>, MG_ViewData>&&...) MG_AbstractView* OpenView(
        const std::string& rTable, int rSortingLayer, bool rIsSinge = true, D&&... rValues) {
        return OpenView(rTable, rSortingLayer, rIsSinge, MG_ViewDataList{std::forward<D>(rValues)...});
    }
    /// Sort layer 0.
    template <class... D>
    requires(std::is_same_v<std::remove_cvref_t<D>, MG_ViewData>&&...)
        MG_AbstractView* OpenView(const std::string& rTable, bool rIsSinge = true, D&&... rValues) {
        return OpenView(rTable, 0, rIsSinge, MG_ViewDataList{std::forward<D>(rValues)...});
    }
    /// Sort layer 0, single instance.
    template <class... D>
    requires(sizeof...(D) > 0 && (std::is_same_v<std::remove_cvref_t<D>, MG_ViewData> &&
                                  ...)) MG_AbstractView* OpenView(const std::string& rTable, D&&... rValues) {
        return OpenView(rTable, 0, true, MG_ViewDataList{std::forward<D>(rValues)...});
    }
    /// The open, with the view data as a list.
    MG_AbstractView* OpenView(const std::string& rTable, int rSortingLayer, bool rIsSinge,
                              MG_ViewDataList rValues);

    /// No table: null, nothing closed. Else CloseAllView(), then OpenView(rTable, 0, rIsSinge, ...);
    /// but a table that cannot be opened (not in the configuration, no template) closes nothing:
    /// its line is logged and null returned, the open views stay.
    template <class... D>
    requires(std::is_same_v<std::remove_cvref_t<D>, MG_ViewData>&&...)
        MG_AbstractView* OpenViewAndCloseOther(const std::string& rTable, bool rIsSinge, D&&... rValues) {
        return OpenViewAndCloseOther(rTable, rIsSinge, MG_ViewDataList{std::forward<D>(rValues)...});
    }
    MG_AbstractView* OpenViewAndCloseOther(const std::string& rTable, bool rIsSinge, MG_ViewDataList rValues);

    /// Places the view directly above the topmost active view whose sort order is not greater
    /// than rSortingLayer (among equal orders the latest on top).
    void SetSortOrder(MG_AbstractView* rView, int rSortingLayer);

    /// Creates, closed, every table of the list the configuration contains (others silently not).
    void CacheView(const std::vector<std::string>& rTables);
    /// Creates the table's view, closed (a table the configuration lacks logs the missing line).
    void CacheView(const std::string& rTable);

    /// Whether a pooled view has the table.
    bool ContainsKeyView(const std::string& rTable) const;
    /// The first pooled view of the table (open or kept), as a T; null when none. The view must be
    /// a T: asking for another kind throws std::bad_cast.
    template <class T>
    T* GetView(const std::string& rTable) const {
        MG_AbstractView* view = FirstView(rTable);
        if (!view) return nullptr;
        T* typed = dynamic_cast<T*>(view);
        if (!typed) throw std::bad_cast();
        return typed;
    }
    /// The module of exact class T on the table's connector view; null when none.
    template <class T>
    T* GetViewModule(const std::string& rTable) const {
        MG_ModuleConnector* connector = GetView<MG_ModuleConnector>(rTable);
        return connector ? connector->GetViewModule<T>() : nullptr;
    }

    /// Closes the first pooled view of the table whose node is active.
    void CloseView(const std::string& rTable);
    /// Calls CloseView() on every pooled view of the table, front to back (kept closed ones too).
    void CloseTableViews(const std::string& rTable);
    /// Calls CloseView() on every open pooled view, newest first.
    void CloseAllView();
    /// Marks the first active view of the table one-shot and closes it.
    void DestroyView(const std::string& rTable);
    /// Destroys every pooled view (no OnRemoveView) and empties the pool.
    void ClearAll();
    /// Destroys the pooled view on rNode, tells the configuration (OnRemoveView) and drops it from
    /// the pool (used by a one-shot view's close).
    void DestroyViewAtHash(const engine::Node* rNode);

    /// Replaces the configuration: ClearAll, the old one's OnDispose, the new one's OnInit, the
    /// ahead-of-time views, the default view. Null: the line "Marigold Init error, Config is Null".
    void ResetConfig(std::shared_ptr<MG_IViewConfig> rViewConfig);
    /// OnDispose of the configuration, if one is held.
    void Dispose();

    MG_UIEventManager& EventManager() { return mEventManager; }
    const std::shared_ptr<MG_IViewConfig>& GetConfig() const { return mConfig; }
    /// The live views in the order they were added.
    std::vector<MG_AbstractView*> GetViewPool() const;

    /// UI root: views are cloned as its children.
    engine::Handle<engine::Node> UIparent;

    /// The token the views hold to reach this controller.
    const std::shared_ptr<MG_ControllerLife>& Life() const { return mLife; }

private:
    void Init(std::shared_ptr<MG_IViewConfig> rGameViewConfig, engine::Node* rParent);
    MG_AbstractView* CreateView(const std::string& rTable);
    int getViewIndex(const std::string& rTable, bool rIsSinge = false, bool rObjectType = false) const;
    MG_AbstractView* FirstView(const std::string& rTable) const;
    bool ConfigContains(const std::string& rTable);
    bool InPool(const MG_AbstractView* rView) const;
    /// Views destroyed behind the controller's back (with their scene) leave the pool.
    void PrunePool() const;
    static void LogMissingTable(const std::string& rTable);

    std::shared_ptr<MG_IViewConfig> mConfig;
    mutable std::vector<engine::Handle<MG_AbstractView>> mViewPool;
    MG_UIEventManager mEventManager;
    std::shared_ptr<MG_ControllerLife> mLife;
};
