#pragma once
/// Text: a UTF-8 string drawn in the node's rectangle with the UI font. Lines break at "\n"
/// only; the block of lines is placed by `alignment`. fontSize is in canvas units (the
/// renderer draws at fontSize × the vertical screen scale, see ScreenFontSize).
#include <string>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"

namespace engine {

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 40.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = true;

    Text() { raycastTarget = false; }

    /// Size of the text in canvas units (with the font's metrics).
    Vec2 PreferredSize() const { return MeasureText(text, fontSize, bold); }
    /// Font size in screen pixels.
    float ScreenFontSize() const { return fontSize * Space().scale.y; }
    /// The lines as placed on screen (pixels): what the renderer draws.
    std::vector<TextLine> ScreenLines() const;

    static void DeclareFields(FieldList<Text>& f) {
        f.Inherit<Graphic>()
            .Field("text", &Text::text)
            .Field("fontSize", &Text::fontSize)
            .Field("alignment", &Text::alignment)
            .Field("bold", &Text::bold);
    }
};

}  // namespace engine
