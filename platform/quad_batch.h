#pragma once
/// QuadBatch: the quads of sprites, glyphs, particles, blob shadows, the background and the
/// whole UI. Each quad is a centre and two half-extent axes (world units or pixels, whatever
/// the projection takes) plus a shape. Every quad goes up as four vertices that carry it whole
/// (the shader finds its corner from the vertex's number): a software rasteriser would run
/// its whole vertex pipeline once per instance. A range is drawn in order, one call for each
/// run of quads of one family (see QuadFamily).
#include <functional>
#include <vector>

#include "platform/gl.h"

#include "engine/core/math.h"
#include "platform/gl_program.h"

namespace platform {

enum class QuadShape {
    Rect = 0,
    Ellipse = 1,
    Ring = 2,
    RoundedRect = 3,
    Glyph = 4,
    SoftDot = 5,
    Shadow = 6,
    Gradient = 7
};
enum class QuadFill { None = 0, Radial = 1, Vertical = 2, Horizontal = 3 };

/// Quads are shaded by one of five programs built from one source: a software rasteriser
/// runs every branch of a shader for every pixel, so each holds only what its family needs:
/// plain rectangles; round shapes; round shapes and glyphs (text and the shapes behind it
/// alternate all through the UI, and every change of program is a draw call, so the round
/// shapes between glyphs go with them unless they cover much of the frame: the glyphs'
/// texture lookup is the costliest part of the shader); anything with a clockwise fill; and
/// the gradient backdrop behind the scene (opaque, never discarded, so the pixels the scene
/// covers are skipped).
enum class QuadFamily { Plain, Round, Shapes, Any, Backdrop };
inline constexpr int kQuadFamilyCount = 5;

/// A run of round shapes beside glyphs is drawn with a program of its own when it covers at
/// least this share of the frame.
inline constexpr float kRoundRunOwnDrawShare = 1.0f / 16.0f;

struct QuadInstance {
    engine::Vec3 center{0, 0, 0};
    float shape = 0;
    engine::Vec3 axisX{1, 0, 0};
    float param = 0;  // ring thickness, corner radius, glyph outline width
    engine::Vec3 axisY{0, 1, 0};
    float fill = 1;
    engine::Vec4 color{1, 1, 1, 1};
    engine::Vec4 color2{0, 0, 0, 0};
    engine::Vec4 uv{0, 0, 0, 0};
    engine::Vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f};
    engine::Vec4 extra{0, 0, 0, 0};  // fill method, reversed

    QuadInstance& Shape(QuadShape s) {
        shape = static_cast<float>(s);
        return *this;
    }
    QuadInstance& Fill(QuadFill rMethod, float rAmount, bool rReversed = false) {
        extra.x = static_cast<float>(rMethod);
        extra.y = rReversed ? 1.0f : 0.0f;
        fill = rAmount;
        return *this;
    }
};
static_assert(sizeof(QuadInstance) == 32 * sizeof(float));

/// The program a quad needs: by shape, or the one with everything for a clockwise fill.
QuadFamily FamilyOf(const QuadInstance& rQuad);

/// The share of the frame rQuad covers when projected by rViewProj (1 for one reaching
/// behind the eye).
float ScreenShare(const QuadInstance& rQuad, const engine::Mat4& rViewProj);

/// A run of consecutive quads drawn in one call.
struct QuadRun {
    QuadFamily family = QuadFamily::Plain;
    size_t first = 0;
    size_t count = 0;
};

/// The draws for quads rFirst .. rFirst + rCount - 1 in order, given each one's family: one run
/// for each stretch of one family, except that a stretch of round shapes beside glyphs covering
/// less than kRoundRunOwnDrawShare of the frame (rShareOf(i): quad i's ScreenShare) joins them.
std::vector<QuadRun> PlanQuadRuns(const std::vector<QuadFamily>& rFamilies, size_t rFirst, size_t rCount,
                                  const std::function<float(size_t)>& rShareOf);

/// How a range of quads is drawn beyond its projection.
struct QuadLook {
    engine::Vec2 clipScale{1, 1};  // the quads' clip rectangles to framebuffer pixels
};

class QuadBatch {
public:
    QuadBatch(GlFlavour rFlavour);
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    /// Sends rQuads to the GPU (once a frame; ranges of it are drawn with Draw).
    void Upload(const std::vector<QuadInstance>& rQuads);
    /// Draws quads [rFirst, rFirst + rCount) of the last upload, in order; returns the draw
    /// calls made.
    int Draw(const engine::Mat4& rViewProj, GLuint rAtlas, size_t rFirst, size_t rCount,
             const QuadLook& rLook = {});

private:
    struct Program {
        GlProgram program;
        GLint viewProj = -1, atlas = -1, clipScale = -1;
    };
    std::vector<Program> mPrograms;  // by family
    std::vector<QuadFamily> mFamilies;  // of each quad of the last upload
    GLuint mVao = 0, mVertices = 0, mIndices = 0;
    size_t mCapacity = 0;  // quads the vertex buffer holds
    size_t mIndexedQuads = 0;  // quads the index buffer holds
    std::vector<QuadInstance> mCorners;  // four of each quad
};

}  // namespace platform
