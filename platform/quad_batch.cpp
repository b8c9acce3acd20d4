/*
 * Turns a frame's quads into GL draw calls without changing their order. Upload gives each quad a
 * shader family and fills one vertex buffer; Draw takes a range of that upload, has PlanQuadRuns
 * cut it into runs of one family, and makes one indexed call for each run. The planning functions
 * touch no GL and work from the families and corner copies Upload left behind, so Upload has to
 * come before Draw.
 */
#include "platform/quad_batch.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/shaders.h"

namespace platform {

// The radial fill is tested before the shape because only the Any program is built with
// HAS_RADIAL: a radially filled glyph must not end up in Shapes. Enum values travel as floats, so
// they are rounded by adding a half and truncating. A number that matches no case falls out of the
// switch to Any.
QuadFamily FamilyOf(const QuadInstance& rQuad) {
    if (static_cast<int>(rQuad.extra.x + 0.5f) == static_cast<int>(QuadFill::Radial)) return QuadFamily::Any;
    switch (static_cast<QuadShape>(static_cast<int>(rQuad.shape + 0.5f))) {
        case QuadShape::Gradient:
            return QuadFamily::Backdrop;
        case QuadShape::Rect:
            return QuadFamily::Plain;
        case QuadShape::Ellipse:
        case QuadShape::Ring:
        case QuadShape::RoundedRect:
        case QuadShape::SoftDot:
        case QuadShape::Shadow:
            return QuadFamily::Round;
        case QuadShape::Glyph:
            return QuadFamily::Shapes;
    }
    return QuadFamily::Any;
}

float ScreenShare(const QuadInstance& rQuad, const engine::Mat4& rViewProj) {
    engine::Vec2 c[4];
    for (int i = 0; i < 4; ++i) {
        const float x = i == 1 || i == 2 ? 1.0f : -1.0f, y = i >= 2 ? 1.0f : -1.0f;  // around the quad
        const engine::Vec4 p = rViewProj * engine::Vec4(rQuad.center + rQuad.axisX * x + rQuad.axisY * y, 1.0f);
        // A corner level with or behind the eye cannot be divided by w. Counting the quad as the
        // whole frame makes its run large enough for a draw of its own.
        if (p.w <= 1e-6f) return 1.0f;
        c[i] = engine::Vec2(p) / p.w;
    }
    // Half the cross product of the diagonals: the quad's area in clip units, of 4 on screen.
    const engine::Vec2 d0 = c[2] - c[0], d1 = c[3] - c[1];
    // 0.125 is a half for the area times a quarter for the screen's 4 units. A quad that fills the
    // frame has diagonals (2, 2) and (-2, 2), a cross product of 8 and so a share of 1.
    return std::min(1.0f, 0.125f * std::fabs(d0.x * d1.y - d0.y * d1.x));
}

// Works in three passes: split by family, hand small round runs to the glyph program, then join
// neighbours that now match. Glyph, small ellipse, glyph starts as three runs and ends as one.
std::vector<QuadRun> PlanQuadRuns(const std::vector<QuadFamily>& rFamilies, size_t rFirst, size_t rCount,
                                  const std::function<float(size_t)>& rShareOf) {
    std::vector<QuadRun> runs;
    for (size_t i = rFirst; i < rFirst + rCount; ++i) {
        if (!runs.empty() && runs.back().family == rFamilies[i])
            ++runs.back().count;
        else
            runs.push_back({rFamilies[i], i, 1});
    }
    // Changing families in place does not spread: neighbouring runs always differ here, so the run
    // after a converted Round one is never Round itself.
    for (size_t k = 0; k < runs.size(); ++k) {
        QuadRun& r = runs[k];
        const bool besideGlyphs = (k > 0 && runs[k - 1].family == QuadFamily::Shapes) ||
                                  (k + 1 < runs.size() && runs[k + 1].family == QuadFamily::Shapes);
        if (r.family != QuadFamily::Round || !besideGlyphs) continue;
        float share = 0;
        // Shares are added without regard to overlap, and the sum stops once the limit is reached,
        // so a long run rarely needs every quad projected.
        for (size_t i = r.first; i < r.first + r.count && share < kRoundRunOwnDrawShare; ++i)
            share += rShareOf(i);
        if (share < kRoundRunOwnDrawShare) r.family = QuadFamily::Shapes;
    }
    std::vector<QuadRun> merged;
    for (const QuadRun& r : runs) {
        if (!merged.empty() && merged.back().family == r.family)
            merged.back().count += r.count;
        else
            merged.push_back(r);
    }
    return merged;
}

QuadBatch::QuadBatch(GlFlavour rFlavour) {
    // Must stay in the order of QuadFamily, because Draw uses the family's value as the index into
    // mPrograms.
    const char* defines[kQuadFamilyCount] = {
        "#define HAS_PLAIN 1\n",
        "#define HAS_ROUND 1\n",
        "#define HAS_ROUND 1\n#define HAS_GLYPH 1\n",
        "#define HAS_PLAIN 1\n#define HAS_ROUND 1\n#define HAS_GLYPH 1\n#define HAS_RADIAL 1\n",
        "#define HAS_BACKDROP 1\n",
    };
    for (const char* d : defines) {
        Program p{GlProgram(rFlavour, "quad", shaders::kQuadVertex, shaders::kQuadFragment, d)};
        p.viewProj = p.program.Uniform("uViewProj");
        p.atlas = p.program.Uniform("uAtlas");
        p.clipScale = p.program.Uniform("uClipScale");
        mPrograms.push_back(std::move(p));
    }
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
    mFamilies.clear();
    for (const QuadInstance& q : rQuads) {
        mCorners.insert(mCorners.end(), 4, q);
        mFamilies.push_back(FamilyOf(q));
    }
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mVertices);
    // Grows by half again so that a slowly rising count does not resize each frame: 100 quads
    // reserve 256, 200 reserve 300. It never shrinks.
    if (rQuads.size() > mCapacity) mCapacity = std::max<size_t>(rQuads.size() * 3 / 2, 256);
    // Fresh storage each frame, so the driver need not wait for the last one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mCapacity * 4 * sizeof(QuadInstance)), nullptr,
                 GL_STREAM_DRAW);
    if (!mCorners.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(mCorners.size() * sizeof(QuadInstance)),
                        mCorners.data());
    // The indices depend only on the quad's number, not its contents, so they are rebuilt only
    // when the capacity grows.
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
    // Eight vec4 attributes cover the 32 floats of QuadInstance in declaration order; attribute 3
    // starts at byte 48, which is color. Moving a field changes what the shader receives.
    for (GLuint i = 0; i < 8; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(i * 4 * sizeof(float)));
    }
    glBindVertexArray(0);
}

