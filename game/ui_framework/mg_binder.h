#pragma once
/// MG_Binder: the binding table of a module class, declared once per class in its static Bind:
///
///   class BeginPanel : public MG_Module<BeginPanel> {
///   public:
///       static void Bind(MG_Binder<BeginPanel>& b) {
///           MG_BIND_PATH(b, "Top/Money", mMoneyText);            // engine::Text* (or Handle, Node*)
///           MG_BIND_LIST(b, "Skins", "*", 0, mSkinButtons);      // std::vector<engine::Button*>
///           MG_BIND_LIST(b, "Stars", "Star{n}", 1, mStars);      // Star1, Star2, … until one is missing
///           MG_BIND_BUTTON(b, OnClickStart, "StartBtn");         // void OnClickStart(), one or more paths
///           MG_BIND_EVENT(b, 1000, OnMenuInfo);                  // void OnMenuInfo(const EventArg&)
///       }
///   };
///
/// The macros name the member for the error lines; the same can be written out as
/// b.Path("Top/Money", &BeginPanel::mMoneyText, "mMoneyText"). Bindings run in declaration
/// order when the view is created (MG_ModuleConnector). Kinds and signatures are checked then:
/// a field kind that cannot be bound or a method of the wrong signature writes its
/// "[Marigold] " error line and only that member is skipped. A member marked twice with one
/// kind of mark is a programming error (std::logic_error when the table is first built).
///
/// Bindable field kinds: engine::Node*, a pointer to a component or interface (the node's first
/// component of that kind), engine::Handle<> of either, and for list bindings std::vector<> of
/// those (or a class derived from one).
#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/object.h"
#include "game/ui_framework/mg_binding_marks.h"
#include "game/ui_framework/mg_type_name.h"
#include "game/ui_framework/mg_ui_event_manager.h"

class MG_AbstractModule;

/// Every mark of one module class, in declaration order.
struct MG_BindingTable {
    struct PathEntry {
        BindUIPath mark;
        std::string fieldName;
        std::function<void(MG_AbstractModule&, engine::Node& rTarget, const BindUIPath& rMark)> bind;
    };
    struct ButtonEntry {
        BindUIButton mark;
        std::string methodName;
        std::function<void(MG_AbstractModule&)> call;  // null: the method takes parameters
    };
    struct EventEntry {
        BindUIEvent mark;
        std::string methodName;
        std::function<MG_EventHandler(MG_AbstractModule&)> makeHandler;  // null: not (EventArg)
    };
    std::vector<PathEntry> paths;
    std::vector<ButtonEntry> buttons;
    std::vector<EventEntry> events;
};

namespace mg_detail {

// The error lines of field binding.
void LogMissingComponent(const std::string& rKind, const std::string& rFieldName);
void LogMissingElementComponent(const std::string& rKind);
void LogNotAList(const std::string& rFieldName);
void LogUnsupportedKind(const std::string& rShortName);

/// How a field kind is served: the node itself, or the node's first component of a kind.
template <class F>
struct BindKind {
    static constexpr bool supported = false;
    using Target = F;
};
template <class C>
struct BindKind<C*> {
    static constexpr bool supported = std::is_same_v<C, engine::Node> || std::is_polymorphic_v<C>;
    using Target = C;
};
template <class C>
struct BindKind<engine::Handle<C>> : BindKind<C*> {};

template <class F>
std::string KindName() {
    return MG_TypeFullName(typeid(typename BindKind<F>::Target));
}

/// _getComponent: the value of kind F for rNode; null for a node without such a component.
/// A kind that cannot be bound logs the unsupported-kind line.
template <class F>
std::optional<F> GetComponent(engine::Node& rNode) {
    using K = BindKind<F>;
    if constexpr (!K::supported) {
        LogUnsupportedKind(MG_TypeShortName(typeid(typename K::Target)));
        return std::nullopt;
    } else if constexpr (std::is_same_v<typename K::Target, engine::Node>) {
        return F(&rNode);
    } else {
        auto* c = rNode.GetComponent<typename K::Target>();
        if (!c) return std::nullopt;
        return F(c);
    }
}

template <class F>
concept ListKind = requires {
    typename F::value_type;
}
&&std::is_base_of_v<std::vector<typename F::value_type>, F>&& std::is_default_constructible_v<F>;

template <class F>
void BindField(F& rField, engine::Node& rTarget, const BindUIPath& rMark, const std::string& rFieldName) {
    if (!rMark.IsArray) {
        if (auto value = GetComponent<F>(rTarget)) {
            rField = *value;
        } else {
            LogMissingComponent(KindName<F>(), rFieldName);
        }
        return;
    }
    if constexpr (!ListKind<F>) {
        LogNotAList(rFieldName);
    } else {
        using E = typename F::value_type;
        F list;
        for (int index = 0; static_cast<size_t>(index) < rTarget.ChildCount(); ++index) {
            const std::string p = *rMark.GetElementPath(index);
            engine::Node* element =
                p == "*" ? rTarget.GetChild(static_cast<size_t>(index)) : MG_FindNode(&rTarget, p);
            if (!element) break;
            if (auto value = GetComponent<E>(*element)) {
                list.push_back(*value);
            } else if (p != "*") {
                LogMissingElementComponent(KindName<E>());
                break;
            }
        }
        rField = std::move(list);
    }
}

template <class M>
struct MethodTraits;
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...)> {
    using Class = C;
    static constexpr size_t arity = sizeof...(A);
    using Args = std::tuple<A...>;
};
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...) const> : MethodTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...) noexcept> : MethodTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...) const noexcept> : MethodTraits<R (C::*)(A...)> {};

