#pragma once
/// Image: a filled shape in the node's rectangle.
///   Plain        the rectangle
///   RoundedRect  the rectangle with corners of cornerRadius (canvas units)
///   Circle       an ellipse inscribed in the rectangle
///   Icon         a glyph of the icon font by name ("coins", "gear", "cart", ...; see icons.h),
///                fitted into the rectangle keeping its aspect
/// A fill method shows only part of it: fillAmount 0..1 from the left (Horizontal), from the
/// bottom (Vertical) or clockwise from the top (Radial); with fillOrigin the other way round
/// (from the right / the top / counter-clockwise).
#include <string>

#include "engine/ui/graphic.h"

namespace engine {
enum class ImageShape { Plain = 0, RoundedRect = 1, Circle = 2, Icon = 3 };
enum class FillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial = 3 };
}  // namespace engine

ENGINE_ENUM_NAMES(engine::ImageShape, {engine::ImageShape::Plain, "Plain"},
                  {engine::ImageShape::RoundedRect, "RoundedRect"}, {engine::ImageShape::Circle, "Circle"},
                  {engine::ImageShape::Icon, "Icon"});
ENGINE_ENUM_NAMES(engine::FillMethod, {engine::FillMethod::None, "None"},
                  {engine::FillMethod::Horizontal, "Horizontal"}, {engine::FillMethod::Vertical, "Vertical"},
                  {engine::FillMethod::Radial, "Radial"});

namespace engine {

class Image : public Graphic {
public:
    ImageShape shape = ImageShape::Plain;
    float cornerRadius = 16.0f;
    /// Icon glyph name when shape is Icon.
    std::string icon;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    /// Fill from the other end (right, top, counter-clockwise).
    bool fillReversed = false;

    /// fillAmount clamped to 0..1 (1 when there is no fill method).
    float VisibleFill() const;
    /// The part of rRect the fill leaves visible for the Horizontal and Vertical methods
    /// (rRect itself for None and Radial).
    Rect FilledRect(const Rect& rRect) const;

    static void DeclareFields(FieldList<Image>& f) {
        f.Inherit<Graphic>()
            .Field("shape", &Image::shape)
            .Field("cornerRadius", &Image::cornerRadius)
            .Field("icon", &Image::icon)
            .Field("fillMethod", &Image::fillMethod)
            .Field("fillAmount", &Image::fillAmount)
            .Field("fillReversed", &Image::fillReversed);
    }
};

}  // namespace engine
