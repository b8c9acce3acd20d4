#pragma once
/// MG_UIEventManager: the UI event bus of one view controller. Handlers are bound to integer
/// event codes and receive the EventArg of a send, in the order they were bound. It is separate
/// from the game-wide EventCenter. Main thread only.
///
///   auto h = MG_EventHandler::Method(this, &HirePanel::OnMenuInfo);   // void OnMenuInfo(const EventArg&)
///   ctrl.EventManager().BindEvent(1000, h);
///   ctrl.EventManager().SendEvent(1000, 3);
///   ctrl.EventManager().UnBindEvent(1000, h);
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/object.h"
#include "game/ui_framework/mg_view_data.h"

/// A handler bound or unbound while its own event code was being sent.
class MG_InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// A callable taking one EventArg. Two handlers are equal when they call the same method on
/// the same object (Method), or when one is a copy of the other (a plain callable).
class MG_EventHandler {
public:
    using Function = std::function<void(const EventArg&)>;

    MG_EventHandler() = default;
    /// A plain callable with an identity of its own, shared by its copies.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, MG_EventHandler> &&
             std::is_invocable_v<F&, const EventArg&>)
        MG_EventHandler(F&& rFunction)  // NOLINT(google-explicit-constructor): lambdas convert on purpose
        : mFunction(std::forward<F>(rFunction)), mKey("#" + std::to_string(NextId())) {}

    /// rMethod called on rTarget. When rTarget is a scene object the handler does nothing once
    /// the object is gone.
    template <class T, class M>
    static MG_EventHandler Method(T* rTarget, M rMethod) {
        static_assert(std::is_member_function_pointer_v<M>,
                      "MG_EventHandler::Method takes a member function");
        MG_EventHandler h;
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            engine::Handle<T> target(rTarget);
            h.mFunction = [target, rMethod](const EventArg& a) {
                if (T* t = target.Get()) (t->*rMethod)(a);
            };
        } else {
            h.mFunction = [rTarget, rMethod](const EventArg& a) { (rTarget->*rMethod)(a); };
        }
        h.mTarget = rTarget;
        h.mKey = typeid(M).name();
        h.mKey += '@';
        h.mKey.append(reinterpret_cast<const char*>(&rMethod), sizeof(rMethod));
        return h;
    }

    void operator()(const EventArg& rArg) const {
        if (mFunction) mFunction(rArg);
    }
    explicit operator bool() const { return static_cast<bool>(mFunction); }
    bool operator==(const MG_EventHandler& rOther) const {
        return mTarget == rOther.mTarget && mKey == rOther.mKey;
    }

private:
    static std::uint64_t NextId();
    Function mFunction;
    const void* mTarget = nullptr;
    std::string mKey;  // empty: no callable
};

class MG_UIEventManager {
public:
    /// Appends rEventCallback to the code's handlers unless an equal one is there already.
    void BindEvent(int rCode, const MG_EventHandler& rEventCallback);
    /// Removes the first equal handler of the code; an emptied code stays registered.
    void UnBindEvent(int rCode, const MG_EventHandler& rEventCallback);

    /// Wraps the values in a new EventArg and sends it.
    template <class... A>
    requires(!(sizeof...(A) == 1 && (std::is_same_v<std::remove_cvref_t<A>, EventArg> &&
                                     ...))) void SendEvent(int rCode, A&&... rValues) {
        SendEvent(rCode, EventArg(std::forward<A>(rValues)...));
    }
    /// Calls every handler of the code, in binding order, with the same EventArg; a code without
    /// handlers is a no-op. A handler that binds or unbinds a handler of this code raises
    /// MG_InvalidOperationError once it returns.
    void SendEvent(int rCode, const EventArg& rEventArg);

    /// Handlers bound to the code (0 for a code never bound).
    size_t HandlerCount(int rCode) const;
    /// Whether the code has a handler list (an emptied list counts).
    bool HasCode(int rCode) const { return eventDict.count(rCode) > 0; }

private:
    struct HandlerList {
        std::vector<MG_EventHandler> handlers;
        std::uint64_t version = 0;  // changes with every bind and unbind
    };
    std::map<int, HandlerList> eventDict;
};
