#pragma once
/// A linked GL shader program. Sources are written once, in the subset that both GLSL 3.30
/// core and GLSL ES 3.00 accept (precision qualifiers, `in`/`out`, `texture()`); the version
/// line is prepended for the context in use.
#include <string>

#include "platform/gl.h"

#include "platform/window.h"

namespace platform {

class GlProgram {
public:
    GlProgram() = default;
    /// Compiles and links; PlatformError with the driver's log on failure. rName is for messages;
    /// rDefines ("#define X 1\n" lines) go between the version line and each source.
    GlProgram(GlFlavour rFlavour, const char* rName, const char* rVertex, const char* rFragment,
              const char* rDefines = "");
    ~GlProgram();
    GlProgram(GlProgram&& o) noexcept : mId(o.mId) { o.mId = 0; }
    GlProgram& operator=(GlProgram&& o) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint Id() const { return mId; }
    void Use() const { glUseProgram(mId); }
    GLint Uniform(const char* rName) const { return glGetUniformLocation(mId, rName); }

private:
    GLuint mId = 0;
};

/// The version line for shaders of a context flavour.
const char* ShaderHeader(GlFlavour rFlavour);

}  // namespace platform
