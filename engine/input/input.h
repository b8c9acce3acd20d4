#pragma once
/// The raw pointer and keys of each frame, fed by the platform, an input script or the bot.
/// Positions are screen pixels, origin bottom-left (screen up is +y).
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class Input {
public:
    // --- what game code reads ---
    bool PointerDown() const { return mDown; }         // pressed this frame
    bool PointerHeld() const { return mHeld; }         // held now
    bool PointerUp() const { return mUp; }             // released this frame
    Vec2 PointerPosition() const { return mPosition; }  // pixels, origin bottom-left
    bool KeyPressed(std::string_view rName) const { return mKeys.count(rName) > 0; }
    /// Held down now (pressed in this frame or an earlier one, not yet released).
    bool KeyHeld(std::string_view rName) const { return mHeldKeys.count(rName) > 0; }
    /// Released this frame.
    bool KeyReleased(std::string_view rName) const { return mReleasedKeys.count(rName) > 0; }
    Vec2 ScreenSize() const { return mScreenSize; }

    // --- feeding ---
    /// Clears this frame's presses and releases; call before a frame's events.
    void BeginFrame();
    void SetScreenSize(Vec2 rPixels) { mScreenSize = rPixels; }
    /// Positions are kept finite and within a million pixels (see Bounded).
    void Press(Vec2 rPosition);
    void Move(Vec2 rPosition);
    void Release(Vec2 rPosition);
    /// A key pressed and let go within the frame (a tap).
    void PressKey(std::string rName);
    /// A key goes down and stays held until KeyUp.
    void KeyDown(const std::string& rName);
    void KeyUp(const std::string& rName);

    /// Hears every event fed, as it is fed (kind 'd' down, 'm' move, 'u' up, 'k' key tap,
    /// 'h' key held down, 'r' key released; the key's name for the key kinds): how a run's
    /// input is recorded. One listener; empty for none.
    using Listener = std::function<void(char rKind, Vec2 rPosition, const std::string& rKey)>;
    void SetListener(Listener rListener) { mListener = std::move(rListener); }

private:
    /// rPosition clamped to a million pixels around the screen; a non-finite one is ignored.
    Vec2 Bounded(Vec2 rPosition) const;
    bool mDown = false, mHeld = false, mUp = false;
    Vec2 mPosition{0, 0};
    Vec2 mScreenSize{1080, 1920};
    std::set<std::string, std::less<>> mKeys;
    std::set<std::string, std::less<>> mHeldKeys;
    std::set<std::string, std::less<>> mReleasedKeys;
    Listener mListener;
};

}  // namespace engine
