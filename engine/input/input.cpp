#include "engine/input/input.h"

namespace engine {

void Input::BeginFrame() {
    mDown = false;
    mUp = false;
    mKeys.clear();
}

void Input::Press(Vec2 rPosition) {
    mPosition = rPosition;
    if (!mHeld) mDown = true;
    mHeld = true;
}

void Input::Release(Vec2 rPosition) {
    mPosition = rPosition;
    if (mHeld) mUp = true;
    mHeld = false;
}

}  // namespace engine
