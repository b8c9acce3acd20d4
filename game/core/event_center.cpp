// EventCenter: the event table, the kind checks and the bus's error messages.
#include "game/core/event_center.h"

#include <string_view>

namespace {

// Where a message names two kinds, {1} is the registered kind and {2} the one passed in, so
// callers give FillIn slot->Kind() first.
constexpr std::string_view kAddKindMessage =
    "尝试为事件{0}添加不同类型的委托，当前事件所对应的委托是{1}，要添加的委托类型为{2}";
constexpr std::string_view kRemoveEmptyMessage = "移除监听错误：事件{0}没有对应的委托";
constexpr std::string_view kRemoveKindMessage =
    "移除监听错误：尝试为事件{0}移除不同类型的委托，当前委托类型为{1}，要移除的委托类型为{2}";
constexpr std::string_view kBroadcastKindMessage = "广播事件错误：事件{0}对应委托具有不同的类型";

/// The message with {0}, {1} and {2} replaced by the event's name and the two kinds.
std::string FillIn(std::string_view rMessage, GameEventType rEventType, const std::string& rFirst = {},
                   const std::string& rSecond = {}) {
    const std::string values[] = {GameEventTypeName(rEventType), rFirst, rSecond};
    std::string text;
    for (std::size_t i = 0; i < rMessage.size(); ++i) {
        // Only a complete {0}, {1} or {2} counts; any other brace is copied as it stands. Inserted
        // values are not scanned again.
        if (rMessage[i] == '{' && i + 2 < rMessage.size() && rMessage[i + 2] == '}' &&
            rMessage[i + 1] >= '0' && rMessage[i + 1] <= '2') {
            text += values[rMessage[i + 1] - '0'];
            i += 2;
        } else {
            text += rMessage[i];
        }
    }
    return text;
}

}  // namespace

std::map<GameEventType, EventCenter::ListenerSlot> EventCenter::mEventTable;

void EventCenter::ClearAllListener() {
    // A broadcast under way still reaches its remaining listeners, because it runs on its own copy
    // of the list.
    mEventTable.clear();
}

void EventCenter::OnListenerRemoved(GameEventType rEventType) {
    auto found = mEventTable.find(rEventType);
    // A leftover empty entry would make the next Broadcast or RemoveListener throw instead of
    // returning quietly.
    if (found != mEventTable.end() && (!found->second || found->second->Empty())) mEventTable.erase(found);
}

EventCenter::ListenerSlot& EventCenter::CheckAdding(GameEventType rEventType, std::type_index rKindType,
                                                    const std::string& rKind) {
    // For a new event this inserts a null slot, which passes the check and is filled by
    // AddListener through the returned reference.
    ListenerSlot& slot = mEventTable[rEventType];
    if (slot && !slot->Empty() && slot->KindType() != rKindType) {
        throw EventCenterError(FillIn(kAddKindMessage, rEventType, slot->Kind(), rKind));
    }
    return slot;
}

void EventCenter::CheckRemoving(GameEventType rEventType, std::type_index rKindType,
                                const std::string& rKind) {
    auto found = mEventTable.find(rEventType);
    if (found == mEventTable.end()) return;
    const ListenerSlot& slot = found->second;
    // An entry can exist without listeners, for instance after an empty CallBack was added.
    if (!slot || slot->Empty()) throw EventCenterError(FillIn(kRemoveEmptyMessage, rEventType));
    // RemoveListener's unchecked static_cast relies on this comparison.
    if (slot->KindType() != rKindType) {
        throw EventCenterError(FillIn(kRemoveKindMessage, rEventType, slot->Kind(), rKind));
    }
}

// Broadcast also raises this for an entry whose list is empty, not just for differing kinds.
std::string EventCenter::BroadcastKindMessage(GameEventType rEventType) {
    return FillIn(kBroadcastKindMessage, rEventType);
}
