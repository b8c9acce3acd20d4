#include "platform/pose_history.h"

#include "engine/scene/world.h"

namespace platform {

LocalPose LocalPose::Of(const engine::Node& rNode) {
    return {rNode.LocalPosition(), rNode.LocalRotation(), rNode.LocalScale()};
}

void PoseHistory::RecordTree(const engine::Node& rNode) {
    if (!rNode.ActiveSelf()) return;
    const LocalPose now = LocalPose::Of(rNode);
    auto [it, added] = mEntries.try_emplace(&rNode);
    Entry& e = it->second;
    if (!added && e.step == mStep - 1) {
        e.previous = e.current;
        e.moved = !(e.previous == now);
    } else {
        e.previous = now;  // new, or not seen at the last step: nothing to interpolate from
        e.moved = false;
    }
    e.current = now;
    e.step = mStep;
    if (e.moved) mMoved.emplace(&rNode, Move{e.previous, e.current});
    for (size_t i = 0; i < rNode.ChildCount(); ++i) RecordTree(*rNode.GetChild(i));
}

void PoseHistory::Record(const engine::World& rWorld) {
    ++mStep;
    mMoved.clear();
    for (auto& root : rWorld.Roots()) RecordTree(*root);
    // Forget nodes that were not seen at this step (destroyed or inactive); a node allocated
    // later at a freed address then starts afresh.
    if (mStep % 25 == 0) std::erase_if(mEntries, [this](auto& kv) { return kv.second.step != mStep; });
}

LocalPose PoseHistory::Resolve(const engine::Node& rNode, float rAlpha) const {
    const LocalPose now = LocalPose::Of(rNode);
    if (mMoved.empty()) return now;
    auto it = mMoved.find(&rNode);
    if (it == mMoved.end()) return now;
    const Move& e = it->second;
    if (!(e.current == now)) return now;  // moved since the step: drawn where it is
    const float t = glm::clamp(rAlpha, 0.0f, 1.0f);
    return {glm::mix(e.previous.position, e.current.position, t),
            engine::Slerp(e.previous.rotation, e.current.rotation, t),
            glm::mix(e.previous.scale, e.current.scale, t)};
}

}  // namespace platform