/// A method of the one parameter an event handler takes: EventArg, by value or const reference.
template <class Method>
constexpr bool TakesEventArg() {
    using T = MethodTraits<Method>;
    if constexpr (T::arity != 1) {
        return false;
    } else {
        using A = std::tuple_element_t<0, typename T::Args>;
        return std::is_same_v<std::remove_cvref_t<A>, EventArg> && std::is_convertible_v<const EventArg&, A>;
    }
}

/// A member marked a second time with one kind of mark: std::logic_error.
void CheckUnmarked(const std::vector<std::string>& rNames, const std::string& rName, const char* rMark,
                   const std::string& rModule);

}  // namespace mg_detail

template <class M>
class MG_Binder {
public:
    using Module = M;
    explicit MG_Binder(MG_BindingTable& rTable) : mTable(rTable) {}

    /// BindUIPath(rPath): the field gets the node at rPath ("" the root) or its component.
    template <class F, class C>
    MG_Binder& Path(std::string rPath, F C::*rField, std::string rFieldName) {
        return AddPath(BindUIPath(std::move(rPath)), rField, std::move(rFieldName));
    }
    /// BindUIPath(rPath, rItemPath, rStartIndex): the list field gets the elements below it.
    template <class F, class C>
    MG_Binder& List(std::string rPath, const char* rItemPath, int rStartIndex, F C::*rField,
                    std::string rFieldName) {
        return AddPath(BindUIPath(std::move(rPath), rItemPath, rStartIndex), rField, std::move(rFieldName));
    }
    /// BindUIButton(rButtonPaths...): the method is called on a click of each button.
    template <class Method>
    MG_Binder& Button(std::vector<std::string> rButtonPaths, Method rMethod, std::string rMethodName) {
        static_assert(std::is_member_function_pointer_v<Method>, "MG_Binder::Button takes a method");
        static_assert(std::is_base_of_v<typename mg_detail::MethodTraits<Method>::Class, M>);
        CheckUnmarked(ButtonNames(), rMethodName, "BindUIButton");
        std::function<void(MG_AbstractModule&)> call;
        if constexpr (mg_detail::MethodTraits<Method>::arity == 0) {
            call = [rMethod](MG_AbstractModule& rModule) { (static_cast<M&>(rModule).*rMethod)(); };
        }
        mTable.buttons.push_back(
            {BindUIButton(std::move(rButtonPaths)), std::move(rMethodName), std::move(call)});
        return *this;
    }
    MG_Binder& Button(const char* rButtonPath, auto rMethod, std::string rMethodName) {
        return Button(std::vector<std::string>{rButtonPath}, rMethod, std::move(rMethodName));
    }
    /// BindUIEvent(rEventCode): the method is bound to the code while the view lives.
    template <class Method>
    MG_Binder& Event(int rEventCode, Method rMethod, std::string rMethodName) {
        static_assert(std::is_member_function_pointer_v<Method>, "MG_Binder::Event takes a method");
        static_assert(std::is_base_of_v<typename mg_detail::MethodTraits<Method>::Class, M>);
        CheckUnmarked(EventNames(), rMethodName, "BindUIEvent");
        std::function<MG_EventHandler(MG_AbstractModule&)> make;
        if constexpr (mg_detail::TakesEventArg<Method>()) {
            make = [rMethod](MG_AbstractModule& rModule) {
                return MG_EventHandler::Method(&static_cast<M&>(rModule), rMethod);
            };
        }
        mTable.events.push_back({BindUIEvent(rEventCode), std::move(rMethodName), std::move(make)});
        return *this;
    }

private:
    template <class F, class C>
    MG_Binder& AddPath(BindUIPath rMark, F C::*rField, std::string rFieldName) {
        static_assert(!std::is_function_v<F>, "MG_Binder::Path and List take a field");
        static_assert(std::is_base_of_v<C, M>);
        std::vector<std::string> names;
        for (auto& e : mTable.paths) names.push_back(e.fieldName);
        CheckUnmarked(names, rFieldName, "BindUIPath");
        std::string name = rFieldName;
        mTable.paths.push_back(
            {std::move(rMark), std::move(rFieldName),
             [rField, name](MG_AbstractModule& rModule, engine::Node& rTarget, const BindUIPath& rM) {
                 mg_detail::BindField(static_cast<M&>(rModule).*rField, rTarget, rM, name);
             }});
        return *this;
    }
    std::vector<std::string> ButtonNames() const {
        std::vector<std::string> names;
        for (auto& e : mTable.buttons) names.push_back(e.methodName);
        return names;
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (auto& e : mTable.events) names.push_back(e.methodName);
        return names;
    }
    static void CheckUnmarked(const std::vector<std::string>& rNames, const std::string& rName,
                              const char* rMark) {
        mg_detail::CheckUnmarked(rNames, rName, rMark, MG_TypeShortName(typeid(M)));
    }

    MG_BindingTable& mTable;
};

/// The module class of a binder (inside the macros).
#define MG_BINDER_MODULE(binder) std::remove_reference_t<decltype(binder)>::Module
#define MG_BIND_PATH(binder, path, field) (binder).Path(path, &MG_BINDER_MODULE(binder)::field, #field)
#define MG_BIND_LIST(binder, path, itemPath, startIndex, field) \
    (binder).List(path, itemPath, startIndex, &MG_BINDER_MODULE(binder)::field, #field)
#define MG_BIND_BUTTON(binder, method, ...) \
    (binder).Button(std::vector<std::string>{__VA_ARGS__}, &MG_BINDER_MODULE(binder)::method, #method)
#define MG_BIND_EVENT(binder, code, method) (binder).Event(code, &MG_BINDER_MODULE(binder)::method, #method)
