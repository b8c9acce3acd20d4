#pragma once
/// EffectManager: plays particle effects by kind, anywhere in the hotel. A throw-away play makes
/// a new copy of the kind's template and destroys it after particleEffectLifetime seconds; a
/// pooled play takes the oldest idle copy of that kind (or makes one when none is idle),
/// places and activates it (activating plays it), and after the lifetime puts it back:
/// inactive, under the manager's node, at the end of its kind's queue. A kind's pool so grows
/// to the most copies of it ever alive at once, and pooled copies are never destroyed.
///
/// A template is a node whose root carries the ParticleEffect that stands for the whole effect
/// (children may carry more of them); its effects play when the node becomes active.
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/resources.h"
#include "engine/content/type_registry.h"
#include "engine/core/math.h"
#include "engine/fx/renderers.h"
#include "engine/sequence/sequence.h"
#include "game/core/singleton_mono.h"
#include "game/effects/effect_type.h"

/// A kind outside the templates, or a template that cannot be made into an effect.
class EffectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EffectManager : public Singleton_Mono<EffectManager> {
public:
    /// Seconds an effect lives before it is destroyed or goes back to its pool.
    float particleEffectLifetime = 2.0f;
    /// Element i: resource path of the template of EffectType i ("Prefabs/BalloonExplode").
    std::vector<std::string> particleEffectPrefabs;

    static void DeclareFields(engine::FieldList<EffectManager>& f);

    void Start() override;
    void OnDestroy() override;

    /// A new copy of the kind's template at rPos, destroyed after the lifetime. Returns it.
    engine::ParticleEffect* PlayEffect(EffectType rEffectType, engine::Vec3 rPos, engine::Quat rRotation);
    /// The oldest idle copy of the kind (a new one when none is idle) at rPos, played, and put
    /// back into its pool after the lifetime. Returns it.
    engine::ParticleEffect* PlayEffectByPool(EffectType rEffectType, engine::Vec3 rPos,
                                             engine::Quat rRotation);

    /// Idle pooled copies of a kind.
    size_t IdleCount(EffectType rEffectType) const;
    /// Copies of a kind's template made so far (pooled and throw-away).
    int CreatedCount(EffectType rEffectType) const;

private:
    /// The timed return of a pooled effect to the queue of its kind.
    engine::Sequence RecoveryEffect(int rIndex, engine::Handle<engine::ParticleEffect> rEffect);
    engine::Sequence DestroyAfterLifetime(engine::Handle<engine::Node> rNode);
    size_t IndexOf(EffectType rEffectType) const;
    void EnsurePools();
    engine::ParticleEffect* MakeEffect(size_t rIndex, engine::Vec3 rPos, engine::Quat rRotation);

    std::vector<std::deque<engine::Handle<engine::ParticleEffect>>> mAllPoolList;
    std::vector<std::shared_ptr<const engine::Template>> mTemplates;  // loaded on first need
    std::vector<int> mCreated;
};
