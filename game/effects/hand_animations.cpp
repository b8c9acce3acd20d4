/*
 * Polls the keyboard and passes at most one gesture trigger a frame to the animator found in
 * Start; without an animator it does nothing.
 */
#include "game/effects/hand_animations.h"

#include "engine/app/runtime.h"

void handanimations::Start() {
    anim = GetComponent<engine::Animator>();
}

void handanimations::Update() {
    if (!anim) return;
    const engine::Input& input = engine::GetInput();
    for (const auto& [key, trigger] : kGestureKeys) {
        if (!input.KeyPressed(key)) continue;
        anim->SetTrigger(engine::Animator::StringToHash(trigger));
        return;
    }
}

ENGINE_COMPONENT(handanimations);
