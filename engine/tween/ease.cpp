/// Easing curves, evaluated with tweeny's easing functions on the unit range.
#include "engine/tween/tween_types.h"

#include <tweeny/easing.h>

namespace engine {

namespace {

// The unnamed parameter only lets the compiler deduce Curve from one of tweeny's curve objects;
// run is then called through the type. With start 0 and end 1 the result is the eased progress
// itself: quadraticIn at 0.5 gives 0.25.
template <class Curve>
float Run(const Curve&, float t) {
    return Curve::template run<float>(t, 0.0f, 1.0f);
}

}  // namespace

// Does not clamp t; TweenState::Advance passes it in 0..1.
float EaseValue(Ease rEase, float t) {
    using E = tweeny::easing;
    switch (rEase) {
        case Ease::Linear:
            return Run(E::linear, t);
        case Ease::InQuad:
            return Run(E::quadraticIn, t);
        case Ease::OutQuad:
            return Run(E::quadraticOut, t);
        case Ease::InOutQuad:
            return Run(E::quadraticInOut, t);
        case Ease::InCubic:
            return Run(E::cubicIn, t);
        case Ease::OutCubic:
            return Run(E::cubicOut, t);
        case Ease::InOutCubic:
            return Run(E::cubicInOut, t);
        case Ease::InSine:
            return Run(E::sinusoidalIn, t);
        case Ease::OutSine:
            return Run(E::sinusoidalOut, t);
        case Ease::InOutSine:
            return Run(E::sinusoidalInOut, t);
        case Ease::InBack:
            return Run(E::backIn, t);
        case Ease::OutBack:
            return Run(E::backOut, t);
        case Ease::InOutBack:
            return Run(E::backInOut, t);
        case Ease::OutBounce:
            return Run(E::bounceOut, t);
        case Ease::OutElastic:
            return Run(E::elasticOut, t);
    }
    // Reached only when rEase holds a value outside the enumerators, such as a cast integer;
    // progress then stays linear.
    return t;
}

}  // namespace engine
