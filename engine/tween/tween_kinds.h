#pragma once
/// The kinds of tween the manager makes: node position, rotation (shortest way or through
/// the full Euler angles), local scale, and values through a setter.
#include <functional>
#include <utility>

#include "engine/core/math.h"
#include "engine/scene/component.h"  // Node, with Component complete
#include "engine/tween/tween_state.h"

namespace engine {

inline float TweenLerp(float a, float b, float e) {
    return a + (b - a) * e;
}
inline Vec2 TweenLerp(Vec2 a, Vec2 b, float e) {
    return a + (b - a) * e;
}
inline Vec3 TweenLerp(Vec3 a, Vec3 b, float e) {
    return a + (b - a) * e;
}
inline Color TweenLerp(Color a, Color b, float e) {
    return {TweenLerp(a.r, b.r, e), TweenLerp(a.g, b.g, e), TweenLerp(a.b, b.b, e), TweenLerp(a.a, b.a, e)};
}

/// Euler angles read back from a rotation come as 0..360, so a hair below zero reads as a
/// hair below 360; those count as 0 here, or a full-angle turn from them would spin once more.
inline Vec3 TidyEuler(Vec3 rDegrees) {
    for (int i = 0; i < 3; ++i)
        if (rDegrees[i] > 360.0f - 1e-3f) rDegrees[i] -= 360.0f;
    return rDegrees;
}

/// From → to through a setter; the target only tells when to stop.
template <class T>
class ValueTween final : public TweenState {
public:
    ValueTween(T rFrom, T rTo, float rDuration, std::function<void(T)> rSetter, Handle<Object> rTarget)
        : TweenState(rDuration, rTarget), mFrom(rFrom), mTo(rTo), mSetter(std::move(rSetter)) {}
    void Release() override {
        TweenState::Release();
        mSetter = nullptr;
    }

protected:
    void Capture() override {}
    void Apply(float rEased) override { Set(TweenLerp(mFrom, mTo, rEased)); }
    void ApplyExact(bool rEnd) override { Set(rEnd ? mTo : mFrom); }

private:
    void Set(T rValue) {
        if (mSetter) mSetter(rValue);
    }
    T mFrom, mTo;
    std::function<void(T)> mSetter;
};

/// Base of the node tweens: the node is the target.
class NodeTween : public TweenState {
public:
    NodeTween(Node* rNode, float rDuration, bool rLocal)
        : TweenState(rDuration, Handle<Object>(rNode)), mLocal(rLocal) {}

protected:
    Node* GetNodeTarget() const { return static_cast<Node*>(Target()); }
    bool mLocal;
};

class MoveTween final : public NodeTween {
public:
    MoveTween(Node* rNode, Vec3 rTo, float rDuration, bool rLocal)
        : NodeTween(rNode, rDuration, rLocal), mTo(rTo) {}

protected:
    void Capture() override {
        mFrom = mLocal ? GetNodeTarget()->LocalPosition() : GetNodeTarget()->Position();
    }
    void Apply(float rEased) override { Set(TweenLerp(mFrom, mTo, rEased)); }
    void ApplyExact(bool rEnd) override { Set(rEnd ? mTo : mFrom); }

private:
    void Set(Vec3 p) {
        if (mLocal)
            GetNodeTarget()->SetLocalPosition(p);
        else
            GetNodeTarget()->SetPosition(p);
    }
    Vec3 mFrom{0}, mTo;
};

class ScaleTween final : public NodeTween {
public:
    ScaleTween(Node* rNode, Vec3 rTo, float rDuration) : NodeTween(rNode, rDuration, true), mTo(rTo) {}

protected:
    void Capture() override { mFrom = GetNodeTarget()->LocalScale(); }
    void Apply(float rEased) override { GetNodeTarget()->SetLocalScale(TweenLerp(mFrom, mTo, rEased)); }
    void ApplyExact(bool rEnd) override { GetNodeTarget()->SetLocalScale(rEnd ? mTo : mFrom); }

private:
    Vec3 mFrom{1}, mTo;
};

/// Shortest way: slerp between the start and end rotations.
class SlerpTween final : public NodeTween {
public:
    SlerpTween(Node* rNode, Quat rTo, float rDuration, bool rLocal)
        : NodeTween(rNode, rDuration, rLocal), mTo(glm::normalize(rTo)) {}

protected:
    void Capture() override {
        mFrom = mLocal ? GetNodeTarget()->LocalRotation() : GetNodeTarget()->Rotation();
    }
    // Unclamped, so that Back and Elastic eases overshoot here too.
    void Apply(float rEased) override { Set(glm::normalize(glm::slerp(mFrom, mTo, rEased))); }
    void ApplyExact(bool rEnd) override { Set(rEnd ? mTo : mFrom); }

private:
    void Set(Quat q) {
        if (mLocal)
            GetNodeTarget()->SetLocalRotation(q);
        else
            GetNodeTarget()->SetRotation(q);
    }
    Quat mFrom{1, 0, 0, 0}, mTo;
};

/// Through the full angles: the Euler angles (degrees) from the start ones to the given ones.
class EulerTween final : public NodeTween {
public:
    EulerTween(Node* rNode, Vec3 rToDegrees, float rDuration, bool rLocal)
        : NodeTween(rNode, rDuration, rLocal), mTo(rToDegrees) {}

protected:
    void Capture() override {
        mFrom = TidyEuler(mLocal ? GetNodeTarget()->LocalEulerAngles() : GetNodeTarget()->EulerAngles());
    }
    void Apply(float rEased) override { Set(TweenLerp(mFrom, mTo, rEased)); }
    void ApplyExact(bool rEnd) override { Set(rEnd ? mTo : mFrom); }

private:
    void Set(Vec3 d) {
        if (mLocal)
            GetNodeTarget()->SetLocalEulerAngles(d);
        else
            GetNodeTarget()->SetEulerAngles(d);
    }
    Vec3 mFrom{0}, mTo;
};

}  // namespace engine
