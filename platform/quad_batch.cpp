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
    glGenBuffers(1, &mVertices);
    glGenBuffers(1, &mIndices);
}

QuadBatch::~QuadBatch() {
    glDeleteBuffers(1, &mIndices);
    glDeleteBuffers(1, &mVertices);
    glDeleteVertexArrays(1, &mVao);
}

void QuadBatch::Upload(const std::vector<QuadInstance>& rQuads) {
    mCorners.clear();
    for (const QuadInstance& q : rQuads) mCorners.insert(mCorners.end(), 4, q);
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mVertices);
    if (rQuads.size() > mCapacity) mCapacity = std::max<size_t>(rQuads.size() * 3 / 2, 256);
    // Fresh storage each frame, so the driver need not wait for the last one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mCapacity * 4 * sizeof(QuadInstance)), nullptr,
                 GL_STREAM_DRAW);
    if (!mCorners.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(mCorners.size() * sizeof(QuadInstance)),
                        mCorners.data());
    if (mCapacity > mIndexedQuads) {  // two triangles a quad, corners 0 1 2 and 2 1 3
        mIndexedQuads = mCapacity;
        std::vector<GLuint> indices;
        indices.reserve(mIndexedQuads * 6);
        for (GLuint q = 0; q < mIndexedQuads; ++q)
            for (GLuint c : {0u, 1u, 2u, 2u, 1u, 3u}) indices.push_back(q * 4 + c);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndices);  // kept by the vertex array
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                     indices.data(), GL_STATIC_DRAW);
    }
    const GLsizei stride = sizeof(QuadInstance);
    for (GLuint i = 0; i < 8; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(i * 4 * sizeof(float)));
    }
    glBindVertexArray(0);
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
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(rCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(rFirst * 6 * sizeof(GLuint)));
    glBindVertexArray(0);
    return 1;
}

}  // namespace platform
