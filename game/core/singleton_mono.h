#pragma once
/// Singleton_Mono<T>: base of every scene-wide manager, reached as T::Instance(). The first
/// instance created registers itself on creation; a later one destroys its own node. An
/// instance whose node has been destroyed counts as absent, so a newly loaded scene's
/// manager takes over unless the old one was kept alive (DontDestroy).
#include "engine/app/runtime.h"
#include "engine/content/type_registry.h"

template <class T>
class Singleton_Mono : public engine::Component {
public:
    /// The registered instance, or null (never searches, never creates).
    static T* Instance() { return m_instance.Get(); }

    /// The registered instance's node survives scene loads.
    bool DontDestroy = false;

    static void DeclareFields(engine::FieldList<Singleton_Mono>& f) { f.Field("DontDestroy", &Singleton_Mono::DontDestroy); }

    /// Registration; a subclass that overrides it calls this first.
    void Awake() override {
        if (!m_instance) {
            m_instance = static_cast<T*>(this);
        } else {
            GetWorld()->Destroy(GetNode());
        }
        if (DontDestroy) GetWorld()->MarkDontDestroy(GetNode());
    }

private:
    static inline engine::Handle<T> m_instance;
};
