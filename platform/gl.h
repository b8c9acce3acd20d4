#pragma once
/// The GL API the renderer draws with: OpenGL 3.3 core or ES 3.0 through epoxy's loader on a
/// desktop; in the browser WebGL2, which is ES 3.0, through emscripten's GLES 3 headers.
#include <string>

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace platform {

/// The name of the GL implementation that draws (GL_RENDERER; a browser's WebGL says only
/// "WebKit WebGL" there, so the page asks it for the name behind: "ANGLE (..., SwiftShader
/// ...)", where the browser tells it). Needs a current context.
std::string GlRendererName();

}  // namespace platform
