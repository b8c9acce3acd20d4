#pragma once
/// ObjectsPool: idle copies of one template, first in first out. GetInstance hands out the
/// oldest idle copy, active again (a new copy when none is idle); RecoveryInstance takes one
/// back: queued, inactive, under the pool's node with its world pose kept.
#include <deque>
#include <memory>
#include <string>

#include "engine/content/resources.h"
#include "engine/content/type_registry.h"
#include "engine/scene/component.h"

class ObjectsPool : public engine::Component {
public:
    /// Resource path of the pooled template ("Prefabs/PoolFloat").
    std::string mPrefab;

    static void DeclareFields(engine::FieldList<ObjectsPool>& f) {
        f.Field("mPrefab", &ObjectsPool::mPrefab).Template();
    }

    void OnDestroy() override;
    /// The oldest idle copy, active again, or a new copy (a scene root) when none is idle.
    engine::Node* GetInstance();
    void RecoveryInstance(engine::Node* rObj);
    size_t IdleCount() const { return mPoolInstanceQueue.size(); }

private:
    std::deque<engine::Handle<engine::Node>> mPoolInstanceQueue;
    std::shared_ptr<const engine::Template> mTemplate;
};
