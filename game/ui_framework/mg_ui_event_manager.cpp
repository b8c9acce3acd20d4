/*
 * Keeps one ordered handler list per event code, with a version counter that BindEvent and
 * UnBindEvent raise on real changes. SendEvent compares that counter after each call to detect a
 * list altered during the send.
 */
#include "game/ui_framework/mg_ui_event_manager.h"

#include <algorithm>

std::uint64_t MG_EventHandler::NextId() {
    static std::uint64_t sLastId = 0;
    return ++sLastId;
}

void MG_UIEventManager::BindEvent(int rCode, const MG_EventHandler& rEventCallback) {
    HandlerList& list = eventDict[rCode];
    // A duplicate leaves the version alone, so binding it again during a send raises no error.
    if (std::find(list.handlers.begin(), list.handlers.end(), rEventCallback) != list.handlers.end()) return;
    list.handlers.push_back(rEventCallback);
    ++list.version;
}

void MG_UIEventManager::UnBindEvent(int rCode, const MG_EventHandler& rEventCallback) {
    auto found = eventDict.find(rCode);
    if (found == eventDict.end()) return;
    auto& handlers = found->second.handlers;
    auto it = std::find(handlers.begin(), handlers.end(), rEventCallback);
    if (it == handlers.end()) return;
    handlers.erase(it);
    ++found->second.version;
}

void MG_UIEventManager::SendEvent(int rCode, const EventArg& rEventArg) {
    auto found = eventDict.find(rCode);
    if (found == eventDict.end()) return;
    HandlerList& list = found->second;  // map entries stay put while other codes are added
    const std::uint64_t version = list.version;
    for (size_t i = 0; i < list.handlers.size(); ++i) {
        const MG_EventHandler handler = list.handlers[i];  // a copy: it may unbind itself
        handler(rEventArg);
        // Comparing versions rather than sizes also catches a bind followed by an unbind: version
        // 2 becomes 4 though the size is the same. The throw comes before the next handler, so the
        // remaining ones are not called.
        if (list.version != version) {
            throw MG_InvalidOperationError("MG_UIEventManager: the handlers of event " +
                                           std::to_string(rCode) + " changed while the event was being sent");
        }
    }
}

size_t MG_UIEventManager::HandlerCount(int rCode) const {
    auto found = eventDict.find(rCode);
    return found == eventDict.end() ? 0 : found->second.handlers.size();
}
