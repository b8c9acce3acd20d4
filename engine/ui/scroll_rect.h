#pragma once
/// ScrollRect: moves its content RectTransform inside the viewport (its own rectangle unless
/// one is given) by dragging. Normalised position 0 shows the content's left (bottom) edge at
/// the viewport's, 1 its right (top) edge at the viewport's. A drag keeps the content within
/// those bounds; with inertia it glides on after release, slowing by decelerationRate a second.
#include "engine/content/type_registry.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class ScrollRect : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = false;
    bool inertia = false;
    float decelerationRate = 0.135f;

    float HorizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float rValue) { SetNormalizedPosition(0, rValue); }
    float VerticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float rValue) { SetNormalizedPosition(1, rValue); }
    /// Content velocity in canvas units a second (inertia).
    Vec2 Velocity() const { return mVelocity; }
    void StopMovement() { mVelocity = {0, 0}; }
    bool IsDragging() const { return mDragging; }

    void OnPointerDown(const PointerEventData& rEvent) override { StopMovement(); }
    void OnBeginDrag(const PointerEventData& rEvent) override;
    void OnDrag(const PointerEventData& rEvent) override;
    void OnEndDrag(const PointerEventData& rEvent) override;
    void LateUpdate() override;

    static void DeclareFields(FieldList<ScrollRect>& f) {
        f.Field("content", &ScrollRect::content)
            .Field("viewport", &ScrollRect::viewport)
            .Field("horizontal", &ScrollRect::horizontal)
            .Field("vertical", &ScrollRect::vertical)
            .Field("inertia", &ScrollRect::inertia)
            .Field("decelerationRate", &ScrollRect::decelerationRate);
    }

private:
    float NormalizedPosition(int rAxis) const;
    void SetNormalizedPosition(int rAxis, float rValue);
    /// Content and viewport rectangles in the content parent's local units.
    bool Bounds(Rect& rContent, Rect& rView) const;
    Vec2 PointerInContentParent(Vec2 rScreen) const;
    void ClampContent();

    bool mDragging = false;
    Vec2 mPointerStart{0, 0};
    Vec2 mContentStart{0, 0};
    Vec2 mPrevPosition{0, 0};
    Vec2 mVelocity{0, 0};
};

}  // namespace engine
