#pragma once
/// Singleton<T>: a plain (non-scene) object reached as T::Instance(), created on first use with
/// T's parameterless constructor and then initialised once through Initialize(). The instance
/// lives until the program ends. Main thread only: first use is not guarded against threads.
#include <memory>

template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!mInstance) {
            mInstance = std::make_unique<T>();
            // Stored before Initialize runs, so Initialize may reach Instance() itself.
            static_cast<Singleton&>(*mInstance).Initialize();
        }
        return *mInstance;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    virtual ~Singleton() = default;

    /// Called once, right after the instance is created.
    virtual void Initialize() = 0;

private:
    static inline std::unique_ptr<T> mInstance;
};
