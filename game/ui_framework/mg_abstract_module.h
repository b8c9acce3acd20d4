#pragma once
/// MG_AbstractModule: a panel module, a component on a view template's root next to its
/// MG_ModuleConnector. The connector runs the modules' handlers in prioritylevel order (smaller
/// first) and binds each module's marked members (MG_Binder) when the view is created.
///
/// A module class derives from MG_Module<Self> (or MG_Module<Self, BaseModule> to extend a
/// module, whose bindings it then inherits) and declares a public static Bind; register it with
/// ENGINE_COMPONENT like any component:
///
///   class ViewHirePanel : public MG_Module<ViewHirePanel> {
///   public:
///       static void Bind(MG_Binder<ViewHirePanel>& b) { MG_BIND_BUTTON(b, OnClickClose, "CloseBtn"); }
///       void OnOpenView(const MG_ViewDataMap& rParameters) override { ... }
///   private:
///       void OnClickClose() { ViewConnector->CloseView(); }
///   };
///   ENGINE_COMPONENT(ViewHirePanel);   // in the .cpp
///
/// Template fields: "prioritylevel" (default 1) and "IsActiveUIBinder" (default true); a module
/// class with configuration fields of its own declares them after f.Inherit<MG_AbstractModule>().
#include <type_traits>

#include "engine/content/type_registry.h"
#include "engine/scene/component.h"
#include "game/ui_framework/mg_binder.h"
#include "game/ui_framework/mg_view_data.h"

class MG_ModuleConnector;

class MG_AbstractModule : public engine::Component {
public:
    /// 执行优先级（越小越优先）: run order among the view's modules, smaller first.
    int prioritylevel = 1;
    /// UIBinder可以更加方便的绑定场景中的对象，但在同一View下启用该功能的组件数量越多越会影响效率:
    /// whether the path-marked fields are bound (every module that does costs start-up time).
    bool IsActiveUIBinder = true;
    /// The view's connector, set by the connector.
    MG_ModuleConnector* ViewConnector = nullptr;

    /// The view opened (again); the open's view data by code.
    virtual void OnOpenView(const MG_ViewDataMap& rParameters) {}
    virtual void OnCloseView() {}
    /// Once, when the view is created, after this module's members were bound.
    virtual void OnInitView() {}
    virtual void OnDestroyView() {}

    /// The binding table of the module's class.
    virtual const MG_BindingTable& GetBindingTable() const = 0;

    template <class C>
    static void DeclareFields(engine::FieldList<C>& f) {
        f.template Field<int>("prioritylevel", static_cast<int C::*>(&MG_AbstractModule::prioritylevel))
            .template Field<bool>("IsActiveUIBinder",
                                  static_cast<bool C::*>(&MG_AbstractModule::IsActiveUIBinder));
    }

private:
    // Modules derive through MG_Module, which gives them their binding table.
    MG_AbstractModule() = default;
    template <class, class>
    friend class MG_Module;
};

template <class Self, class Base = MG_AbstractModule>
class MG_Module : public Base {
    static_assert(std::is_base_of_v<MG_AbstractModule, Base>,
                  "a module extends MG_AbstractModule or another module");

public:
    const MG_BindingTable& GetBindingTable() const override { return BindingTable(); }

    /// Self's table: the base module's bindings first, then Self::Bind's.
    static const MG_BindingTable& BindingTable() {
        static const MG_BindingTable sTable = [] {
            MG_BindingTable table;
            if constexpr (!std::is_same_v<Base, MG_AbstractModule>) table = Base::BindingTable();
            MG_Binder<Self> binder(table);
            static_assert(
                requires(MG_Binder<Self> & b) { Self::Bind(b); },
                "a module class declares a public static void Bind(MG_Binder<Self>&)");
            Self::Bind(binder);
            return table;
        }();
        return sTable;
    }
};
