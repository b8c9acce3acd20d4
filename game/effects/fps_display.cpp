#include "game/effects/fps_display.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/app/runtime.h"

void FPSDisplay::Start() {
    uguiText = GetComponent<engine::Text>();
    timeleft = updateInterval;
}

void FPSDisplay::ResetMedianAndAverage() {
    median = 0;
    average = 0;
}

void FPSDisplay::Update() {
    // The game runs at time scale 1; the frame's own length is its real length.
    Step(engine::GetTime().frameDeltaTime, 1.0f);
}

void FPSDisplay::Step(float rDeltaTime, float rTimeScale) {
    if (rDeltaTime <= 0) return;  // a frame of no time has no rate
    timeleft -= rDeltaTime;
    accum += rTimeScale / rDeltaTime;
    ++frames;
    if (timeleft > 0) return;

    currentFPS = accum / static_cast<float>(frames);
    average += (std::abs(currentFPS) - average) * 0.1f;
    const float d = currentFPS >= median ? 1.0f : -1.0f;
    median += d * std::min(average * medianLearnrate, std::abs(currentFPS - median));

    const float v = showMedian ? median : currentFPS;
    if (uguiText) uguiText->text = fmt::format("{:.2f} FPS ({:.1f} ms)", v, 1000.0f / v);

    timeleft = updateInterval;
    accum = 0;
    frames = 0;
}

ENGINE_COMPONENT(FPSDisplay);
