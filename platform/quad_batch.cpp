#include "platform/quad_batch.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/shaders.h"

namespace platform {

QuadBatch::QuadBatch(GlFlavour rFlavour)
    : mProgram(rFlavour, "quad", shaders::kQuadVertex, shaders::kQuadFragment) {
    mViewProj = mProgram.Uniform("uViewProj");
    mAtlas = mProgram.Uniform("uAtlas");
    mClipScale = mProgram.Uniform("uClipScale");
    glGenVertexArrays(1, &mVao);
    glGenBuffers(1, &mInstances);
}

QuadBatch::~QuadBatch() {
    glDeleteBuffers(1, &mInstances);
    glDeleteVertexArrays(1, &mVao);
}

void QuadBatch::Upload(const std::vector<QuadInstance>& rQuads) {
    glBindBuffer(GL_ARRAY_BUFFER, mInstances);
    const size_t bytes = rQuads.size() * sizeof(QuadInstance);
    if (rQuads.size() > mCapacity) {
        mCapacity = std::max<size_t>(rQuads.size() * 3 / 2, 256);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mCapacity * sizeof(QuadInstance)), nullptr,
                     GL_STREAM_DRAW);
    } else {
        // Orphan the old storage so the driver need not wait for the last frame.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mCapacity * sizeof(QuadInstance)), nullptr,
                     GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), rQuads.data());
}

int QuadBatch::Draw(const engine::Mat4& rViewProj, GLuint rAtlas, size_t rFirst, size_t rCount,
                    engine::Vec2 rClipScale) {
    if (rCount == 0) return 0;
    mProgram.Use();
    glUniformMatrix4fv(mViewProj, 1, GL_FALSE, glm::value_ptr(rViewProj));
    glUniform2f(mClipScale, rClipScale.x, rClipScale.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, rAtlas);
    glUniform1i(mAtlas, 0);
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mInstances);
    const GLsizei stride = sizeof(QuadInstance);
    for (GLuint i = 0; i < 8; ++i) {
        glEnableVertexAttribArray(i);
        const size_t offset = rFirst * sizeof(QuadInstance) + i * 4 * sizeof(float);
        glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        glVertexAttribDivisor(i, 1);
    }
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(rCount));
    glBindVertexArray(0);
    return 1;
}

}  // namespace platform
