#include "platform/frame_pacer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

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
        // Asleep the whole wait: a sleep wakes a tenth of a millisecond late or so, which the
        // next frame's wait gives back (the due times keep their step), while a spin would take
        // a core from the software rasteriser's threads that draw the last frame meanwhile.
        while (now < mNextDue) {
            const double left = static_cast<double>(mNextDue - now) / static_cast<double>(freq);
            std::this_thread::sleep_for(std::chrono::duration<double>(left));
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

double FramePacer::SecondsToNext(int rTargetFps) const {
    if (rTargetFps <= 0 || mLast == 0) return 0;
    const unsigned long long freq = SDL_GetPerformanceFrequency();
    const unsigned long long due = mNextDue + freq / static_cast<unsigned long long>(rTargetFps);
    const unsigned long long now = SDL_GetPerformanceCounter();
    return now >= due ? 0 : static_cast<double>(due - now) / static_cast<double>(freq);
}

}  // namespace platform
