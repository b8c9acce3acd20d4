#pragma once
/// MeshPass: the scene's primitives. Instances are sorted by primitive kind and detail
/// (round primitives small on screen get fewer segments), those out of view are dropped, and
/// each group is drawn in batches: a draw holds up to kBatch copies of one mesh, each placed
/// by its own entry of a uniform block. A software rasteriser pays for every draw instance
/// separately, so a few large draws beat one instance per mesh. Opaque groups come first,
/// then the see-through ones with blending; solids show their outside only.
#include <array>
#include <vector>

#include "platform/gl.h"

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
    // A soft, warm darkening of the frame's corners frames the hotel: colour and strength.
    engine::Vec4 vignette{0.30f, 0.16f, 0.10f, 0.16f};
};

/// Where the meshes are seen from this frame.
struct MeshView {
    engine::Mat4 viewProj{1.0f};
    engine::Vec3 cameraPos{0.0f};
    float focalPixels = 1000;  // pixels on screen per unit at distance 1
};

/// The six planes bounding the view of rViewProj (inward normals, each of unit length).
struct ViewVolume {
    explicit ViewVolume(const engine::Mat4& rViewProj);
    /// Whether a primitive placed by rModel (unit primitive → world) can show in this view:
    /// its bounding sphere meets the volume.
    bool Sees(const engine::Mat4& rModel) const;
    engine::Vec4 planes[6];
};

/// Whether a primitive placed by rModel can show in the view of rViewProj (see ViewVolume).
bool InView(const engine::Mat4& rViewProj, const engine::Mat4& rModel);

/// Whether a box placed by rModel (the unit box → world), drawn solid, fills every pixel of
/// the view of rViewProj in front of the far plane: the ray of each of the frame's corners
/// enters it between the near and the far plane, and the near plane's rectangle lies wholly
/// outside one of its faces (so no ray starts inside it, where only its culled inner faces
/// would show). The box's outline on screen has no dents, so what holds at the corners holds
/// all over the frame.
bool BoxFillsFrame(const engine::Mat4& rViewProj, const engine::Mat4& rModel);

class MeshPass {
public:
    /// Copies of a mesh in one draw; the vertex shader's uniform block holds as many.
    static constexpr int kBatch = 128;

    explicit MeshPass(GlFlavour rFlavour);
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    /// Packs the instances of rList that are in view for drawing (CPU only), each at the
    /// detail its size on screen needs; returns how many there are.
    size_t Prepare(const SceneDrawList& rList, const MeshView& rView);
    /// The triangles of what the last Prepare packed (the rasteriser's setup pays per triangle).
    size_t Triangles() const { return mTriangles; }
    /// Whether one of the opaque boxes the last Prepare packed fills the frame by itself (see
    /// BoxFillsFrame): then nothing behind the meshes shows.
    bool FillsFrame() const { return mFillsFrame; }
    /// Draws the opaque part of what Prepare packed (sending it all to the GPU first);
    /// returns the draw calls made.
    int DrawOpaque(const Lighting& rLight);
    /// Then the see-through part, blended over what is drawn by then.
    int DrawTransparent();

private:
    struct Range {
        size_t offset = 0;  // bytes into the index buffer
        GLsizei count = 0;  // indices of one copy
    };
    /// One entry of the uniform block: the model's rows (unit primitive → world), the colour.
    struct Instance {
        float rows[12];
        float color[4];
    };
    static_assert(sizeof(Instance) == 64, "the shader reads an instance as four vec4s");
    static constexpr int kMeshCount = kPrimitiveCount * kDetailCount;
    /// Instances that share a mesh and a pass; mirrored ones (negative scale) wind the other way.
    struct Entry {
        Instance instance;
        float size = 0;  // the volume it is scaled to, for the drawing order
    };
    struct Group {
        int mesh = 0;
        bool mirrored = false;
        std::vector<Entry> instances;
        size_t first = 0;  // into the instance buffer, once packed
    };
    static int GroupIndex(int rMesh, bool rTransparent, bool rMirrored) {
        return (rTransparent ? 2 * kMeshCount : 0) + rMesh * 2 + (rMirrored ? 1 : 0);
    }
    static engine::Mat4 ModelOf(const Instance& rInstance);
    int DrawGroup(const Group& rGroup);

    GlProgram mProgram;
    GLint mViewProj = -1, mLightDir = -1, mLightColor = -1, mSky = -1, mGround = -1, mCamera = -1, mFog = -1,
          mFogRange = -1;
    GLuint mVao = 0, mVertices = 0, mIndices = 0, mInstances = 0;
    size_t mCapacity = 0;  // instances the instance buffer holds
    size_t mAlignInstances = 1;  // a batch's first instance is a multiple of this (buffer offset alignment)
    std::array<Range, kMeshCount> mRanges;
    std::array<Group, 4 * kMeshCount> mGroups;  // opaque groups first, then see-through ones
    std::vector<Instance> mScratch;
    size_t mTriangles = 0;
    bool mFillsFrame = false;
    MeshView mView;
};

}  // namespace platform