int QuadBatch::Draw(const engine::Mat4& rViewProj, GLuint rAtlas, size_t rFirst, size_t rCount,
                    const QuadLook& rLook) {
    // Clamps the range to the upload without letting the unsigned subtraction wrap. With 10 quads,
    // first 8 and count 5 leave 2, and first 12 leaves 0.
    rCount = std::min(rCount, mFamilies.size() - std::min(rFirst, mFamilies.size()));
    if (rCount == 0) return 0;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, rAtlas);
    glBindVertexArray(mVao);
    int calls = 0;
    // mCorners holds four copies of each quad: the first stands for it.
    const auto shareOf = [&](size_t i) { return ScreenShare(mCorners[i * 4], rViewProj); };
    for (const QuadRun& run : PlanQuadRuns(mFamilies, rFirst, rCount, shareOf)) {
        const Program& p = mPrograms[static_cast<size_t>(run.family)];
        p.program.Use();
        // Uniforms belong to the program in use, so they are set again for each run.
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(rViewProj));
        glUniform2f(p.clipScale, rLook.clipScale.x, rLook.clipScale.y);
        glUniform1i(p.atlas, 0);
        // The offset is in bytes: a run starting at quad 3 skips 18 indices, or 72 bytes.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(run.first * 6 * sizeof(GLuint)));
        ++calls;
    }
    glBindVertexArray(0);
    return calls;
}

}  // namespace platform
