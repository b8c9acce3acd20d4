#pragma once
/// EventCenter: the game's global event bus. Screens register listeners (CallBack of zero to
/// five arguments) on a GameEventType and broadcast to them without holding references to each
/// other. All listeners of one event are of one kind; registering, removing or broadcasting with
/// another kind raises an EventCenterError. Main thread only; nothing here locks.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "game/core/callback.h"
#include "game/core/game_event_type.h"

/// A listener of the wrong kind, or a removal from an event without listeners. what() is the
/// message in UTF-8.
class EventCenterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EventCenter {
public:
    EventCenter() = delete;

    /// Appends rCallBack to the event's listeners; the same callable may be added twice.
    template <class... Args>
    static void AddListener(GameEventType rEventType, const CallBack<Args...>& rCallBack) {
        ListenerSlot& slot = OnListenerAdding(rEventType, rCallBack);
        auto* typed = slot ? dynamic_cast<TypedListener<Args...>*>(slot.get()) : nullptr;
        if (typed) {
            typed->mCallBack += rCallBack;
        } else {
            slot = std::make_unique<TypedListener<Args...>>(rCallBack);
        }
    }

    /// Takes out the last registration of rCallBack; the event's entry goes once it has no
    /// listener left. An event without entry is left alone.
    template <class... Args>
    static void RemoveListener(GameEventType rEventType, const CallBack<Args...>& rCallBack) {
        OnListenerRemoving(rEventType, rCallBack);
        auto found = mEventTable.find(rEventType);
        if (found == mEventTable.end()) return;
        static_cast<TypedListener<Args...>&>(*found->second).mCallBack -= rCallBack;
        OnListenerRemoved(rEventType);
    }

    /// Calls every listener of the event with the values, in the order of registration. An event
    /// without entry is ignored; listeners of another kind than the values raise an error.
    /// The listeners called are those registered when the broadcast starts.
    template <class... Args>
    static void Broadcast(GameEventType rEventType, Args... rValues) {
        auto found = mEventTable.find(rEventType);
        if (found == mEventTable.end()) return;
        auto* typed = found->second ? dynamic_cast<TypedListener<Args...>*>(found->second.get()) : nullptr;
        if (!typed || typed->Empty()) throw EventCenterError(BroadcastKindMessage(rEventType));
        const CallBack<Args...> listeners = typed->mCallBack;
        listeners(rValues...);
    }

    /// Removes every event's entry.
    static void ClearAllListener();

private:
    /// The listener value of one event, whatever its kind.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual bool Empty() const = 0;
        virtual std::type_index KindType() const = 0;
        virtual std::string Kind() const = 0;
    };

    template <class... Args>
    class TypedListener : public Listener {
    public:
        explicit TypedListener(CallBack<Args...> rCallBack) : mCallBack(std::move(rCallBack)) {}
        bool Empty() const override { return mCallBack.Empty(); }
        std::type_index KindType() const override { return typeid(CallBack<Args...>); }
        std::string Kind() const override { return CallBack<Args...>::Kind(); }

        CallBack<Args...> mCallBack;
    };

    /// Null until the first listener value is stored.
    using ListenerSlot = std::unique_ptr<Listener>;

    /// Ensures the event has an entry and that rCallBack's kind matches its listeners.
    template <class... Args>
    static ListenerSlot& OnListenerAdding(GameEventType rEventType, const CallBack<Args...>& rCallBack) {
        return CheckAdding(rEventType, typeid(CallBack<Args...>), CallBack<Args...>::Kind());
    }
    /// With an entry: raises when it has no listener or listeners of another kind.
    template <class... Args>
    static void OnListenerRemoving(GameEventType rEventType, const CallBack<Args...>& rCallBack) {
        CheckRemoving(rEventType, typeid(CallBack<Args...>), CallBack<Args...>::Kind());
    }
    /// Drops the event's entry once its last listener is gone.
    static void OnListenerRemoved(GameEventType rEventType);

    static ListenerSlot& CheckAdding(GameEventType rEventType, std::type_index rKindType,
                                     const std::string& rKind);
    static void CheckRemoving(GameEventType rEventType, std::type_index rKindType, const std::string& rKind);
    static std::string BroadcastKindMessage(GameEventType rEventType);

    static std::map<GameEventType, ListenerSlot> mEventTable;
};
