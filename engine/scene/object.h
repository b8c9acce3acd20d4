#pragma once
/// Base of everything the scene owns (nodes and components) and the weak
/// handle that reads as null once its object is destroyed.
#include <memory>
#include <string>

namespace engine {

class Object;

/// Shared between an object and its handles; `object` goes null when the object dies.
struct ObjectLife {
    Object* object = nullptr;
};

class Object {
public:
    Object() : mLife(std::make_shared<ObjectLife>(ObjectLife{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { mLife->object = nullptr; }

    const std::shared_ptr<ObjectLife>& Life() const { return mLife; }
    /// True once Destroy was asked for; the object lives on until the end of the frame.
    bool IsDestroyPending() const { return mDestroyPending; }

private:
    friend class World;
    std::shared_ptr<ObjectLife> mLife;
    bool mDestroyPending = false;
};

/// Weak reference to a node or component (or an interface a component implements).
/// Reads as null once the object has been destroyed; never dangles.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    /// From any object pointer whose dynamic type is an Object (components, nodes).
    template <class U>
    Handle(U* rObject) {  // NOLINT(google-explicit-constructor)
        Reset(rObject);
    }
    template <class U>
    Handle(const Handle<U>& rOther) {  // NOLINT(google-explicit-constructor)
        Reset(rOther.Get());
    }

    T* Get() const { return (mLife && mLife->object) ? mPtr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }  // NOLINT(google-explicit-constructor)
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* rOther) const { return Get() == rOther; }
    bool operator==(T* rOther) const { return Get() == rOther; }  // an exact match, for clang

    /// The object behind the handle, as Object (for remapping copies).
    Object* GetObject() const { return (mLife && mLife->object) ? mLife->object : nullptr; }

private:
    template <class U>
    void Reset(U* rObject) {
        mPtr = rObject;
        if (!rObject) {
            mLife.reset();
            return;
        }
        if constexpr (std::is_base_of_v<Object, U>) {
            mLife = static_cast<Object*>(rObject)->Life();
        } else {
            auto* obj = dynamic_cast<Object*>(rObject);
            mLife = obj ? obj->Life() : nullptr;
            if (!obj) mPtr = nullptr;
        }
    }
    std::shared_ptr<ObjectLife> mLife;
    T* mPtr = nullptr;
};

}  // namespace engine
