#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Input::BeginFrame() {
    mDown = false;
    mUp = false;
    mKeys.clear();
    mReleasedKeys.clear();
}

void Input::KeyDown(const std::string& rName) {
    if (mListener) mListener('h', mPosition, rName);
    if (mHeldKeys.insert(rName).second) mKeys.insert(rName);
}

void Input::KeyUp(const std::string& rName) {
    if (mListener) mListener('r', mPosition, rName);
    if (mHeldKeys.erase(rName) > 0) mReleasedKeys.insert(rName);
}

Vec2 Input::Bounded(Vec2 rPosition) const {
    // Whatever feeds the pointer, it stays a finite point near the screen: a position past
    // float range would turn every drag direction computed from it into NaN.
    constexpr float kLimit = 1e6f;
    if (!std::isfinite(rPosition.x) || !std::isfinite(rPosition.y)) return mPosition;
    return {std::clamp(rPosition.x, -kLimit, kLimit), std::clamp(rPosition.y, -kLimit, kLimit)};
}

void Input::Press(Vec2 rPosition) {
    if (mListener) mListener('d', rPosition, {});
    mPosition = Bounded(rPosition);
    if (!mHeld) mDown = true;
    mHeld = true;
}

void Input::Move(Vec2 rPosition) {
    if (mListener) mListener('m', rPosition, {});
    mPosition = Bounded(rPosition);
}

void Input::PressKey(std::string rName) {
    if (mListener) mListener('k', mPosition, rName);
    mKeys.insert(std::move(rName));
}

void Input::Release(Vec2 rPosition) {
    if (mListener) mListener('u', rPosition, {});
    mPosition = Bounded(rPosition);
    if (mHeld) mUp = true;
    mHeld = false;
}

}  // namespace engine
