/*
 * Runs a panel's modules through resumable loops: awaitType names the current sequence, awaitCount
 * the next module to run, and isAwait whether a module asked to pause. OnInitView has to come
 * first, since it fills the module list that the open and close loops index. Await hands out a
 * callback that leads through Continue back into the interrupted loop. Handlers bound on the
 * controller's event manager are mirrored in eventDict, so destruction can unbind the same ones.
 */
#include "game/ui_framework/mg_module_connector.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/ui_framework/mg_controller.h"

std::vector<MG_AbstractModule*> MG_ModuleConnector::Modules() const {
    std::vector<MG_AbstractModule*> out;
    for (auto& m : gameViewAbstractModules)
        if (m) out.push_back(m.Get());
    return out;
}

// Gives null for a destroyed module instead of closing the gap, so awaitCount keeps meaning the
// same position while a sequence is held. Callers check rIndex against the list size first.
MG_AbstractModule* MG_ModuleConnector::ModuleAt(int rIndex) const {
    return gameViewAbstractModules[static_cast<size_t>(rIndex)].Get();
}

// --- creation and binding ----------------------------------------------------

void MG_ModuleConnector::OnInitView() {
    awaitType = RunType::OnInit;
    eventDict.clear();
    if (!mModulesBuilt) {
        mModulesBuilt = true;
        std::vector<MG_AbstractModule*> modules = GetNode()->GetComponents<MG_AbstractModule>();
        // Lower levels run first; the stable sort leaves modules of equal prioritylevel in the
        // order GetComponents returned them.
        std::stable_sort(modules.begin(), modules.end(),
                         [](auto* a, auto* b) { return a->prioritylevel < b->prioritylevel; });
        for (MG_AbstractModule* m : modules) {
            m->ViewConnector = this;
            gameViewAbstractModules.emplace_back(m);
        }
    }
    for (auto& handle : gameViewAbstractModules) {
        MG_AbstractModule* module = handle.Get();
        if (!module) continue;
        // Marked members are bound before the module's own OnInitView, which can therefore use
        // them. Turning IsActiveUIBinder off skips only the path binding, not events or buttons.
        if (module->IsActiveUIBinder) _initUIPath(*module);
        _initUIEvent(*module);
        _initUIButton(*module);
        module->OnInitView();
    }
}

void MG_ModuleConnector::_initUIPath(MG_AbstractModule& rModule) {
    engine::Node* root = GetNode();
    for (const auto& entry : rModule.GetBindingTable().paths) {
        engine::Node* target = MG_FindNode(root, entry.mark.Path);
        if (!target) {
            engine::log::ErrorText("[Marigold] 无效的UI地址: " + entry.mark.Path);
            continue;
        }
        entry.bind(rModule, *target, entry.mark);
    }
}

void MG_ModuleConnector::_initUIEvent(MG_AbstractModule& rModule) {
    for (const auto& entry : rModule.GetBindingTable().events) {
        if (!entry.makeHandler) {
            engine::log::ErrorText("[Marigold] 指定方法不符合规定，方法必须声明传参（EventArg） : " +
                                   entry.methodName);
            continue;
        }
        MG_Controller* controller = GetViewManager();
        if (!controller) continue;
        MG_EventHandler handler = entry.makeHandler(rModule);
        controller->EventManager().BindEvent(entry.mark.EventCode, handler);
        // Keeps a copy for removeEvent: unbinding searches for an equal handler, and a copy shares
        // the original's key.
        addEvent(entry.mark.EventCode, handler);
    }
}

void MG_ModuleConnector::_initUIButton(MG_AbstractModule& rModule) {
    for (const auto& entry : rModule.GetBindingTable().buttons) {
        if (!entry.call) {
            engine::log::ErrorText("[Marigold] 指定方法不符合规定，点击事件方法不能携带任何参数 : " +
                                   entry.methodName);
            continue;
        }
        // The listener holds a handle, not the reference, so a click after the module is destroyed
        // does nothing.
        engine::Handle<MG_AbstractModule> module(&rModule);
        auto call = entry.call;
        entry.mark.AddListener(GetNode(), [module, call] {
            if (MG_AbstractModule* m = module.Get()) call(*m);
        });
    }
}

void MG_ModuleConnector::addEvent(int rCode, const MG_EventHandler& rHandler) {
    eventDict[rCode].push_back(rHandler);
}

void MG_ModuleConnector::removeEvent() {
    MG_Controller* controller = GetViewManager();
    if (controller) {
        for (auto& [code, handlers] : eventDict)
            for (auto& handler : handlers) controller->EventManager().UnBindEvent(code, handler);
    }
    eventDict.clear();
}

// --- open and close sequences ------------------------------------------------

void MG_ModuleConnector::OnOpenView(const MG_ViewDataList& rValues) {
    values.clear();
    for (const MG_ViewData& item : rValues) values.insert_or_assign(item.code, item);
    OnOpenModel();
}

void MG_ModuleConnector::OnOpenModel() {
    isAwait = false;
    // The position restarts only when the sequence changes. If the first of three modules holds,
    // awaitCount is 1 on return; the resumed call finds awaitType unchanged and goes on with the
    // second.
    if (awaitType != RunType::OnOpen) {
        awaitType = RunType::OnOpen;
        awaitCount = 0;
    }
    while (awaitCount < static_cast<int>(gameViewAbstractModules.size())) {
        if (MG_AbstractModule* module = ModuleAt(awaitCount)) module->OnOpenView(values);
        ++awaitCount;
        if (isAwait) return;
    }
    // awaitType stays OnOpen, so without this reset opening again would run no module.
    awaitCount = 0;
}

void MG_ModuleConnector::OnCloseView() {
    isAwait = false;
    if (awaitType != RunType::OnClose) {
        awaitType = RunType::OnClose;
        awaitCount = 0;
    }
    while (true) {
        if (awaitCount >= static_cast<int>(gameViewAbstractModules.size())) {
            // Reset before _directClose, which may destroy the view; no member is touched
            // afterwards.
            awaitCount = 0;
            _directClose();
            return;
        }
        if (MG_AbstractModule* module = ModuleAt(awaitCount)) module->OnCloseView();
        ++awaitCount;
        if (isAwait) return;
    }
}

std::function<void()> MG_ModuleConnector::Await() {
    isAwait = true;
    engine::Handle<MG_ModuleConnector> self(this);
    return [self] {
        if (MG_ModuleConnector* connector = self.Get()) connector->Continue();
    };
}

void MG_ModuleConnector::Continue() {
    if (!isAwait) return;
    isAwait = false;
    switch (awaitType) {
        case RunType::OnOpen:
            OnOpenModel();
            break;
        case RunType::OnClose:
            OnCloseView();
            break;
        case RunType::OnInit:
            break;
    }
}

void MG_ModuleConnector::OnDestroyView() {
    // Clearing the flag turns a resume callback that is still held somewhere into a no-op.
    isAwait = false;
    awaitCount = 0;
    removeEvent();
    for (auto& handle : gameViewAbstractModules)
        if (MG_AbstractModule* module = handle.Get()) module->OnDestroyView();
}

ENGINE_COMPONENT(MG_ModuleConnector);
