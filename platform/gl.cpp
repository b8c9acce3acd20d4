/*
 * Asks the current GL context for its renderer's name and returns it as a string, empty when there
 * is none; FrameTarget's constructor uses it to spot software rasterisers.
 */
#include "platform/gl.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#include <cstdlib>

// The current WebGL context's unmasked renderer (WEBGL_debug_renderer_info), or its masked one.
EM_JS(char*, WebGlRendererName, (), {
    var gl = GLctx;
    var name = gl ? gl.getParameter(gl.RENDERER) : "";
    var info = gl && gl.getExtension("WEBGL_debug_renderer_info");
    if (info) name = gl.getParameter(info.UNMASKED_RENDERER_WEBGL) || name;
    return stringToNewUTF8(String(name || ""));
});
#endif

namespace platform {

std::string GlRendererName() {
#if defined(__EMSCRIPTEN__)
    char* name = WebGlRendererName();
    std::string text = name ? name : "";
    // stringToNewUTF8 allocates the buffer on the heap, so it is freed once copied.
    std::free(name);
    return text;
#else
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
#endif
}

}  // namespace platform
