#pragma once
/// FrameTarget: the offscreen framebuffer every frame is drawn into (multisampled colour and
/// depth, resolved into a single-sampled colour buffer; without multisampling, drawn into that
/// buffer directly), and the ways out of it: to the window or to memory.
/// Rendering offscreen first makes a hidden window (or the offscreen video driver) and a
/// visible one behave the same, screenshots included. A frame for the window that needs no
/// resolving can instead go straight into the window's framebuffer, which saves the copy.
#include <cstdint>
#include <vector>

#include "platform/gl.h"

#include "engine/core/math.h"

namespace platform {

class FrameTarget {
public:
    FrameTarget();
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    /// Makes the target rSize pixels (no-op when it already is) and binds it for drawing.
    /// rIntoWindow: the frame is for the window, at its drawable size; the window's own
    /// framebuffer is bound instead when it can take the frame (not multisampled, the window
    /// has a depth buffer).
    void Begin(glm::ivec2 rSize, bool rIntoWindow = false);
    /// Binds what the 3D pass of the frame is drawn into: with rScale under 1, a texture of
    /// that fraction of the frame's size (at least a pixel each way) with a depth buffer of
    /// its own, to be stretched onto the frame once the scene is drawn (SceneTexture); else
    /// (rScale 1, or a multisampled frame) the frame itself. Returns whether the smaller scene
    /// is bound. Call after Begin.
    bool BeginScene(float rScale);
    /// Binds the frame again, at its full size, for what goes over the scene.
    void EndScene();
    /// The texture the smaller scene was drawn into (0 when there is none).
    GLuint SceneTexture() const { return mSceneColor; }
    glm::ivec2 SceneSize() const { return mSceneSize; }
    /// Resolves the multisampled frame (if it is); call once the frame is drawn.
    void Resolve();
    /// Copies the resolved frame to the window's framebuffer, scaled to rWindowSize (nothing
    /// to do for a frame drawn there).
    void Present(glm::ivec2 rWindowSize);
    /// The resolved frame as RGBA bytes, top row first (from the window, before it swaps, for a
    /// frame drawn there).
    std::vector<uint8_t> ReadPixels() const;
    glm::ivec2 Size() const { return mSize; }
    int Samples() const { return mSamples; }

private:
    void Release();

    glm::ivec2 mSize{0, 0};
    int mSamples = 0;
    bool mWindowTakesFrames = false;  // the window's framebuffer has a depth buffer
    bool mIntoWindow = false;  // this frame is drawn in the window's framebuffer
    GLuint mMsFbo = 0, mMsColor = 0, mMsDepth = 0;  // the depth buffer also when not multisampled
    GLuint mFbo = 0, mColor = 0;
    glm::ivec2 mSceneSize{0, 0};  // the smaller scene buffer's size, 0 when it has none
    GLuint mSceneFbo = 0, mSceneColor = 0, mSceneDepth = 0;  // the colour is a texture
};

}  // namespace platform
