/*
 * Switches a component on or off and runs its sequences, telling the world when the flag flips and
 * when the first sequence is started.
 */
#include "engine/scene/component.h"

#include "engine/scene/world.h"
#include "engine/sequence/sequence.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

void Component::SetEnabled(bool rEnabled) {
    if (mEnabled == rEnabled) return;
    mEnabled = rEnabled;
    // The flag has already changed here, so whatever the world runs next reads the new state.
    World::TouchTree();
    if (mNode && mNode->GetWorld()) mNode->GetWorld()->OnComponentEnabledChanged(this);
}

void Component::StartSequence(Sequence rSequence) {
    if (!mSequences) {
        mSequences = std::make_unique<SequenceSet>();
        if (mNode && mNode->GetWorld()) mNode->GetWorld()->OnSequencesMade(this);
    }
    mSequences->Start(std::move(rSequence));
}

void Component::StopAllSequences() {
    if (mSequences) mSequences->StopAll();
}

}  // namespace engine
