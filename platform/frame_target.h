#pragma once
/// FrameTarget: the offscreen framebuffer every frame is drawn into (multisampled colour and
/// depth, resolved into a single-sampled colour buffer; without multisampling, drawn into that
/// buffer directly), and the ways out of it: to the window or to memory.
/// Rendering offscreen first makes a hidden window (or the offscreen video driver) and a
/// visible one behave the same, screenshots included.
#include <cstdint>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/math.h"

namespace platform {

class FrameTarget {
public:
    FrameTarget();
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    /// Makes the target rSize pixels (no-op when it already is) and binds it for drawing.
    void Begin(glm::ivec2 rSize);
    /// Resolves the multisampled frame (if it is); call once the frame is drawn.
    void Resolve();
    /// Copies the resolved frame to the window's framebuffer, scaled to rWindowSize.
    void Present(glm::ivec2 rWindowSize);
    /// The resolved frame as RGBA bytes, top row first.
    std::vector<uint8_t> ReadPixels() const;
    glm::ivec2 Size() const { return mSize; }
    int Samples() const { return mSamples; }

private:
    void Release();

    glm::ivec2 mSize{0, 0};
    int mSamples = 0;
    GLuint mMsFbo = 0, mMsColor = 0, mMsDepth = 0;  // the depth buffer also when not multisampled
    GLuint mFbo = 0, mColor = 0;
};

}  // namespace platform
