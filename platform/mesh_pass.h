#pragma once
/// MeshPass: the scene's primitives, instanced: one draw call per primitive kind that is
/// on screen, opaque ones first, then the see-through ones with blending.
#include <array>
#include <vector>

#include <epoxy/gl.h>

#include "platform/gl_program.h"
#include "platform/scene_collector.h"

namespace platform {

/// The sun, the ambient light and the haze: one look for the whole hotel.
struct Lighting {
    // Tops lit fully, the faces toward the camera a little less, the far sides least: soft
    // contrast that keeps the colours clean.
    engine::Vec3 direction = glm::normalize(engine::Vec3(0.4f, -0.75f, 0.53f));  // the way light travels
    engine::Vec3 color{0.42f, 0.37f, 0.30f};
    engine::Vec3 sky{0.70f, 0.70f, 0.72f};
    engine::Vec3 ground{0.58f, 0.53f, 0.51f};
    engine::Vec3 fog{0.98f, 0.90f, 0.80f};
    engine::Vec2 fogRange{40.0f, 120.0f};
};

class MeshPass {
public:
    explicit MeshPass(GlFlavour rFlavour);
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    /// Packs the instances of rList for drawing (CPU only); returns how many there are.
    size_t Prepare(const SceneDrawList& rList);
    /// Draws what Prepare packed; returns the draw calls made.
    int Draw(const engine::Mat4& rViewProj, engine::Vec3 rCameraPos, const Lighting& rLight);

private:
    struct Range {
        GLint first = 0;
        GLsizei count = 0;
    };
    struct Instance {
        float model[16];
        float normal[9];  // inverse transpose of the model's 3×3, for the normals
        float color[4];
        float aspect;
    };
    int DrawGroup(int rPrimitive, size_t rFirst, size_t rCount);

    GlProgram mProgram;
    GLint mViewProj = -1, mLightDir = -1, mLightColor = -1, mSky = -1, mGround = -1, mCamera = -1, mFog = -1,
          mFogRange = -1;
    GLuint mVao = 0, mVertices = 0, mInstances = 0;
    size_t mCapacity = 0;
    std::array<Range, kPrimitiveCount> mRanges;
    std::vector<Instance> mScratch;
    std::array<size_t, kPrimitiveCount> mOpaqueStart{}, mOpaqueCount{}, mTransparentStart{},
        mTransparentCount{};
};

}  // namespace platform
