#pragma once
/// FramePacer: holds the window loop to a target frame rate and measures the real frame
/// time the loop advances by (capped, so a stall does not become one giant step).
namespace platform {

class FramePacer {
public:
    static constexpr double kMaxFrameSeconds = 0.1;

    /// Waits until the next frame is due at rTargetFps (no wait for 0 or less), then returns
    /// the seconds since the previous call, at most kMaxFrameSeconds.
    double Wait(int rTargetFps);
    /// Seconds until the frame after the last Wait is due at rTargetFps (0 when it is due, or
    /// for no cap).
    double SecondsToNext(int rTargetFps) const;
    /// Frames a second over the last half second or so.
    double MeasuredFps() const { return mFps; }

private:
    unsigned long long mLast = 0;  // performance counter at the last frame
    unsigned long long mNextDue = 0;
    double mFps = 0;
    double mWindowSeconds = 0;
    int mWindowFrames = 0;
};

}  // namespace platform
