#pragma once
/// RectTransform: where a UI node sits inside its parent's rectangle.
///
/// Units are canvas units (the reference resolution of the canvas scaler); the screen is in
/// pixels, origin bottom-left. The node's rectangle is computed from the parent chain up to
/// the root Canvas, whose rectangle is the whole screen divided by its scale factor:
///   anchor box  = parent rect spanned by anchorMin .. anchorMax
///   size        = anchor box size + sizeDelta
///   pivot point = point of the anchor box at `pivot` + anchoredPosition (+ node local x, y)
/// The node's local scale then scales the rectangle about its pivot (press feedback, pops).
/// Rotation is not applied. A node without a RectTransform inside a canvas passes its
/// parent's rectangle through unchanged (its scale still applies).
#include "engine/content/type_registry.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_types.h"

namespace engine {

/// A node's place on screen: screen = origin + scale * local, where local coordinates are
/// measured from the node's pivot in canvas units (scaled by every ancestor's local scale).
struct UiSpace {
    Vec2 origin{0, 0};      // screen pixels of the local point (0, 0), the pivot
    Vec2 scale{1, 1};       // screen pixels per local unit
    Rect local;             // the node's rectangle in its local units (relative to the pivot)
    bool inCanvas = false;  // false: the node is under no Canvas (nothing is drawn or hit)

    Vec2 ToScreen(Vec2 rLocal) const { return origin + scale * rLocal; }
    Vec2 ToLocal(Vec2 rScreen) const;
    Rect ScreenRect() const;
};

/// The space of any node (with or without a RectTransform).
UiSpace ComputeUiSpace(const Node* rNode);
/// The space of rNode given its parent's (walks of the tree compute each level once).
UiSpace ComputeChildUiSpace(const UiSpace& rParent, const Node* rNode);

enum class RectAxis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    /// The rectangle in local units relative to the pivot (as computed from the parent).
    Rect LocalRect() const { return Space().local; }
    /// Width and height in canvas units (before any scale).
    Vec2 Size() const { return LocalRect().Size(); }
    /// The rectangle on screen, in pixels.
    Rect ScreenRect() const { return Space().ScreenRect(); }
    UiSpace Space() const { return ComputeUiSpace(GetNode()); }
    bool ContainsScreenPoint(Vec2 rScreen) const { return ScreenRect().Contains(rScreen); }

    /// Gives the rectangle this size along one axis, keeping its anchors (changes sizeDelta).
    void SetSizeWithCurrentAnchors(RectAxis rAxis, float rSize);
    /// The rectangle of the parent this one is laid out in, in the parent's local units.
    Rect ParentRect() const;

    static void DeclareFields(FieldList<RectTransform>& f) {
        f.Field("anchorMin", &RectTransform::anchorMin)
            .Field("anchorMax", &RectTransform::anchorMax)
            .Field("pivot", &RectTransform::pivot)
            .Field("anchoredPosition", &RectTransform::anchoredPosition)
            .Field("sizeDelta", &RectTransform::sizeDelta);
    }
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::RectAxis, {engine::RectAxis::Horizontal, "Horizontal"},
                  {engine::RectAxis::Vertical, "Vertical"});
