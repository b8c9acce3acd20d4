/*
 * Builds a GL program from vertex and fragment source and owns its id. The constructor has Compile
 * make each stage, then links the two; a failure at either step is raised as PlatformError with
 * the driver's log. An id of 0 means that no program is held, which is the state a move leaves
 * behind.
 */
#include "platform/gl_program.h"

#include <vector>

#include "platform/platform_error.h"

namespace platform {

namespace {

GLuint Compile(GlFlavour rFlavour, const char* rName, GLenum rStage, const char* rDefines, const char* rSource) {
    GLuint s = glCreateShader(rStage);
    // GL joins the three strings in this order. The version line has to come first, since GLSL
    // accepts nothing but comments and blanks before it.
    const char* parts[] = {ShaderHeader(rFlavour), rDefines, rSource};
    glShaderSource(s, 3, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // One byte more than the reported length keeps the text terminated even when the driver
        // reports 0.
        std::vector<char> log(static_cast<size_t>(len) + 1, '\0');
        glGetShaderInfoLog(s, len, nullptr, log.data());
        glDeleteShader(s);
        throw PlatformError(std::string("shader ") + rName +
                            (rStage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                            " does not compile: " + log.data());
    }
    return s;
}

}  // namespace

const char* ShaderHeader(GlFlavour rFlavour) {
    return rFlavour == GlFlavour::Es30 ? "#version 300 es\n" : "#version 330 core\n";
}

GlProgram::GlProgram(GlFlavour rFlavour, const char* rName, const char* rVertex, const char* rFragment,
                     const char* rDefines) {
    GLuint vs = Compile(rFlavour, rName, GL_VERTEX_SHADER, rDefines, rVertex);
    GLuint fs = Compile(rFlavour, rName, GL_FRAGMENT_SHADER, rDefines, rFragment);
    mId = glCreateProgram();
    glAttachShader(mId, vs);
    glAttachShader(mId, fs);
    glLinkProgram(mId);
    // Attached shaders are merely marked for deletion here and go when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(mId, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(mId, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len) + 1, '\0');
        glGetProgramInfoLog(mId, len, nullptr, log.data());
        // The destructor does not run for a constructor that throws, so the program is deleted
        // here.
        glDeleteProgram(mId);
        mId = 0;
        throw PlatformError(std::string("shader ") + rName + " does not link: " + log.data());
    }
}

GlProgram::~GlProgram() {
    if (mId) glDeleteProgram(mId);
}

GlProgram& GlProgram::operator=(GlProgram&& o) noexcept {
    if (this != &o) {
        if (mId) glDeleteProgram(mId);
        mId = o.mId;
        o.mId = 0;
    }
    return *this;
}

}  // namespace platform
