#include "engine/input/input.h"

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

void Input::Press(Vec2 rPosition) {
    if (mListener) mListener('d', rPosition, {});
    mPosition = rPosition;
    if (!mHeld) mDown = true;
    mHeld = true;
}

void Input::Move(Vec2 rPosition) {
    if (mListener) mListener('m', rPosition, {});
    mPosition = rPosition;
}

void Input::PressKey(std::string rName) {
    if (mListener) mListener('k', mPosition, rName);
    mKeys.insert(std::move(rName));
}

void Input::Release(Vec2 rPosition) {
    if (mListener) mListener('u', rPosition, {});
    mPosition = rPosition;
    if (mHeld) mUp = true;
    mHeld = false;
}

}  // namespace engine
