#pragma once
/// SingletonTemplate<T>: Marigold's lazily created scene-component singleton. T::Instance()
/// finds an existing T in the scene or, failing that, creates a node named after T with a T on
/// it. The lookup and creation run under syncRoot, a reentrant lock, so T's own Awake may reach
/// Instance(). The created node is not kept across scene loads; an instance whose node was
/// destroyed counts as absent.
///
///   class Toasts : public SingletonTemplate<Toasts> { ... };   ENGINE_COMPONENT(Toasts);
///   Toasts::Instance()->Show("Saved");
#include <mutex>

#include "engine/app/runtime.h"
#include "engine/content/type_registry.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/ui_framework/mg_type_name.h"

template <class T>
class SingletonTemplate : public engine::Component {
public:
    static T* Instance() {
        std::lock_guard<std::recursive_mutex> lock(syncRoot);
        if (!instance) instance = engine::GetWorld().FindFirst<T>();
        if (!instance) {
            engine::Node* node = engine::GetWorld().CreateNode(MG_TypeShortName(typeid(T)));
            T* created = node->AddComponent<T>();
            if (!instance) instance = created;
        }
        return instance.Get();
    }

private:
    static inline engine::Handle<T> instance;
    static inline std::recursive_mutex syncRoot;
};
