#include "platform/frame_pacer.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace platform {

double FramePacer::Wait(int rTargetFps) {
    const unsigned long long freq = SDL_GetPerformanceFrequency();
    unsigned long long now = SDL_GetPerformanceCounter();
    if (mLast == 0) {
        mLast = now;
        mNextDue = now;
        return 1.0 / std::max(rTargetFps, 1);
    }
    if (rTargetFps > 0) {
        const unsigned long long period = freq / static_cast<unsigned long long>(rTargetFps);
        mNextDue += period;
        // Fallen far behind (a stall, a drag of the window): start counting afresh.
        if (now > mNextDue + period * 4) mNextDue = now;
        while (now < mNextDue) {
            const double left = static_cast<double>(mNextDue - now) / static_cast<double>(freq);
            if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.0015) * 1000.0));
            now = SDL_GetPerformanceCounter();
        }
    }
    const double dt = static_cast<double>(now - mLast) / static_cast<double>(freq);
    mLast = now;
    mWindowSeconds += dt;
    ++mWindowFrames;
    if (mWindowSeconds >= 0.5) {
        mFps = mWindowFrames / mWindowSeconds;
        mWindowSeconds = 0;
        mWindowFrames = 0;
    }
    return std::min(dt, kMaxFrameSeconds);
}

}  // namespace platform
