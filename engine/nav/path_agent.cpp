/*
 * Keeps a walker's orders and passes them to the current NavMeshService. Setters store the new
 * value before notifying the service, because the call carries only the agent pointer. With no
 * service or no registration, the order simply stays stored in the agent.
 */
#include "engine/nav/path_agent.h"

#include <cmath>

#include "engine/nav/nav_mesh.h"

namespace engine {

void PathAgent::DeclareFields(FieldList<PathAgent>& f) {
    f.Field("speed", &PathAgent::speed).AtLeast(0)
        .Field("radius", &PathAgent::radius)
        .Field("acceleration", &PathAgent::acceleration)
        .Field("arriveDistance", &PathAgent::arriveDistance);
}

void PathAgent::OnEnable() {
    if (auto* nav = NavMeshService::Current()) nav->Add(this);
}

// Zeroes the velocity itself but leaves mTarget, mHasTarget and mCanMove alone.
void PathAgent::OnDisable() {
    if (auto* nav = NavMeshService::Current(); nav && mRegistered) nav->Remove(this);
    mVelocity = {0, 0, 0};
}

void PathAgent::SetDestination(Vec3 rWorld) {
    mTarget = rWorld;
    mHasTarget = true;
    if (auto* nav = NavMeshService::Current(); nav && mRegistered) nav->Retarget(this);
}

void PathAgent::ClearDestination() {
    mHasTarget = false;
    if (auto* nav = NavMeshService::Current(); nav && mRegistered) nav->Retarget(this);
}

void PathAgent::SetCanMove(bool rCanMove) {
    // Repeating the same value must not retarget the agent.
    if (mCanMove == rCanMove) return;
    mCanMove = rCanMove;
    if (auto* nav = NavMeshService::Current(); nav && mRegistered) {
        nav->SetSpeed(this);
        nav->Retarget(this);
    }
}

void PathAgent::SetSpeed(float rSpeed) {
    speed = rSpeed;
    if (auto* nav = NavMeshService::Current(); nav && mRegistered) nav->SetSpeed(this);
}

float PathAgent::RemainingDistance() const {
    if (!mHasTarget) return 0;
    const Vec3 p = GetNode()->Position();
    // Height is ignored: from (0, 0, 0) to a target at (3, 9, 4) this gives 5.
    return std::hypot(p.x - mTarget.x, p.z - mTarget.z);
}

// The node moves first, since Add receives no position; an already registered agent is added
// again.
void PathAgent::Warp(Vec3 rWorld) {
    GetNode()->SetPosition(rWorld);
    if (auto* nav = NavMeshService::Current(); nav && mRegistered) nav->Add(this);
}

ENGINE_COMPONENT(PathAgent);

}  // namespace engine
