/*
 * Turns a node's chain of parents into a UiSpace. The recursion climbs to the nearest root canvas,
 * which sets the scale, and each level on the way back derives its origin, scale and rectangle
 * from its parent's. Nothing is cached here, so a query sees anchors and sizes as they stand.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/canvas.h"

namespace engine {

namespace {

// A zero scale gives 0 on that axis instead of infinity or NaN.
Vec2 SafeDivide(Vec2 a, Vec2 b) {
    return {b.x != 0 ? a.x / b.x : 0.0f, b.y != 0 ? a.y / b.y : 0.0f};
}

UiSpace RootCanvasSpace(const Canvas& rCanvas) {
    float s = rCanvas.ScaleFactor();
    UiSpace space;
    space.origin = {0, 0};
    space.scale = {s, s};
    space.local = {{0, 0}, Canvas::ScreenSize() / s};
    space.inCanvas = true;
    return space;
}

}  // namespace

Vec2 UiSpace::ToLocal(Vec2 rScreen) const {
    return SafeDivide(rScreen - origin, scale);
}

// Sorts the corners, since a negative scale swaps them.
Rect UiSpace::ScreenRect() const {
    Vec2 a = ToScreen(local.min), b = ToScreen(local.max);
    return {glm::min(a, b), glm::max(a, b)};
}

UiSpace ComputeChildUiSpace(const UiSpace& rParent, const Node* rNode) {
    if (auto* canvas = rNode->GetComponent<Canvas>(); canvas && canvas->IsRootCanvas())
        return RootCanvasSpace(*canvas);
    if (!rParent.inCanvas) return {};
    const Rect& p = rParent.local;
    Vec2 offset(rNode->LocalPosition().x, rNode->LocalPosition().y);
    Vec2 pivotPoint = offset;
    Rect local = p;
    if (auto* rt = rNode->GetComponent<RectTransform>()) {
        Vec2 aMin = p.min + rt->anchorMin * p.Size();
        Vec2 aMax = p.min + rt->anchorMax * p.Size();
        // Parent -200..200, anchors 0 and 1, sizeDelta -20, pivot 0.5: size 380, pivot point 0,
        // local -190..190.
        Vec2 size = (aMax - aMin) + rt->sizeDelta;
        pivotPoint = aMin + (aMax - aMin) * rt->pivot + rt->anchoredPosition + offset;
        local = {-rt->pivot * size, (Vec2(1, 1) - rt->pivot) * size};
    }
    Vec3 s = rNode->LocalScale();
    UiSpace space;
    space.origin = rParent.ToScreen(pivotPoint);
    space.scale = rParent.scale * Vec2(s.x, s.y);
    space.local = local;
    space.inCanvas = true;
    return space;
}

UiSpace ComputeUiSpace(const Node* rNode) {
    if (!rNode) return {};
    if (auto* canvas = rNode->GetComponent<Canvas>(); canvas && canvas->IsRootCanvas())
        return RootCanvasSpace(*canvas);
    return ComputeChildUiSpace(ComputeUiSpace(rNode->Parent()), rNode);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis rAxis, float rSize) {
    int i = static_cast<int>(rAxis);
    float parentSize = ParentRect().Size()[i];
    // Anchors 0 and 0.5 in a parent 400 wide already span 200, so asking for 150 stores -50.
    sizeDelta[i] = rSize - parentSize * (anchorMax[i] - anchorMin[i]);
}

Rect RectTransform::ParentRect() const {
    return ComputeUiSpace(GetNode()->Parent()).local;
}

ENGINE_COMPONENT(RectTransform);

}  // namespace engine
