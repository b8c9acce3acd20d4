/*
 * Works out which part of a rectangle a straight fill leaves visible, with FilledRect taking its
 * clamped amount from VisibleFill.
 */
#include "engine/ui/image.h"
#include "engine/ui/model_image.h"

#include <algorithm>

namespace engine {

float Image::VisibleFill() const {
    return fillMethod == FillMethod::None ? 1.0f : std::clamp(fillAmount, 0.0f, 1.0f);
}

Rect Image::FilledRect(const Rect& rRect) const {
    if (fillMethod != FillMethod::Horizontal && fillMethod != FillMethod::Vertical) return rRect;
    int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    float length = rRect.Size()[axis] * VisibleFill();
    Rect r = rRect;
    // The far edge stays put in a reversed fill: x from 0 to 200 at 0.25 leaves 150 to 200.
    if (fillReversed)
        r.min[axis] = rRect.max[axis] - length;
    else
        r.max[axis] = rRect.min[axis] + length;
    return r;
}

ENGINE_COMPONENT(Image);
ENGINE_COMPONENT(RectMask2D);
ENGINE_COMPONENT(ModelImage);

}  // namespace engine
