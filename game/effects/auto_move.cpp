/*
 * Moves the child along a unit direction that Start works out once from the two end nodes; Update
 * walks it forwards or backwards and flips mMoveToDes near the end it approaches.
 */
#include "game/effects/auto_move.h"

#include "engine/app/runtime.h"

void AutoMove::Start() {
    mTarget = GetNode()->ChildCount() > 0 ? GetNode()->GetChild(0) : nullptr;
    const engine::Vec3 d = desPos && oriPos ? desPos->Position() - oriPos->Position() : engine::Vec3(0);
    // Coinciding ends give a zero direction, because normalizing a zero vector would yield NaN.
    mDir = glm::length(d) > 0.00001f ? glm::normalize(d) : engine::Vec3(0);
}

void AutoMove::Update() {
    if (!mTarget || !oriPos || !desPos) return;
    const float step = moveSpeed * engine::GetTime().deltaTime;
    mTarget->SetPosition(mTarget->Position() + (mMoveToDes ? mDir : -mDir) * step);
    const engine::Node* end = mMoveToDes ? desPos.Get() : oriPos.Get();
    if (glm::distance(mTarget->Position(), end->Position()) < kTurnDistance) mMoveToDes = !mMoveToDes;
}

ENGINE_COMPONENT(AutoMove);
