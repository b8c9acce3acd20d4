#pragma once
/// MG_ModuleConnector: the view component of every panel template ("type": "MG_ModuleConnector"
/// on the root, next to one or more modules). It runs the modules' handlers in prioritylevel
/// order, binds their marked members when the view is created, and lets a module hold the open
/// or close sequence until it is ready:
///
///   void OnCloseView() override {                    // in a module: fade out, then let it close
///       auto resume = ViewConnector->Await();
///       StartSequence(FadeOut(resume));              // ... co_await engine::Wait(0.3f); resume();
///   }
///
/// While an open is held the view already counts as open and is shown; while a close is held it
/// counts as closed but stays shown until the last module has closed. Opening the view again
/// while its open is held continues with the module after the one that held.
#include <functional>
#include <map>
#include <typeinfo>
#include <vector>

#include "game/ui_framework/mg_abstract_module.h"
#include "game/ui_framework/mg_abstract_view.h"
#include "game/ui_framework/mg_ui_event_manager.h"

/// The sequence a connector is running or holding.
enum class RunType { OnInit = 0, OnOpen = 1, OnClose = 2 };

class MG_ModuleConnector : public MG_AbstractView {
public:
    /// Collects and sorts the node's modules, then binds and initialises each in turn.
    void OnInitView() override;
    /// Files the view data by code and runs (or continues) the open sequence.
    void OnOpenView(const MG_ViewDataList& rValues) override;
    /// Runs (or continues) the close sequence; after the last module the view is hidden or
    /// destroyed (_directClose).
    void OnCloseView() override;
    /// Unbinds every event handler it bound, then tells every module.
    void OnDestroyView() override;
    /// The connector closes the node itself once its modules have closed.
    bool _closeHook() override { return false; }

    /// Holds the running sequence; the callback resumes it (Continue). Calling it once the view
    /// is gone does nothing.
    std::function<void()> Await();
    /// Resumes a held sequence; nothing when none is held.
    void Continue();

    /// The first module, in run order, whose exact class is T; null if none.
    template <class T>
    T* GetViewModule() const {
        for (auto& m : gameViewAbstractModules)
            if (m && typeid(*m.Get()) == typeid(T)) return static_cast<T*>(m.Get());
        return nullptr;
    }
    /// Every module whose exact class is T, in run order.
    template <class T>
    std::vector<T*> GetViewModuleList() const {
        std::vector<T*> out;
        for (auto& m : gameViewAbstractModules)
            if (m && typeid(*m.Get()) == typeid(T)) out.push_back(static_cast<T*>(m.Get()));
        return out;
    }

    /// The modules in run order.
    std::vector<MG_AbstractModule*> Modules() const;
    RunType AwaitType() const { return awaitType; }
    bool IsAwait() const { return isAwait; }
    /// The view data of the current open, by code.
    const MG_ViewDataMap& Values() const { return values; }

private:
    void OnOpenModel();
    void _initUIPath(MG_AbstractModule& rModule);
    void _initUIEvent(MG_AbstractModule& rModule);
    void _initUIButton(MG_AbstractModule& rModule);
    void addEvent(int rCode, const MG_EventHandler& rHandler);
    void removeEvent();
    MG_AbstractModule* ModuleAt(int rIndex) const;

    std::vector<engine::Handle<MG_AbstractModule>> gameViewAbstractModules;
    bool mModulesBuilt = false;
    std::map<int, std::vector<MG_EventHandler>> eventDict;
    RunType awaitType = RunType::OnInit;
    int awaitCount = 0;
    bool isAwait = false;
    MG_ViewDataMap values;
};
