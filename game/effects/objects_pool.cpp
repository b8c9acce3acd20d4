/*
 * Recycles nodes through a queue of handles: RecoveryInstance appends, GetInstance takes from the
 * front and falls back to instantiating the template, which is loaded on first need and held until
 * OnDestroy.
 */
#include "game/effects/objects_pool.h"

#include <stdexcept>

#include "engine/app/runtime.h"
#include "engine/content/loader.h"

void ObjectsPool::OnDestroy() {
    // Released only if this pool loaded it; a pool that never ran dry holds no template.
    if (mTemplate) engine::Runtime::Get().GetResources().Release(mPrefab);
    mTemplate.reset();
}

engine::Node* ObjectsPool::GetInstance() {
    while (!mPoolInstanceQueue.empty()) {
        engine::Node* node = mPoolInstanceQueue.front().Get();
        mPoolInstanceQueue.pop_front();
        if (!node) continue;  // destroyed while idle
        node->SetActive(true);
        return node;
    }
    engine::Runtime& rt = engine::Runtime::Get();
    if (!mTemplate) mTemplate = rt.GetResources().Load(mPrefab);
    if (!mTemplate)
        throw std::runtime_error("ObjectsPool on " + GetNode()->Path() + ": the template \"" + mPrefab +
                                 "\" does not exist");
    return engine::InstantiateTemplate(rt.GetWorld(), rt.GetResources(), *mTemplate, nullptr);
}

void ObjectsPool::RecoveryInstance(engine::Node* rObj) {
    // A node must be returned once per use, since duplicates are not filtered out.
    mPoolInstanceQueue.push_back(rObj);
    rObj->SetActive(false);
    rObj->SetParent(GetNode(), true);
}

ENGINE_COMPONENT(ObjectsPool);
