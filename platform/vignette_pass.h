#pragma once
/// VignettePass: the soft, warm darkening of the frame's corners, blended once over the whole
/// scene (meshes, backdrop and world quads) before the UI goes on, instead of in every
/// shader for every pixel drawn. It covers only the ring outside the ellipse where the
/// darkening shows, so the middle of the frame is not touched at all.
#include <vector>

#include "platform/gl.h"

#include "engine/core/math.h"
#include "platform/gl_program.h"

namespace platform {

/// How much the pass darkens at rClip (clip space) toward its colour, as the shader does:
/// an eased ramp over the squared distance from the centre, times rStrength.
float VignetteDarkening(engine::Vec2 rClip, float rStrength);

/// The ring the pass draws for rStrength, in clip space, as a triangle strip: pairs of points
/// on one ray from the centre, the first where the darkening grows past half a level of an
/// 8-bit colour (or on the frame's edge, if it does not get there first), the second on the
/// frame's edge; the rays go once round, through the four corners, and the last pair is the
/// first again. What it leaves out would not change on screen.
std::vector<engine::Vec2> VignetteRing(float rStrength);

class VignettePass {
public:
    explicit VignettePass(GlFlavour rFlavour);
    ~VignettePass();
    VignettePass(const VignettePass&) = delete;
    VignettePass& operator=(const VignettePass&) = delete;

    /// Blends the darkening (colour, strength) over the frame bound now, without depth; a
    /// strength of 0 draws nothing. Returns the draw calls made. Leaves blending on.
    int Draw(const engine::Vec4& rVignette);
    /// Covers the whole frame bound now with rScene (a texture of the scene drawn smaller),
    /// stretched smoothly, darkened as Draw darkens; without depth or blending. Returns the
    /// draw calls made.
    int DrawStretched(GLuint rScene, const engine::Vec4& rVignette);

private:
    GlProgram mProgram;
    GLint mVignette = -1, mShape = -1;
    GlProgram mStretch;
    GLint mStretchVignette = -1, mStretchShape = -1, mStretchScene = -1;
    GLuint mVao = 0, mVertices = 0;
    GLsizei mCount = 0;
    float mStrength = 0;  // the ring in the buffer is for this strength
};

}  // namespace platform
