#pragma once
/// Game time. The loop sets it; game code only reads it.
namespace engine {

struct Time {
    /// Length of one fixed step, seconds (single precision, as timers are counted).
    static constexpr float kFixedDeltaTime = 0.02f;
    float deltaTime = 0;       // this frame's length; kFixedDeltaTime inside a fixed step
    float frameDeltaTime = 0;  // this frame's length, also inside a fixed step
    double time = 0;           // game time at the start of this frame (or fixed step)
    long frameCount = 0;
    long fixedStepCount = 0;
    bool inFixedStep = false;
    /// Fraction (0..1) of the way from the last fixed step to the next, for drawing.
    float fixedAlpha = 0;
};

}  // namespace engine
