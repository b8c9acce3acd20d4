/*
 * Turns trigger contacts from two layers into an animator trigger, finding the animator on first
 * opening.
 */
#include "game/facilities/areas/door.h"

#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"

void Door::OnTriggerEnter(engine::Collider* rOther) {
    const int layer = rOther->GetNode()->Layer();
    if (layer == engine::layers::ByName("Player") || layer == engine::layers::ByName("Guest")) Open();
}

void Door::Open() {
    if (!mAnimator) {
        mAnimator = GetComponent<engine::Animator>();
        if (!mAnimator) {
            const auto below = GetComponentsInChildren<engine::Animator>();
            if (below.empty()) return;
            mAnimator = below.front();
        }
        // Set only when the animator is looked up, so a later change of doorType does not reach it
        // while the handle holds.
        mAnimator->SetBool("Slide", IsSlide(doorType));
    }
    mAnimator->SetTrigger(kOpenTrigger);
}

ENGINE_COMPONENT(Door);
