/*
 * Gathers frame times until at least kLook seconds have passed, then judges their average rate and
 * moves the scale by one step at most.
 */
#include "platform/scene_scale.h"

#include <algorithm>

namespace platform {

float SceneScale::Update(double rFrameSeconds) {
    mSeconds += std::max(rFrameSeconds, 0.0);
    ++mFrames;
    // This return also keeps a zero sum out of the division below.
    if (mSeconds < kLook) return mScale;
    const double fps = mFrames / mSeconds;
    if (fps < kSlowFps) {
        mScale = std::max(mFloor, mScale * kStep);
        mFastFor = 0;
    } else if (fps >= kFastFps) {
        mFastFor += mSeconds;
        if (mFastFor >= kSteady && mScale < 1.0f) {
            mScale = std::min(1.0f, mScale / kStep);
            mFastFor = 0;
        }
    } else {
        mFastFor = 0;
    }
    mSeconds = 0;
    mFrames = 0;
    return mScale;
}

}  // namespace platform
