#pragma once
/// Launch: the start scene's only job, loading the hotel of the level under way as soon as it
/// starts.
/// SDKManager: sets up the publisher's services once, on creation.
#include "engine/scene/component.h"

class Launch : public engine::Component {
public:
    void Start() override;
};

class SDKManager : public engine::Component {
public:
    void Awake() override;
};
