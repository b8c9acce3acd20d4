/*
 * Chooses once, at construction, how frames are drawn, then routes each one by binding
 * framebuffers. Begin picks the window or the offscreen buffers; BeginScene may divert the 3D pass
 * into a smaller texture, and EndScene returns to the frame. Resolve must come before Present or
 * ReadPixels on a multisampled frame, because both read mFbo, which only the resolve fills. All of
 * it needs the GL context current, the destructor included.
 */
#include "platform/frame_target.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/platform_error.h"

namespace platform {

namespace {

// Tests whichever framebuffer is bound at the moment, so callers bind the one they mean first.
void Check(const char* rWhat) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw PlatformError(std::string("the ") + rWhat + " framebuffer is incomplete (status " +
                            std::to_string(status) + ")");
}

}  // namespace

FrameTarget::FrameTarget() {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A driver offering 8 samples gives 4, one offering 2 gives 2.
    mSamples = std::clamp(maxSamples, 0, 4);
    // A software rasteriser (no GPU) spends a fifth of its frame on 4x samples: keep the frame
    // rate instead; the edges stay soft enough at phone sizes.
    const std::string renderer = GlRendererName();
    // Searched as a substring, since a renderer string can hold more than the bare name. Zero
    // samples also opens the way to drawing into the window and to the smaller scene, which both
    // refuse multisampling.
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader"})
        if (renderer.find(software) != std::string::npos) mSamples = 0;
    // Starts as GL_NONE so that a query that writes nothing counts as no depth buffer. GL_DEPTH
    // names an attachment of the default framebuffer, hence the bind of 0 first.
    GLint depth = GL_NONE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depth);
    mWindowTakesFrames = depth != GL_NONE;
}

FrameTarget::~FrameTarget() {
    Release();
    if (mSceneFbo) glDeleteFramebuffers(1, &mSceneFbo);
    if (mSceneColor) glDeleteTextures(1, &mSceneColor);
    if (mSceneDepth) glDeleteRenderbuffers(1, &mSceneDepth);
}

// Frees the frame's buffers but not the scene's, which have a size of their own. GL ignores names
// of 0, so it may run when nothing was made; the zeroing lets Begin see that it must build again.
void FrameTarget::Release() {
    if (mMsFbo) glDeleteFramebuffers(1, &mMsFbo);
    if (mFbo) glDeleteFramebuffers(1, &mFbo);
    GLuint rbs[] = {mMsColor, mMsDepth, mColor};
    glDeleteRenderbuffers(3, rbs);
    mMsFbo = mFbo = mMsColor = mMsDepth = mColor = 0;
}

void FrameTarget::Begin(glm::ivec2 rSize, bool rIntoWindow) {
    // A window of 0 by 0 becomes 1 by 1, as an attachment without area would be incomplete.
    rSize = glm::max(rSize, glm::ivec2(1));
    mIntoWindow = rIntoWindow && mSamples == 0 && mWindowTakesFrames;
    if (mIntoWindow) {
        Release();
        mSize = rSize;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, mSize.x, mSize.y);
        return;
    }
    // The size alone is not enough: after a window frame mSize may match already while Release has
    // left no buffers.
    if (rSize != mSize || mFbo == 0) {
        Release();
        mSize = rSize;
        // The frame's own colour buffer, which the window and screenshots are served from.
        glGenRenderbuffers(1, &mColor);
        glBindRenderbuffer(GL_RENDERBUFFER, mColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, mSize.x, mSize.y);
        glGenFramebuffers(1, &mFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, mFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mColor);
        if (mSamples > 0) {
            // Drawn multisampled, then resolved into the colour buffer above.
            glGenRenderbuffers(1, &mMsColor);
            glBindRenderbuffer(GL_RENDERBUFFER, mMsColor);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, mSamples, GL_RGBA8, mSize.x, mSize.y);
            glGenRenderbuffers(1, &mMsDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, mMsDepth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, mSamples, GL_DEPTH_COMPONENT24, mSize.x, mSize.y);
            glGenFramebuffers(1, &mMsFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, mMsFbo);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mMsColor);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mMsDepth);
            Check("multisampled");
        } else {
            // Drawn straight into it: no copy a frame.
            glGenRenderbuffers(1, &mMsDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, mMsDepth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, mSize.x, mSize.y);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mMsDepth);
        }
        // The multisampled branch leaves mMsFbo bound, and Check needs mFbo.
        glBindFramebuffer(GL_FRAMEBUFFER, mFbo);
        Check("frame");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, mMsFbo ? mMsFbo : mFbo);
    glViewport(0, 0, mSize.x, mSize.y);
}

bool FrameTarget::BeginScene(float rScale) {
    // Written as a negation so that a NaN scale is refused too.
    if (!(rScale < 1.0f) || mSamples > 0) return false;
    // Rounds to the nearest pixel: 1280x720 at 0.75 gives 960x540. A scale so near 1 that it
    // rounds to the full size falls out at the next test.
    const glm::ivec2 size = glm::max(glm::ivec2(glm::vec2(mSize) * rScale + 0.5f), glm::ivec2(1));
    if (size == mSize) return false;
    if (size != mSceneSize) {
        if (mSceneFbo == 0) {
            glGenFramebuffers(1, &mSceneFbo);
            glGenTextures(1, &mSceneColor);
            glGenRenderbuffers(1, &mSceneDepth);
        }
        glBindTexture(GL_TEXTURE_2D, mSceneColor);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Only level 0 exists, and GL's default minifying filter expects mipmaps, so without this
        // the texture would be incomplete. Clamping keeps the opposite edge from bleeding in when
        // it is stretched.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, mSceneDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, mSceneFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mSceneColor, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mSceneDepth);
        Check("scene");
        mSceneSize = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, mSceneFbo);
    glViewport(0, 0, size.x, size.y);
    return true;
}

void FrameTarget::EndScene() {
    glBindFramebuffer(GL_FRAMEBUFFER, mIntoWindow ? 0 : (mMsFbo ? mMsFbo : mFbo));
    glViewport(0, 0, mSize.x, mSize.y);
}

void FrameTarget::Resolve() {
    if (mMsFbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, mMsFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mFbo);
        // A multisampled source must be blitted at equal size, so any scaling is left to Present.
        // Depth is not carried over.
        glBlitFramebuffer(0, 0, mSize.x, mSize.y, 0, 0, mSize.x, mSize.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, mIntoWindow ? 0 : mFbo);
}

void FrameTarget::Present(glm::ivec2 rWindowSize) {
    if (mIntoWindow) return;  // it is there already
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, mSize.x, mSize.y, 0, 0, rWindowSize.x, rWindowSize.y, GL_COLOR_BUFFER_BIT,
                      rWindowSize == mSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> FrameTarget::ReadPixels() const {
    const size_t row = static_cast<size_t>(mSize.x) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(mSize.y));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mIntoWindow ? 0 : mFbo);
    if (mIntoWindow) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, mSize.x, mSize.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL hands rows over bottom first, so they are copied in reverse: with a height of 3, output
    // row 0 comes from row 2.
    std::vector<uint8_t> out(bottomUp.size());
    for (int y = 0; y < mSize.y; ++y)
        std::memcpy(&out[static_cast<size_t>(y) * row], &bottomUp[static_cast<size_t>(mSize.y - 1 - y) * row],
                    row);
    for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;  // the frame is opaque
    return out;
}

}  // namespace platform
