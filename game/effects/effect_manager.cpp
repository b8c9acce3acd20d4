/*
 * Spawns particle effects from templates chosen by effect kind, in two ways. PlayEffect makes a
 * fresh copy and destroys it after the lifetime; PlayEffectByPool reuses an idle copy where it can
 * and puts it back in its queue after the same time. The pools, loaded templates and creation
 * counts are parallel lists indexed like particleEffectPrefabs, so they are sized together.
 * Templates load on first use and are released when the manager is destroyed.
 */
#include "game/effects/effect_manager.h"

#include "engine/content/loader.h"

void EffectManager::DeclareFields(engine::FieldList<EffectManager>& f) {
    f.Inherit<Singleton_Mono<EffectManager>>()
        .Field("particleEffectLifetime", &EffectManager::particleEffectLifetime)
        .Field("particleEffectPrefabs", &EffectManager::particleEffectPrefabs).Required().Template();
}

void EffectManager::Start() {
    EnsurePools();
}

// Both play methods call this as well as Start, so an effect can be played before Start has run.
// Once the sizes match it does nothing, which keeps the idle copies.
void EffectManager::EnsurePools() {
    if (mAllPoolList.size() == particleEffectPrefabs.size()) return;
    mAllPoolList.assign(particleEffectPrefabs.size(), {});
    mTemplates.assign(particleEffectPrefabs.size(), nullptr);
    mCreated.assign(particleEffectPrefabs.size(), 0);
}

void EffectManager::OnDestroy() {
    engine::Runtime& rt = engine::Runtime::Get();
    // Only kinds that were played hold a template, and each was loaded once, so each gets one
    // release.
    for (size_t i = 0; i < mTemplates.size(); ++i)
        if (mTemplates[i]) rt.GetResources().Release(particleEffectPrefabs[i]);
    mTemplates.clear();
}

// The enum's number is the list index: with three templates, 0 to 2 pass and 3 throws. The
// negative test comes before the cast, which would turn -1 into a huge index.
size_t EffectManager::IndexOf(EffectType rEffectType) const {
    const int index = static_cast<int>(rEffectType);
    if (index < 0 || static_cast<size_t>(index) >= particleEffectPrefabs.size())
        throw EffectError("EffectManager on " + GetNode()->Path() + ": no template for effect kind " +
                          std::to_string(index) + " (" + std::to_string(particleEffectPrefabs.size()) +
                          " in particleEffectPrefabs)");
    return static_cast<size_t>(index);
}

engine::ParticleEffect* EffectManager::MakeEffect(size_t rIndex, engine::Vec3 rPos, engine::Quat rRotation) {
    engine::Runtime& rt = engine::Runtime::Get();
    const std::string& path = particleEffectPrefabs[rIndex];
    if (!mTemplates[rIndex]) {
        mTemplates[rIndex] = rt.GetResources().Load(path);
        if (!mTemplates[rIndex])
            throw EffectError("EffectManager: the effect template \"" + path + "\" does not exist");
    }
    engine::Node* node =
        engine::InstantiateTemplate(rt.GetWorld(), rt.GetResources(), *mTemplates[rIndex], nullptr);
    auto* effect = node->GetComponent<engine::ParticleEffect>();
    if (!effect) {
        // The copy is already in the world, so it is removed before the throw; otherwise each
        // failed call would leave one behind.
        rt.GetWorld().Destroy(node);
        throw EffectError("EffectManager: the root of the effect template \"" + path +
                          "\" has no ParticleEffect");
    }
    node->SetPosition(rPos);
    node->SetRotation(rRotation);
    ++mCreated[rIndex];
    return effect;
}

engine::ParticleEffect* EffectManager::PlayEffect(EffectType rEffectType, engine::Vec3 rPos,
                                                  engine::Quat rRotation) {
    EnsurePools();
    engine::ParticleEffect* effect = MakeEffect(IndexOf(rEffectType), rPos, rRotation);
    StartSequence(DestroyAfterLifetime(effect->GetNode()));
    return effect;
}

// Takes a handle because the node may be destroyed by someone else during the wait; the handle
// then tests as null and there is nothing left to do.
engine::Sequence EffectManager::DestroyAfterLifetime(engine::Handle<engine::Node> rNode) {
    co_await engine::Wait(particleEffectLifetime);
    if (rNode) engine::Destroy(rNode.Get());
}

engine::ParticleEffect* EffectManager::PlayEffectByPool(EffectType rEffectType, engine::Vec3 rPos,
                                                        engine::Quat rRotation) {
    EnsurePools();
    const size_t index = IndexOf(rEffectType);
    auto& queue = mAllPoolList[index];
    // A copy destroyed from outside while idle is skipped.
    while (!queue.empty() && !queue.front()) queue.pop_front();
    engine::ParticleEffect* effect = nullptr;
    if (queue.empty()) {
        effect = MakeEffect(index, rPos, rRotation);
    } else {
        effect = queue.front().Get();
        // Out of the queue while it plays, so no second call can get the same copy. Overlapping
        // plays of one kind therefore create further copies.
        queue.pop_front();
        engine::Node* node = effect->GetNode();
        node->SetPosition(rPos);
        node->SetRotation(rRotation);
        node->SetActive(true);
    }
    StartSequence(RecoveryEffect(static_cast<int>(index), effect));
    return effect;
}

// A copy destroyed while playing is not queued again. A surviving one goes to the back while plays
// take from the front, so the longest idle is reused first. Callers should not hold on to the
// effect past its lifetime, as it may by then be playing elsewhere.
engine::Sequence EffectManager::RecoveryEffect(int rIndex, engine::Handle<engine::ParticleEffect> rEffect) {
    co_await engine::Wait(particleEffectLifetime);
    if (!rEffect) co_return;
    mAllPoolList[static_cast<size_t>(rIndex)].push_back(rEffect);
    engine::Node* node = rEffect->GetNode();
    node->SetActive(false);
    node->SetParent(GetNode(), true);
}

size_t EffectManager::IdleCount(EffectType rEffectType) const {
    const size_t index = IndexOf(rEffectType);
    // The lists are empty until EnsurePools has run, so a valid kind counts as 0 before that.
    return index < mAllPoolList.size() ? mAllPoolList[index].size() : 0;
}

int EffectManager::CreatedCount(EffectType rEffectType) const {
    const size_t index = IndexOf(rEffectType);
    return index < mCreated.size() ? mCreated[index] : 0;
}

ENGINE_COMPONENT(EffectManager);
