/*
 * Walks the scene tree once a frame and flattens it into a SceneDrawList, with each drawable's
 * world matrix worked out on the way down. Collect sets up the walk's state and starts Visit at
 * each root; Visit combines parent, local and animated transforms, then passes the node's
 * components to AddComponent, which files them by kind. The list holds pointers to scene
 * components, so it is good only while those components live. The walk's state sits in members, so
 * one collector can run only one walk at a time.
 */
#include "platform/scene_collector.h"

#include <algorithm>
#include <typeinfo>

#include "engine/anim/animator.h"
#include "engine/scene/component_cast.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "platform/pose_history.h"
#include "platform/poses.h"

namespace platform {

namespace {

/// translate · rotate · scale, written out.
engine::Mat4 Compose(const LocalPose& rPose) {
    // Scaling the columns of the rotation matrix applies the scale before the rotation, as the
    // full product would.
    const glm::mat3 r = glm::mat3_cast(rPose.rotation);
    return {engine::Vec4(r[0] * rPose.scale.x, 0.0f), engine::Vec4(r[1] * rPose.scale.y, 0.0f),
            engine::Vec4(r[2] * rPose.scale.z, 0.0f), engine::Vec4(rPose.position, 1.0f)};
}

/// rA · rB for the scene's transforms, whose last row is 0 0 0 1.
engine::Mat4 MulAffine(const engine::Mat4& rA, const engine::Mat4& rB) {
    // The last row is assumed, not read, so a projection matrix must not be passed here. Columns 0
    // to 2 are directions and take no translation; only column 3, a point, adds a3.
    const engine::Vec3 a0(rA[0]), a1(rA[1]), a2(rA[2]), a3(rA[3]);
    engine::Mat4 m;
    for (int c = 0; c < 3; ++c) m[c] = engine::Vec4(a0 * rB[c].x + a1 * rB[c].y + a2 * rB[c].z, 0.0f);
    m[3] = engine::Vec4(a0 * rB[3].x + a1 * rB[3].y + a2 * rB[3].z + a3, 1.0f);
    return m;
}

/// Highest point of a transformed unit cube.
float TopOf(const engine::Mat4& m) {
    // Each axis of the cube reaches half its column's height above the centre, whichever way it
    // points, hence the absolute values. A cube at y 1 scaled to height 2 has its top at 1 + 0.5 *
    // 2 = 2.
    return m[3].y + 0.5f * (std::fabs(m[0].y) + std::fabs(m[1].y) + std::fabs(m[2].y));
}

/// The width of a door leaf's panel: its first mesh's, on the leaf or its first child.
float LeafWidth(const engine::Node& rLeaf) {
    // The leaf's own mesh wins over the child's, and nothing deeper is searched. With no mesh on
    // either, the width is taken as 1.
    const engine::Node* nodes[] = {&rLeaf, rLeaf.ChildCount() > 0 ? rLeaf.GetChild(0) : nullptr};
    for (const engine::Node* n : nodes) {
        if (!n) continue;
        for (auto& c : n->Components())
            if (const auto* mr = engine::ComponentCast<const engine::MeshRenderer>(c.get()))
                return std::fabs(mr->size.x * n->LocalScale().x);
    }
    return 1.0f;
}

}  // namespace

// Clearing the vectors keeps their storage, so a list reused from frame to frame soon stops
// allocating.
void SceneDrawList::Clear() {
    for (auto& v : opaque) v.clear();
    for (auto& v : transparent) v.clear();
    shadows.clear();
    sprites.clear();
    labels.clear();
    particles.clear();
    lines.clear();
    meshes.clear();
    zzz.clear();
    // AddComponent takes a camera only while this is null, so it has to be reset before each walk.
    camera = nullptr;
    cameraWorld = engine::Mat4(1.0f);
    nodes = 0;
}

// rHistory may be null, in which case nodes are drawn at their current local pose. EndFrame comes
// after the last root, once every Evaluate call of the frame has been made.
void SceneCollector::Collect(const engine::World& rWorld, const PoseHistory* rHistory, PoseAnimator& rPoses,
                             double rTime, float rAlpha, float rDelta, SceneDrawList& rOut) {
    mHistory = rHistory;
    mPoses = &rPoses;
    mOut = &rOut;
    mTime = rTime;
    mAlpha = rAlpha;
    mDelta = rDelta;
    mTop = nullptr;
    rOut.Clear();
    const engine::Mat4 identity(1.0f);
    for (auto& root : rWorld.Roots()) Visit(*root, identity, Limbs{}, nullptr);
    rPoses.EndFrame();
}

// The cached answer is keyed on the dynamic type alone, so KindOfType must not look at a
// component's values.
SceneCollector::Kind SceneCollector::KindOf(const engine::Component& rComponent) {
    // Worked out once per type of component (a small table, as ComponentCast keeps).
    struct Known {
        const std::type_info* type = nullptr;
        Kind kind = Kind::Other;
    };
    // One table for each thread, so lookups need no lock.
    thread_local std::array<Known, 128> known{};
    const std::type_info* type = &typeid(rComponent);
    // Two types may share a slot. The stored type is compared before use, so a clash only costs
    // working the kind out again.
    Known& k = known[(reinterpret_cast<std::uintptr_t>(type) >> 4) % known.size()];
    if (k.type != type) k = {type, KindOfType(rComponent)};
    return k.kind;
}

SceneCollector::Kind SceneCollector::KindOfType(const engine::Component& rComponent) {
    // The first match wins, so the order matters for a type that passes more than one cast. Visit
    // and AddComponent use static_cast on the strength of this answer.
    const engine::Component* c = &rComponent;
    if (engine::ComponentCast<const engine::MeshRenderer>(c)) return Kind::Mesh;
    if (engine::ComponentCast<const engine::SpriteRenderer>(c)) return Kind::Sprite;
    if (engine::ComponentCast<const engine::TextLabel>(c)) return Kind::Label;
    if (engine::ComponentCast<const engine::ParticleEffect>(c)) return Kind::Particles;
    if (engine::ComponentCast<const engine::BlobShadow>(c)) return Kind::Shadow;
    if (engine::ComponentCast<const engine::LineRenderer>(c)) return Kind::Line;
    if (engine::ComponentCast<const engine::MeshFilter>(c)) return Kind::MeshFilter;
    if (engine::ComponentCast<const engine::Camera>(c)) return Kind::Camera;
    if (engine::ComponentCast<const engine::Animator>(c)) return Kind::Animator;
    if (engine::ComponentCast<const engine::Canvas>(c) || engine::ComponentCast<const engine::RectTransform>(c))
        return Kind::Ui;
    return Kind::Other;
}

// The order of the transforms matters: parent, local pose, the door leaf's rExtra, limb swing,
// then the animator's own body or leaf pose. Each is multiplied on the right, so it acts in the
// space the earlier ones made, and the children inherit the result.
void SceneCollector::Visit(const engine::Node& rNode, const engine::Mat4& rParent, const Limbs& rLimbs,
                           const engine::Mat4* rExtra) {
    if (!rNode.ActiveInHierarchy()) return;
    // This node's components that matter here; UI nodes are the UI pass's.
    const size_t mine = mNodeComponents.size();
    const engine::Animator* animator = nullptr;
    for (auto& c : rNode.Components()) {
        const Kind kind = KindOf(*c);
        if (kind == Kind::Ui) {
            // Drops what this node had already queued, as the caller expects the stack as it left
            // it. Returning here also skips the whole subtree.
            mNodeComponents.resize(mine);
            return;
        }
        if (kind == Kind::Animator) {
            // The first Animator is remembered even when disabled; whether it is enabled is
            // checked before it is evaluated.
            if (!animator) animator = static_cast<const engine::Animator*>(c.get());
        } else if (kind != Kind::Other && c->Enabled()) {
            mNodeComponents.emplace_back(kind, c.get());
        }
    }
    ++mOut->nodes;

    const LocalPose local = mHistory ? mHistory->Resolve(rNode, mAlpha) : LocalPose::Of(rNode);
    engine::Mat4 world = MulAffine(rParent, Compose(local));
    if (rExtra) world = MulAffine(world, *rExtra);

    Limbs limbs = rLimbs;
    if (limbs.active) {
        // The sign of the limb number gives the side, and a magnitude of 1 means an arm. The lift
        // is the same for both legs while the swing is opposite: swing 0.5 and lift 0.2 give 0.7
        // and -0.3 radians.
        if (const int limb = LimbOf(rNode.Name())) {
            const float side = limb > 0 ? 1.0f : -1.0f;
            const float angle = std::abs(limb) == 1 ? limbs.arm * side : limbs.leg * side + limbs.legLift;
            world = glm::rotate(world, angle, engine::Vec3(1, 0, 0));
            limbs.active = false;  // a hand or a shoe moves with its limb, not again
        }
    }

    Pose pose;
    bool leaves = false;
    // Far below any real scene, to mark that no mesh has been seen yet.
    float top = -1e9f;
    float* outerTop = mTop;
    // A hand poses its own fingers (the game moves them); the renderer adds nothing to it.
    if (animator && animator->Enabled() && animator->rig != "Hand") {
        pose = mPoses->Evaluate(*animator, mTime, mDelta);
        if (pose.hasLeaf) {
            // With separate leaf children the frame stays still and each leaf is moved in the loop
            // below; otherwise the node itself takes the leaf's movement.
            leaves = rNode.FindChild("Leaf") || rNode.FindChild("LeafL") || rNode.FindChild("LeafR");
            if (!leaves) world = MulAffine(world, pose.leaf);
        } else {
            world = MulAffine(world, pose.body);
            // Replaces limbs inherited from a figure further up, so the nodes below follow this
            // animator.
            limbs = {pose.armSwing, pose.legSwing, pose.legLift, true};
        }
        // From here on, meshes of this node and its descendants raise the local top. The pointer
        // is to a stack variable, so it must be put back before Visit returns.
        if (pose.zzz > 0.05f) mTop = &top;
    }

    for (size_t i = mine; i < mNodeComponents.size(); ++i)
        AddComponent(mNodeComponents[i].first, *mNodeComponents[i].second, world);
    mNodeComponents.resize(mine);  // the children use the scratch after this node's part
    for (size_t i = 0; i < rNode.ChildCount(); ++i) {
        const engine::Node* child = rNode.GetChild(i);
        const int side = leaves ? LeafOf(child->Name()) : 0;
        if (side == 0) {
            Visit(*child, world, limbs, nullptr);
            continue;
        }
        // The leaf's transform depends on its panel width, so each child is measured on its own.
        const engine::Mat4 leaf = LeafTransform(pose, side, LeafWidth(*child));
        Visit(*child, world, limbs, &leaf);
    }

    if (mTop == &top) {
        mTop = outerTop;
        const engine::Vec3 base(world[3]);
        // A figure without meshes gets an anchor 1.8 above its origin: at height 0 the mark goes
        // to 1.95 with the extra 0.15.
        const float anchorY = top > -1e8f ? top : base.y + 1.8f;
        // The last value, from 0 to 13, comes from the animator's address, so it holds steady from
        // frame to frame while the animator lives.
        mOut->zzz.push_back({{base.x, anchorY + 0.15f, base.z},
                             std::min(1.0f, pose.zzz),
                             static_cast<float>(reinterpret_cast<uintptr_t>(animator) % 101) * 0.13f});
        // An enclosing figure that is also tracking its top did not see the meshes below this
        // node, so their height is passed up.
        if (outerTop) *outerTop = std::max(*outerTop, anchorY);
    }
}

void SceneCollector::AddComponent(Kind rKind, const engine::Component& rComponent, const engine::Mat4& rWorld) {
    switch (rKind) {
        case Kind::Mesh: {
            const auto& mr = static_cast<const engine::MeshRenderer&>(rComponent);
            const int k = static_cast<int>(mr.mesh);
            // The mesh value indexes the lists by primitive, so one out of range is dropped, as is
            // a fully transparent mesh.
            if (k < 0 || k >= kPrimitiveCount || mr.color.a <= 0.0f) return;
            MeshInstance mi;
            // Size and offset apply to this mesh only and do not reach child nodes. The offset is
            // in the node's space, not multiplied by size.
            mi.model = MulAffine(rWorld, engine::Mat4(engine::Vec4(mr.size.x, 0, 0, 0), engine::Vec4(0, mr.size.y, 0, 0),
                                                      engine::Vec4(0, 0, mr.size.z, 0), engine::Vec4(mr.offset, 1.0f)));
            mi.color = mr.color;
            (mr.color.a < 0.999f ? mOut->transparent : mOut->opaque)[k].push_back(mi);
            if (mTop) *mTop = std::max(*mTop, TopOf(mi.model));
            return;
        }
        case Kind::Sprite:
            mOut->sprites.push_back({&static_cast<const engine::SpriteRenderer&>(rComponent), rWorld});
            return;
        case Kind::Label: {
            const auto& tl = static_cast<const engine::TextLabel&>(rComponent);
            if (!tl.text.empty()) mOut->labels.push_back({&tl, rWorld});
            return;
        }
        case Kind::Particles: {
            const auto& pe = static_cast<const engine::ParticleEffect&>(rComponent);
            if (pe.IsPlaying()) mOut->particles.push_back({&pe, rWorld});
            return;
        }
        case Kind::Shadow: {
            const auto& bs = static_cast<const engine::BlobShadow&>(rComponent);
            // The blob lies flat at y 0, so only the x and z axes count towards its scale, the
            // larger one winning.
            const engine::Vec3 p(rWorld[3]);
            const float scale =
                std::max(glm::length(engine::Vec3(rWorld[0])), glm::length(engine::Vec3(rWorld[2])));
            const float height = std::max(0.0f, p.y);
            // The blob widens and its last value falls with height: at height 1 the factors are
            // 1.15 and 0.65. From about 2.14 up that value stays at 0.25.
            mOut->shadows.push_back({{p.x, 0.0f, p.z},
                                     bs.radius * scale * (1.0f + 0.15f * height),
                                     std::clamp(1.0f - height * 0.35f, 0.25f, 1.0f)});
            return;
        }
        case Kind::Camera:
            // The first enabled camera met in the walk is used and later ones are ignored.
            if (!mOut->camera) {
                mOut->camera = &static_cast<const engine::Camera&>(rComponent);
                engine::Mat4 m = rWorld;
                // Strips the scale of the node and its parents, which would otherwise pass into
                // the view when the renderer inverts this matrix. The position is kept.
                for (int i = 0; i < 3; ++i) m[i] = engine::Vec4(glm::normalize(engine::Vec3(m[i])), 0.0f);
                mOut->cameraWorld = m;
            }
            return;
        case Kind::Line: {
            const auto& lr = static_cast<const engine::LineRenderer&>(rComponent);
            if (lr.positions.size() >= 2) mOut->lines.push_back({&lr, rWorld});
            return;
        }
        case Kind::MeshFilter: {
            const auto& mf = static_cast<const engine::MeshFilter&>(rComponent);
            // The triangles and their colour sit in two components of one node; without an enabled
            // SolidMeshRenderer beside it, the filter draws nothing.
            const auto* mr = rComponent.GetNode()->GetComponent<engine::SolidMeshRenderer>();
            if (mr && mr->Enabled() && !mf.triangles.empty()) mOut->meshes.push_back({{&mf, rWorld}, mr->color});
            return;
        }
        // Visit never queues these kinds; they are listed so that the switch covers the whole
        // enum.
        case Kind::Other:
        case Kind::Animator:
        case Kind::Ui:
            return;
    }
}

}  // namespace platform
