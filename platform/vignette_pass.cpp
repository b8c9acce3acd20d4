#include "platform/vignette_pass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/shaders.h"

namespace platform {
namespace {

// The darkening's shape, for the shader, the curve and the ring alike: the squared distance
// from the centre, x and y scaled, ramped from kRampStart over kRampLength.
const engine::Vec2 kScale{0.9f, 0.75f};
constexpr float kRampStart = 0.49f;
constexpr float kRampLength = 1.76f;

}  // namespace

float VignetteDarkening(engine::Vec2 rClip, float rStrength) {
    const engine::Vec2 q = rClip * kScale;
    const float t = std::clamp((glm::dot(q, q) - kRampStart) / kRampLength, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t) * rStrength;
}

std::vector<engine::Vec2> VignetteRing(float rStrength) {
    // The ring starts at the ellipse |p · kScale|² = kRampStart + kRampLength t, where the eased ramp
    // t²(3 - 2t), under 3t², times the strength is still under half a level of an 8-bit
    // colour; chords between points of it (or of the frame's edge inside it) stay inside it.
    const float t = std::sqrt(0.5f / 255.0f / (3.0f * std::max(rStrength, 1e-6f)));
    const float reach = std::sqrt(kRampStart + kRampLength * std::min(t, 1.0f));
    constexpr int kPerSide = 8;
    const engine::Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    std::vector<engine::Vec2> strip;
    for (int i = 0; i <= 4 * kPerSide; ++i) {
        const int side = (i / kPerSide) % 4;
        const float along = static_cast<float>(i % kPerSide) / kPerSide;
        const engine::Vec2 edge = glm::mix(corners[side], corners[(side + 1) % 4], along);
        strip.push_back(edge * std::min(1.0f, reach / glm::length(edge * kScale)));
        strip.push_back(edge);
    }
    return strip;
}

VignettePass::VignettePass(GlFlavour rFlavour)
    : mProgram(rFlavour, "vignette", shaders::kVignetteVertex, shaders::kVignetteFragment),
      mStretch(rFlavour, "stretched scene", shaders::kStretchVertex, shaders::kStretchFragment) {
    mVignette = mProgram.Uniform("uVignette");
    mShape = mProgram.Uniform("uShape");
    mStretchVignette = mStretch.Uniform("uVignette");
    mStretchShape = mStretch.Uniform("uShape");
    mStretchScene = mStretch.Uniform("uScene");
    glGenVertexArrays(1, &mVao);
    glBindVertexArray(mVao);
    glGenBuffers(1, &mVertices);
    glBindBuffer(GL_ARRAY_BUFFER, mVertices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(engine::Vec2), nullptr);
    glBindVertexArray(0);
}

VignettePass::~VignettePass() {
    glDeleteBuffers(1, &mVertices);
    glDeleteVertexArrays(1, &mVao);
}

int VignettePass::Draw(const engine::Vec4& rVignette) {
    if (rVignette.w <= 0.0f) return 0;
    if (rVignette.w != mStrength) {
        mStrength = rVignette.w;
        const std::vector<engine::Vec2> ring = VignetteRing(mStrength);
        mCount = static_cast<GLsizei>(ring.size());
        glBindBuffer(GL_ARRAY_BUFFER, mVertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ring.size() * sizeof(engine::Vec2)), ring.data(),
                     GL_STATIC_DRAW);
    }
    mProgram.Use();
    glUniform4fv(mVignette, 1, glm::value_ptr(rVignette));
    glUniform4f(mShape, kScale.x, kScale.y, kRampStart, kRampLength);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The colour is mixed toward the vignette's; the frame's alpha stays as it is.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glBindVertexArray(mVao);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, mCount);
    glBindVertexArray(0);
    return 1;
}

int VignettePass::DrawStretched(GLuint rScene, const engine::Vec4& rVignette) {
    mStretch.Use();
    glUniform4fv(mStretchVignette, 1, glm::value_ptr(rVignette));
    glUniform4f(mStretchShape, kScale.x, kScale.y, kRampStart, kRampLength);
    glUniform1i(mStretchScene, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, rScene);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(mVao);  // no attributes: the shader makes the triangle from its vertex ids
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    return 1;
}

}  // namespace platform
