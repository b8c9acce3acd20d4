#pragma once
/// UIButtonCall: how a panel template wires one of its buttons to a method of the panel's
/// module, for the handlers the module's own code does not attach (the begin panel's start
/// control, the prize panel's collect control):
///
///   { "name": "PlayBtn", "components": [ {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
///       {"type": "UIButtonCall", "module": "ViewBeginPanel", "method": "OnClickStartBtn"} ] }
///
/// On Awake it finds the module on its node or the nearest ancestor carrying it and adds the
/// call to the button's click listeners. A module class lists the methods a template may name
/// with UIButtonCall::Methods<M>(...) in its .cpp. A name that does not resolve writes an error
/// line naming the node, and the button stays without that call.
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/content/type_registry.h"
#include "engine/scene/component.h"

class MG_AbstractModule;

class UIButtonCall : public engine::Component {
public:
    /// Registered type name of the module ("ViewBeginPanel").
    std::string module;
    /// One of the methods the module lists ("OnClickStartBtn").
    std::string method;

    static void DeclareFields(engine::FieldList<UIButtonCall>& f) {
        f.Field("module", &UIButtonCall::module).Field("method", &UIButtonCall::method);
    }

    void Awake() override;

    using Call = std::function<void(MG_AbstractModule&)>;
    /// Lists the methods of module class M (registered as rModule) that templates may name;
    /// returns true so that it can initialise a static.
    template <class M>
    static bool Methods(const std::string& rModule,
                        std::initializer_list<std::pair<const char*, void (M::*)()>> rList) {
        for (auto& entry : rList) {
            void (M::*fn)() = entry.second;  // a plain variable: clang 14 captures no bindings
            Table()[rModule][entry.first] = [fn](MG_AbstractModule& rTarget) {
                (static_cast<M&>(rTarget).*fn)();
            };
        }
        return true;
    }
    /// The call listed for a module and method, or null.
    static const Call* Find(const std::string& rModule, const std::string& rMethod);

private:
    static std::map<std::string, std::map<std::string, Call>>& Table();
};
