#pragma once
/// The settings of a tween: easing curves (the eased progress of a linear progress t in
/// 0..1), loop types and rotation modes.
namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,  // the default of every tween
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

/// Eased progress at t (0 gives 0, 1 gives 1; the Back and Elastic curves overshoot in between).
float EaseValue(Ease rEase, float t);

enum class LoopType {
    Restart,  // every loop runs from the start to the end again
    Yoyo,     // every other loop runs back from the end to the start
};

enum class RotateMode {
    Shortest,    // spherical interpolation, never more than half a turn
    FullAngles,  // the Euler angles numerically: 0 → 360 is one full turn
};

}  // namespace engine
