#pragma once
/// SceneScale: chooses, frame by frame, the fraction of the frame's size the 3D pass is drawn
/// at (RenderOptions::sceneScale) from the real time the frames take. While they come slower
/// than kSlowFps (over the last kLook seconds) it steps down, a step at a time, to kMinScale at
/// most (or the floor it is given); once they have come at kFastFps or faster for kSteady seconds it steps back up, to the
/// whole size. A machine that draws at the display's rate keeps the whole size; one without a
/// GPU (a browser's software WebGL) gives up the scene's sharpness for its frame rate, and the
/// UI, drawn at the full size, stays sharp.
namespace platform {

class SceneScale {
public:
    static constexpr float kMinScale = 0.5f;  // a scene at half size still reads on a phone

    /// rFloor: the least scale (kMinScale at most); a screen whose pixels are no finer than
    /// the page's own (a device pixel ratio of 1) gains nothing from a blurred scene: 1.
    explicit SceneScale(float rFloor = kMinScale) : mFloor(rFloor < kMinScale ? kMinScale : rFloor > 1 ? 1 : rFloor) {}
    /// The floor for a screen of rPixelRatio device pixels to a CSS pixel: never coarser than
    /// a CSS pixel, nor than kMinScale.
    static float FloorFor(double rPixelRatio) {
        return rPixelRatio > 1 ? static_cast<float>(1.0 / rPixelRatio) : 1.0f;
    }
    static constexpr float kStep = 0.85f;     // each step down takes 0.85 of the size
    static constexpr double kSlowFps = 45.0;
    static constexpr double kFastFps = 55.0;
    static constexpr double kLook = 0.5;    // seconds of frames judged at a time
    static constexpr double kSteady = 2.0;  // seconds of fast frames before a step up

    /// Takes the real seconds since the last frame; returns the scale for the next frame.
    float Update(double rFrameSeconds);
    float Value() const { return mScale; }

private:
    float mFloor;
    float mScale = 1.0f;
    double mSeconds = 0;  // of the frames judged so far
    int mFrames = 0;
    double mFastFor = 0;  // seconds that frames have come fast, since the last step
};

}  // namespace platform
