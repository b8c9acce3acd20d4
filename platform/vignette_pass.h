#pragma once
/// VignettePass: the soft, warm darkening of the frame's corners, blended once over the whole
/// scene (meshes, backdrop and world quads) before the UI goes on, instead of in every
/// shader for every pixel drawn. It covers only the ring outside the ellipse where the
/// darkening begins, so the middle of the frame is not touched at all.
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/math.h"
#include "platform/gl_program.h"

namespace platform {

/// The ring the pass draws, in clip space, as a triangle strip: pairs of points on one ray
/// from the centre, the first on the ellipse where the darkening begins, the second on the
/// frame's edge; the rays go once round, through the four corners, and the last pair is
/// the first again.
std::vector<engine::Vec2> VignetteRing();

class VignettePass {
public:
    explicit VignettePass(GlFlavour rFlavour);
    ~VignettePass();
    VignettePass(const VignettePass&) = delete;
    VignettePass& operator=(const VignettePass&) = delete;

    /// Blends the darkening (colour, strength) over the frame bound now, without depth; a
    /// strength of 0 draws nothing. Returns the draw calls made. Leaves blending on.
    int Draw(const engine::Vec4& rVignette);

private:
    GlProgram mProgram;
    GLint mVignette = -1;
    GLuint mVao = 0, mVertices = 0;
    GLsizei mCount = 0;
};

}  // namespace platform
