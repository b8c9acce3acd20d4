#pragma once
/// Graphic: the base of everything the UI draws (Image, Text): a colour and whether the
/// event system may hit it. Its rectangle is its node's (see RectTransform).
#include "engine/content/type_registry.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Graphic : public Component {
public:
    Color color;
    /// Hit by the pointer (and so blocks what lies beneath it).
    bool raycastTarget = true;

    UiSpace Space() const { return ComputeUiSpace(GetNode()); }
    Rect ScreenRect() const { return Space().ScreenRect(); }

    static void DeclareFields(FieldList<Graphic>& f) {
        f.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    }
};

/// Clips the graphics below it to its rectangle, for drawing and hitting (scroll views).
class RectMask2D : public Component {};

}  // namespace engine
