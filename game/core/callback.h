#pragma once
/// CallBack<Args...>: a listener of zero to five arguments and no result, as registered on the
/// EventCenter. One value may hold several callables (a multicast list) that run in the order
/// they were added. Every CallBack built from a callable gets its own identity, which its copies
/// share, so a listener can later be taken off again by passing the same value.
/// CallBack<...>::Kind() is the listener kind as shown in the event bus's messages, e.g.
/// "CallBack" or "CallBack<int, std::string>".
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>
#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

namespace callback_detail {

/// A fresh identity for a callable entering a CallBack (main thread only, like the bus).
inline std::uint64_t NextId() {
    static std::uint64_t sLastId = 0;
    return ++sLastId;
}

/// The compiler's type name made readable, when the toolchain can.
inline std::string Demangle(const char* rName) {
#if __has_include(<cxxabi.h>)
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(rName, nullptr, nullptr, &status),
                                                    std::free);
    if (status == 0 && readable) return readable.get();
#endif
    return rName;
}

/// Something a CallBack<Args...> can be built from: a callable other than a CallBack itself.
template <class F, class Self, class... Args>
concept ListenerCallable = !std::same_as<std::remove_cvref_t<F>, Self> && std::is_invocable_v<F&, Args...>;

}  // namespace callback_detail

/// The name of an argument type in a listener kind. Common types have short names; others fall
/// back to the demangled type name. Specialise it to give a game type a nicer name.
template <class T>
struct CallBackArgName {
    static std::string Get() { return callback_detail::Demangle(typeid(T).name()); }
};
template <>
struct CallBackArgName<int> {
    static std::string Get() { return "int"; }
};
template <>
struct CallBackArgName<float> {
    static std::string Get() { return "float"; }
};
template <>
struct CallBackArgName<double> {
    static std::string Get() { return "double"; }
};
template <>
struct CallBackArgName<bool> {
    static std::string Get() { return "bool"; }
};
template <>
struct CallBackArgName<std::string> {
    static std::string Get() { return "std::string"; }
};
template <class T>
struct CallBackArgName<const T> {
    static std::string Get() { return "const " + CallBackArgName<T>::Get(); }
};
template <class T>
struct CallBackArgName<T&> {
    static std::string Get() { return CallBackArgName<T>::Get() + "&"; }
};
template <class T>
struct CallBackArgName<T&&> {
    static std::string Get() { return CallBackArgName<T>::Get() + "&&"; }
};

template <class... Args>
class CallBack {
    static_assert(sizeof...(Args) <= 5, "a CallBack takes at most five arguments");

public:
    using Function = std::function<void(Args...)>;

    /// No callable: an empty listener value.
    CallBack() = default;

    /// One callable with a new identity. A null function gives an empty value.
    template <callback_detail::ListenerCallable<CallBack, Args...> F>
    CallBack(F&& rFunction) {  // NOLINT(google-explicit-constructor): lambdas convert on purpose
        Function function(std::forward<F>(rFunction));
        if (function) {
            mEntries.push_back(
                {callback_detail::NextId(), std::make_shared<const Function>(std::move(function))});
        }
    }

    /// Calls every callable, in the order they were added.
    void operator()(Args... rArgs) const {
        for (const Entry& entry : mEntries) (*entry.mFunction)(rArgs...);
    }

    bool Empty() const { return mEntries.empty(); }
    /// Callables in the list (one added twice counts twice).
    std::size_t Count() const { return mEntries.size(); }

    /// Appends all of rOther's callables after this value's own.
    CallBack& operator+=(const CallBack& rOther) {
        mEntries.insert(mEntries.end(), rOther.mEntries.begin(), rOther.mEntries.end());
        return *this;
    }

    /// Takes out the last occurrence of rOther's list of callables; unchanged when rOther is
    /// empty or not in the list.
    CallBack& operator-=(const CallBack& rOther) {
        if (rOther.Empty() || rOther.Count() > Count()) return *this;
        for (std::size_t start = Count() - rOther.Count() + 1; start-- > 0;) {
            if (std::equal(rOther.mEntries.begin(), rOther.mEntries.end(), mEntries.begin() + start,
                           SameEntry)) {
                mEntries.erase(mEntries.begin() + start, mEntries.begin() + start + rOther.Count());
                break;
            }
        }
        return *this;
    }

    friend CallBack operator+(CallBack rLeft, const CallBack& rRight) { return rLeft += rRight; }
    friend CallBack operator-(CallBack rLeft, const CallBack& rRight) { return rLeft -= rRight; }

    /// Same callables, by identity, in the same order.
    friend bool operator==(const CallBack& rLeft, const CallBack& rRight) {
        return std::equal(rLeft.mEntries.begin(), rLeft.mEntries.end(), rRight.mEntries.begin(),
                          rRight.mEntries.end(), SameEntry);
    }

    /// The listener kind: "CallBack" without arguments, else "CallBack<T1, T2, ...>".
    static std::string Kind() {
        if constexpr (sizeof...(Args) == 0) {
            return "CallBack";
        } else {
            std::string names;
            ((names += (names.empty() ? "" : ", ") + CallBackArgName<Args>::Get()), ...);
            return "CallBack<" + names + ">";
        }
    }

private:
    struct Entry {
        std::uint64_t mId;
        std::shared_ptr<const Function> mFunction;
    };
    static bool SameEntry(const Entry& rLeft, const Entry& rRight) { return rLeft.mId == rRight.mId; }

    std::vector<Entry> mEntries;
};

using CallBack0 = CallBack<>;
