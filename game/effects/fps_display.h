#pragma once
/// FPSDisplay: the frame rate on a UI label on the same node, refreshed every updateInterval
/// seconds as "60.00 FPS (16.7 ms)": the mean of the per-frame rates of the last interval, or
/// with showMedian a running median of them. It is the --dev frame-rate display.
#include "engine/content/type_registry.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

class FPSDisplay : public engine::Component {
public:
    float updateInterval = 0.5f;
    bool showMedian = false;
    float medianLearnrate = 0.05f;

    static void DeclareFields(engine::FieldList<FPSDisplay>& f) {
        f.Field("updateInterval", &FPSDisplay::updateInterval)
            .Field("showMedian", &FPSDisplay::showMedian)
            .Field("medianLearnrate", &FPSDisplay::medianLearnrate);
    }

    float CurrentFPS() const { return currentFPS; }
    float FPSMedian() const { return median; }
    float FPSAverage() const { return average; }
    void ResetMedianAndAverage();

    void Start() override;
    void Update() override;
    /// One frame of rDeltaTime seconds at time scale rTimeScale (Update passes the frame's own).
    void Step(float rDeltaTime, float rTimeScale = 1.0f);

private:
    float accum = 0;
    int frames = 0;
    float timeleft = 0;
    float currentFPS = 0;
    float median = 0;
    float average = 0;
    engine::Handle<engine::Text> uguiText;
};
