#pragma once
/// The two value carriers of Marigold: EventArg (the values of one UI event) and MG_ViewData
/// (one named item of data handed to a view when it opens).
///
/// Both copy the values they are given into a list of std::any, in the order given. A value may
/// be null (pass nullptr). String literals are stored as std::string, so they read back with
/// GetValue<std::string>(). Reading a value as another kind than the one stored is a type error
/// (std::bad_any_cast); a null value reads as null for pointer-like kinds.
///
///   mgr.SendEvent(1000, 25, std::string("coins"));     // handlers: a.GetValue<int>(0) == 25
///   ctrl.OpenView("GamingPanel", MG_ViewData("Money", 120));
#include <any>
#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace mg_detail {

/// A value as it is stored: character strings become std::string.
template <class A>
std::any StoreValue(A&& rValue) {
    using D = std::decay_t<A>;
    if constexpr (std::is_array_v<std::remove_reference_t<A>> && (std::is_same_v<D, const char*> || std::is_same_v<D, char*>)) {
        return std::any(std::string(rValue));  // a string literal is never null
    } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
        return rValue ? std::any(std::string(rValue)) : std::any(nullptr);
    } else {
        return std::any(std::forward<A>(rValue));
    }
}

/// A stored value as a T: null (nothing, or nullptr) gives T(nullptr) for kinds that take it;
/// any other mismatch throws std::bad_any_cast.
template <class T>
T ReadValue(const std::any& rValue) {
    if constexpr (std::is_same_v<T, std::any>) {
        return rValue;
    } else {
        if constexpr (std::is_constructible_v<T, std::nullptr_t>) {
            if (!rValue.has_value() || rValue.type() == typeid(std::nullptr_t)) return T(nullptr);
        }
        return std::any_cast<T>(rValue);
    }
}

/// Throws the index error of both carriers for a negative index.
void CheckIndex(int rIndex, size_t rCount, bool rPastEndIsError);

}  // namespace mg_detail

/// The values of one UI event (MG_UIEventManager::SendEvent).
class EventArg {
public:
    EventArg() = default;
    template <class... A>
    requires(!(sizeof...(A) == 1 &&
               (std::is_same_v<std::remove_cvref_t<A>, EventArg> && ...))) explicit EventArg(A&&... rValues) {
        values.reserve(sizeof...(A));
        (values.push_back(mg_detail::StoreValue(std::forward<A>(rValues))), ...);
    }

    /// The value at rIndex as a T; past the end the default of T (T{}: null, zero). A negative
    /// index is an index error (std::out_of_range), another kind a type error.
    template <class T>
    T GetValue(int rIndex = 0) const {
        mg_detail::CheckIndex(rIndex, values.size(), false);
        if (static_cast<size_t>(rIndex) >= values.size()) return T{};
        return mg_detail::ReadValue<T>(values[static_cast<size_t>(rIndex)]);
    }
    size_t Count() const { return values.size(); }

private:
    std::vector<std::any> values;
};

/// One named item of view data; the module connector files the items of an open by `code`.
class MG_ViewData {
public:
    template <class... A>
    explicit MG_ViewData(std::string rCode, A&&... rValues) : code(std::move(rCode)) {
        values.reserve(sizeof...(A));
        (values.push_back(mg_detail::StoreValue(std::forward<A>(rValues))), ...);
    }

    /// The value at rIndex; past the end or negative: an index error (std::out_of_range).
    const std::any& GetValue(int rIndex = 0) const {
        mg_detail::CheckIndex(rIndex, values.size(), true);
        return values[static_cast<size_t>(rIndex)];
    }
    /// The value at rIndex as a T (index error as above; a null value stays null).
    template <class T>
    T GetValue(int rIndex = 0) const {
        return mg_detail::ReadValue<T>(GetValue(rIndex));
    }
    size_t Count() const { return values.size(); }

    /// Key of the item.
    std::string code;
    /// The item's values, in the order given.
    std::vector<std::any> values;
};

/// The view data of one open, as handed to a view (in the order given).
using MG_ViewDataList = std::vector<MG_ViewData>;
/// The view data of one open filed by code, as handed to the modules (a later item of a code wins).
using MG_ViewDataMap = std::map<std::string, MG_ViewData>;
