#pragma once
/// PoseHistory: the local poses of the scene's nodes after each of the last two fixed steps,
/// so that what moves in fixed steps (physics bodies, agents) is drawn between them at the
/// frame's Time::fixedAlpha: 50 Hz movement looks smooth at 120 frames a second.
/// A node is drawn interpolated only while its pose is still the one the last step left; a
/// node moved since (in Update, by a tween) is drawn where it is.
#include <unordered_map>

#include "engine/core/math.h"

namespace engine {
class Node;
class World;
}  // namespace engine

namespace platform {

struct LocalPose {
    engine::Vec3 position{0, 0, 0};
    engine::Quat rotation{1, 0, 0, 0};
    engine::Vec3 scale{1, 1, 1};
    bool operator==(const LocalPose&) const = default;
    static LocalPose Of(const engine::Node& rNode);
};

class PoseHistory {
public:
    /// Records every active node's local pose; call at the end of each fixed step.
    void Record(const engine::World& rWorld);
    /// The local pose to draw rNode with, rAlpha (0..1) of the way from the last step to the next.
    LocalPose Resolve(const engine::Node& rNode, float rAlpha) const;
    void Clear() {
        mEntries.clear();
        mMoved.clear();
    }
    size_t Size() const { return mEntries.size(); }

private:
    struct Entry {
        LocalPose previous, current;
        long step = 0;       // the step that recorded `current`
        bool moved = false;  // previous was recorded one step before and differs
    };
    void RecordTree(const engine::Node& rNode);

    std::unordered_map<const engine::Node*, Entry> mEntries;
    /// The nodes the last step moved, with their last two poses: the few a frame interpolates
    /// (a small table that a frame's lookups for every node find quickly).
    struct Move {
        LocalPose previous, current;
    };
    std::unordered_map<const engine::Node*, Move> mMoved;
    long mStep = 0;
};

}  // namespace platform
