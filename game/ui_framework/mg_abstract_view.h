#pragma once
/// MG_AbstractView: base of every view component, the component on a view template's root that
/// the controller (MG_Controller) creates, opens, sorts, closes and destroys. The game's only
/// view kind is MG_ModuleConnector, which hosts the panel modules. One view component per node.
///
/// Lifecycle hooks, called by the controller: OnInitView once when the instance is created,
/// OnOpenView at every open (with the open's view data), OnCloseView at every close, and
/// OnDestroyView when the node is destroyed (at the end of the frame of the destruction).
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/content/type_registry.h"
#include "engine/scene/component.h"
#include "game/ui_framework/mg_view_data.h"

class MG_Controller;

/// Shared by a controller and its views; `controller` goes null when the controller dies.
struct MG_ControllerLife {
    MG_Controller* controller = nullptr;
};

/// A declared view interface; nothing implements it.
class MG_IView {
public:
    virtual ~MG_IView() = default;
    virtual void OnInitView() = 0;
    virtual void OnOpenView(const MG_ViewDataList& rValues) = 0;
    virtual void OnCloseView() = 0;
    virtual void OnDestoryView() = 0;
    virtual void CloseView() = 0;
};

class MG_AbstractView : public engine::Component {
public:
    /// Table this instance was created for.
    std::string VIEWTABLE;
    /// Sort layer given at the last open.
    int SortOrder = 0;
    /// The view is open (while a close is held it is already false).
    bool isOpen = false;
    /// The view is destroyed when it closes instead of being kept.
    bool isOnce = false;

    virtual void OnInitView() {}
    virtual void OnOpenView(const MG_ViewDataList& rValues) {}
    virtual void OnCloseView() {}
    virtual void OnDestroyView() {}
    /// True: CloseView hides or destroys the node at once. A view that finishes its close later
    /// returns false and calls _directClose itself.
    virtual bool _closeHook() { return true; }

    /// Stores the owning controller, only if none is stored yet.
    void SetViewManager(MG_Controller* rViewManager);
    /// The owning controller; null if none, or once it is gone.
    MG_Controller* GetViewManager() const { return viewManager ? viewManager->controller : nullptr; }

    /// Sends a UI event through the controller's event manager (nothing without a controller).
    template <class... A>
    void SendEvent(int rCode, A&&... rValues) {
        SendEventArg(rCode, EventArg(std::forward<A>(rValues)...));
    }

    /// Closes the view: not open → the line VIEWTABLE + " view is Closed"; otherwise isOpen goes
    /// false, OnCloseView runs and, if _closeHook() agrees, _directClose.
    void CloseView();

    /// Opens another view through the controller (sort layer 0), after closing this one when
    /// rIsCloseThis. Null without a controller.
    template <class... D>
    requires(std::is_same_v<std::remove_cvref_t<D>, MG_ViewData>&&...) MG_AbstractView* OpenView(
        const std::string& rViewTable, bool rIsCloseThis = false, bool rIsSinge = true, D&&... rValues) {
        return OpenViewWith(rViewTable, rIsCloseThis, rIsSinge, {std::forward<D>(rValues)...});
    }
    template <class... D>
    requires(sizeof...(D) > 0 && (std::is_same_v<std::remove_cvref_t<D>, MG_ViewData> && ...))
        MG_AbstractView* OpenView(const std::string& rViewTable, bool rIsCloseThis, D&&... rValues) {
        return OpenViewWith(rViewTable, rIsCloseThis, true, {std::forward<D>(rValues)...});
    }
    /// Opens another view; does not close this one.
    template <class... D>
    requires(sizeof...(D) > 0 && (std::is_same_v<std::remove_cvref_t<D>, MG_ViewData> && ...))
        MG_AbstractView* OpenView(const std::string& rViewTable, D&&... rValues) {
        return OpenViewWith(rViewTable, false, true, {std::forward<D>(rValues)...});
    }
    MG_AbstractView* OpenViewWith(const std::string& rViewTable, bool rIsCloseThis, bool rIsSinge,
                                  MG_ViewDataList rValues);

    void OnDestroy() override { OnDestroyView(); }

protected:
    /// Ends a close: a one-shot view is destroyed through the controller (out of its pool); a
    /// kept one is hidden and moved beneath all other views.
    void _directClose();

private:
    friend class MG_Controller;
    void SendEventArg(int rCode, const EventArg& rArg);
    std::shared_ptr<MG_ControllerLife> viewManager;
};
