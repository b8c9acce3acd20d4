#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Input::BeginFrame() {
    mDown = false;
    mUp = false;
    mKeys.clear();
}

Vec2 Input::Bounded(Vec2 rPosition) const {
    // Whatever feeds the pointer, it stays a finite point near the screen: a position past
    // float range would turn every drag direction computed from it into NaN.
    constexpr float kLimit = 1e6f;
    if (!std::isfinite(rPosition.x) || !std::isfinite(rPosition.y)) return mPosition;
    return {std::clamp(rPosition.x, -kLimit, kLimit), std::clamp(rPosition.y, -kLimit, kLimit)};
}

void Input::Press(Vec2 rPosition) {
    mPosition = Bounded(rPosition);
    if (!mHeld) mDown = true;
    mHeld = true;
}

void Input::Release(Vec2 rPosition) {
    mPosition = Bounded(rPosition);
    if (mHeld) mUp = true;
    mHeld = false;
}

}  // namespace engine
