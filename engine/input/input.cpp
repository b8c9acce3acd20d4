#include "engine/input/input.h"

namespace engine {

void Input::BeginFrame() {
    mDown = false;
    mUp = false;
    mKeys.clear();
    mReleasedKeys.clear();
}

void Input::KeyDown(const std::string& rName) {
    if (mHeldKeys.insert(rName).second) mKeys.insert(rName);
}

void Input::KeyUp(const std::string& rName) {
    if (mHeldKeys.erase(rName) > 0) mReleasedKeys.insert(rName);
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
