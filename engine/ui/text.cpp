/*
 * Lays the text out in screen pixels, scaling the font by height.
 */
#include "engine/ui/text.h"

namespace engine {

std::vector<TextLine> Text::ScreenLines() const {
    UiSpace space = Space();
    return LayoutText(text, fontSize * space.scale.y, bold, space.ScreenRect(), alignment);
}

ENGINE_COMPONENT(Text);

}  // namespace engine
