#pragma once
/// Renderer: draws one frame of a World into its offscreen target, in this order:
///   1. background   a soft vertical gradient from the camera's background colour
///   2. meshes       flat-shaded primitives, instanced (one call per primitive kind on screen)
///   3. shadows      soft round blobs on the floor under BlobShadow nodes
///   4. world quads  flat sprites, then camera-facing sprites, labels, particles, "zzz"s
///   5. UI           the canvas, in the toolkit's order; then the development overlay
///   6. UI models    ModelImages' meshes, each in its rectangle (skin tiles)
/// The frame then goes to the window (Present) or to memory (ReadPixels, screenshots).
/// Nodes that move in fixed steps are drawn between their last two fixed-step poses: hook
/// RecordFixedStep to the loop's AddAfterFixedStep.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "platform/mesh_pass.h"
#include "platform/window.h"

namespace engine {
class World;
}

namespace platform {

class FrameTarget;
class GlyphAtlas;
class PoseAnimator;
class PoseHistory;
class QuadBatch;
class VignettePass;
class SceneCollector;
class WorldQuads;
struct QuadInstance;
struct SceneDrawList;
struct UiModel;

struct RenderStats {
    int drawCalls = 0;
    size_t meshInstances = 0;
    size_t meshTriangles = 0;
    size_t quads = 0;
    size_t nodes = 0;
    bool groundFillsFrame = false;  // so the backdrop was left out
};

struct RenderOptions {
    bool drawUi = true;
    /// Draw straight into the window's own framebuffer when nothing needs resolving (no
    /// multisampling): then Present has nothing to copy, a full-screen pass a frame on a
    /// software rasteriser. The frame can be read back (ReadPixels, screenshots) only until
    /// the window swaps.
    bool intoWindow = false;
    /// Text for the bottom-left corner (the frame rate with --dev); empty for none.
    std::string overlay;
    /// The 3D pass (everything under the UI) is drawn at this fraction of the frame's size and
    /// stretched onto it, the UI over it at the full size: a frame that takes too long can give
    /// up the scene's sharpness and keep the text's (SceneScale chooses). A multisampled frame
    /// is always drawn whole.
    float sceneScale = 1.0f;
};

class Renderer {
public:
    /// Needs the window's GL context current; PlatformError when a shader or target fails.
    explicit Renderer(GlFlavour rFlavour);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Records the poses to interpolate between; call at the end of every fixed step.
    void RecordFixedStep(const engine::World& rWorld);
    /// Draws rWorld as it is now into a rSize-pixel frame: Prepare, then Submit.
    void Render(engine::World& rWorld, const engine::Time& rTime, glm::ivec2 rSize,
                const RenderOptions& rOptions = {});
    /// The CPU half of a frame: walks the scene and builds every instance and quad (no GL).
    void Prepare(engine::World& rWorld, const engine::Time& rTime, glm::ivec2 rSize,
                 const RenderOptions& rOptions = {});
    /// The GL half: uploads what Prepare built and draws it, and sends it on to be drawn
    /// (glFlush) without waiting for it: a software rasteriser draws on its own threads while
    /// the caller goes on with the next step of the game.
    void Submit();
    /// Waits until the pixels of everything sent so far are drawn, at most rSeconds (none: it
    /// waits for nothing); true when they are. A software rasteriser may still be drawing a
    /// frame long after Submit returned.
    bool WaitDrawn(double rSeconds);
    /// Shows the last frame in the window (its drawable size).
    void Present(glm::ivec2 rWindowSize);
    /// The last frame, RGBA, top row first.
    std::vector<uint8_t> ReadPixels() const;
    glm::ivec2 FrameSize() const;
    /// Saves the last frame as PNG; false (and a log line) when it cannot.
    bool SaveScreenshot(const std::string& rPath) const;

    /// Keeps the glyphs' distance fields in rPath between runs (a faster start).
    void UseGlyphCache(const std::string& rPath);
    /// Writes the glyph cache now if glyphs were added (also done when the renderer goes).
    void KeepGlyphs();
    const RenderStats& Stats() const { return mStats; }
    Lighting& GetLighting() { return mLighting; }

private:
    std::unique_ptr<FrameTarget> mTarget;
    std::unique_ptr<MeshPass> mMeshes;
    std::unique_ptr<QuadBatch> mQuads;
    std::unique_ptr<VignettePass> mVignette;
    std::unique_ptr<GlyphAtlas> mAtlas;
    std::unique_ptr<PoseHistory> mHistory;
    std::unique_ptr<PoseAnimator> mPoses;
    std::unique_ptr<SceneCollector> mCollector;
    std::unique_ptr<SceneDrawList> mList;
    std::unique_ptr<WorldQuads> mWorldQuads;
    std::vector<QuadInstance> mAll, mWorld, mUi;
    std::vector<UiModel> mUiModels;  // the UI's 3D models (skin tiles), drawn over the UI
    struct Frame {
        glm::ivec2 size{0, 0};
        engine::Mat4 viewProj{1.0f}, ortho{1.0f};
        engine::Vec2 uiToPixels{1, 1};  // UI clip rectangles are in screen units
        engine::Vec3 clear{0, 0, 0};
        size_t worldFirst = 0, uiFirst = 0;
        bool intoWindow = false;
        float sceneScale = 1.0f;
    } mFrame;
    Lighting mLighting;
    RenderStats mStats;
    double mLastTime = -1;
};

}  // namespace platform
