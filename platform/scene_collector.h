#pragma once
/// SceneCollector: one walk over the scene that works out where everything is drawn this
/// frame (interpolated between fixed steps, posed by animators) and sorts it into lists for
/// the passes: mesh instances by primitive, blob shadows, sprites, labels, particles, "zzz"s
/// and the camera. UI nodes (under a Canvas) are left to the UI pass.
#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/fx/line_renderer.h"
#include "engine/fx/renderers.h"
#include "platform/primitive_meshes.h"

namespace engine {
class Component;
class Node;
class World;
}  // namespace engine

namespace platform {

class PoseHistory;
class PoseAnimator;
struct Pose;

struct MeshInstance {
    engine::Mat4 model;  // unit primitive → world, the renderer's size and offset included
    engine::Color color;
};

struct ShadowInstance {
    engine::Vec3 center;
    float radius = 0.4f;
    float strength = 1;  // fades as the caster rises off the floor
};

template <class C>
struct Placed {
    const C* component;
    engine::Mat4 world;
};

struct ZzzInstance {
    engine::Vec3 anchor;  // just above the head
    float strength = 1;
    float seed = 0;
};

struct SceneDrawList {
    std::array<std::vector<MeshInstance>, kPrimitiveCount> opaque, transparent;
    std::vector<ShadowInstance> shadows;
    std::vector<Placed<engine::SpriteRenderer>> sprites;
    std::vector<Placed<engine::TextLabel>> labels;
    std::vector<Placed<engine::ParticleEffect>> particles;
    std::vector<ZzzInstance> zzz;
    std::vector<Placed<engine::LineRenderer>> lines;
    /// Run-time meshes with the colour of their SolidMeshRenderer.
    std::vector<std::pair<Placed<engine::MeshFilter>, engine::Color>> meshes;
    const engine::Camera* camera = nullptr;
    engine::Mat4 cameraWorld{1.0f};  // without scale
    size_t nodes = 0;
    void Clear();
};

class SceneCollector {
public:
    /// Fills rOut from rWorld. rHistory may be null (no interpolation).
    void Collect(const engine::World& rWorld, const PoseHistory* rHistory, PoseAnimator& rPoses, double rTime,
                 float rAlpha, float rDelta, SceneDrawList& rOut);

private:
    /// What a component is to the renderer (by engine::ComponentCast, which remembers each
    /// component type's answers).
    enum class Kind { Other, Mesh, Sprite, Label, Particles, Shadow, Camera, Animator, Ui, Line, MeshFilter };
    static Kind KindOf(const engine::Component& rComponent);
    static Kind KindOfType(const engine::Component& rComponent);

    struct Limbs {
        float arm = 0, leg = 0, legLift = 0;
        bool active = false;
    };
    void Visit(const engine::Node& rNode, const engine::Mat4& rParent, const Limbs& rLimbs,
               const engine::Mat4* rExtra);
    void AddComponent(Kind rKind, const engine::Component& rComponent, const engine::Mat4& rWorld);

    const PoseHistory* mHistory = nullptr;
    PoseAnimator* mPoses = nullptr;
    SceneDrawList* mOut = nullptr;
    double mTime = 0;
    float mAlpha = 0, mDelta = 0;
    float* mTop = nullptr;  // while inside a lazing character: the top of its meshes so far
    std::vector<std::pair<Kind, const engine::Component*>> mNodeComponents;  // scratch for one node
};

}  // namespace platform
