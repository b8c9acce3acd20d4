#pragma once
/// What the scene looks like, as data: the platform's renderer draws these and knows
/// nothing else of the game.
///   MeshRenderer   a flat-shaded primitive (box, cylinder, sphere, capsule, plane) in a colour
///   SpriteRenderer a flat sprite on the floor or facing up, colour and the material float "_Fill"
///   TextLabel      world-space text (pad prices)
///   ParticleEffect a burst or stream of small particles, Play / Stop
///   BlobShadow     a soft round shadow under characters and pieces
///   Camera         where the scene is seen from
#include <string>
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
enum class Primitive { Box = 0, Cylinder = 1, Sphere = 2, Capsule = 3, Plane = 4, Cone = 5 };
enum class SpriteShape { Quad = 0, Circle = 1, Ring = 2, RoundedQuad = 3, Icon = 4 };
/// How a particle effect throws its particles:
///   Fountain  up and a little outwards, falling back (a burst) or rising gently (a loop)
///   Sphere    out in every direction from the node, then falling (a balloon popping)
///   Arc       laid along a half circle of `radius` in the node's x–y plane, drawn from one
///             end to the other over the first half of the play, then fading (a rainbow band)
enum class ParticleShape { Fountain = 0, Sphere = 1, Arc = 2 };
}  // namespace engine

ENGINE_ENUM_NAMES(engine::Primitive, {engine::Primitive::Box, "Box"}, {engine::Primitive::Cylinder, "Cylinder"},
                  {engine::Primitive::Sphere, "Sphere"}, {engine::Primitive::Capsule, "Capsule"},
                  {engine::Primitive::Plane, "Plane"}, {engine::Primitive::Cone, "Cone"});
ENGINE_ENUM_NAMES(engine::SpriteShape, {engine::SpriteShape::Quad, "Quad"}, {engine::SpriteShape::Circle, "Circle"},
                  {engine::SpriteShape::Ring, "Ring"}, {engine::SpriteShape::RoundedQuad, "RoundedQuad"},
                  {engine::SpriteShape::Icon, "Icon"});
ENGINE_ENUM_NAMES(engine::ParticleShape, {engine::ParticleShape::Fountain, "Fountain"},
                  {engine::ParticleShape::Sphere, "Sphere"}, {engine::ParticleShape::Arc, "Arc"});

namespace engine {

class MeshRenderer : public Component {
public:
    Primitive mesh = Primitive::Box;
    Color color;
    /// Size of the primitive in local units (the node's scale applies on top).
    Vec3 size{1, 1, 1};
    /// Offset of the primitive from the node, in local units.
    Vec3 offset{0, 0, 0};
    static void DeclareFields(FieldList<MeshRenderer>& f) {
        f.Field("mesh", &MeshRenderer::mesh)
            .Field("color", &MeshRenderer::color)
            .Field("size", &MeshRenderer::size)
            .Field("offset", &MeshRenderer::offset);
    }
};

class SpriteRenderer : public Component {
public:
    SpriteShape shape = SpriteShape::Quad;
    Color color;
    /// Width and depth in local units; the sprite lies flat on the node's x–z plane.
    Vec2 size{1, 1};
    /// Faces the camera instead of lying flat (thought bubbles, icons).
    bool billboard = false;
    /// Icon glyph name when shape is Icon ("coffee", "bed", "toilet", "angry").
    std::string icon;
    /// Draw order among sprites at the same place.
    int order = 0;

    /// The material float "_Fill" (0..1): how much of a progress sprite is filled.
    void SetFloat(const std::string& rName, float rValue) {
        if (rName == "_Fill") fill = rValue;
    }
    float GetFloat(const std::string& rName) const { return rName == "_Fill" ? fill : 0.0f; }
    float fill = 1.0f;
    /// Shows the fill as a radial sweep (true) or from the bottom up (false).
    bool radialFill = false;
    /// Without the radial sweep: shows the fill from the left instead (a bar lying across).
    bool horizontalFill = false;

    static void DeclareFields(FieldList<SpriteRenderer>& f) {
        f.Field("shape", &SpriteRenderer::shape)
            .Field("color", &SpriteRenderer::color)
            .Field("size", &SpriteRenderer::size)
            .Field("billboard", &SpriteRenderer::billboard)
            .Field("icon", &SpriteRenderer::icon)
            .Field("order", &SpriteRenderer::order)
            .Field("fill", &SpriteRenderer::fill)
            .Field("radialFill", &SpriteRenderer::radialFill)
            .Field("horizontalFill", &SpriteRenderer::horizontalFill);
    }
};

class TextLabel : public Component {
public:
    std::string text;
    Color color;
    /// Height of a line in world units.
    float size = 0.5f;
    /// Faces the camera (true) or lies flat on the floor (false).
    bool billboard = false;
    static void DeclareFields(FieldList<TextLabel>& f) {
        f.Field("text", &TextLabel::text)
            .Field("color", &TextLabel::color)
            .Field("size", &TextLabel::size)
            .Field("billboard", &TextLabel::billboard);
    }
};

class ParticleEffect : public Component {
public:
    Color color;
    /// Seconds one play lasts; a looping effect plays until stopped.
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    /// Particles per play (a burst) or per second (looping).
    int count = 12;
    float speed = 2.0f;
    float particleSize = 0.15f;
    /// Glyph drawn for each particle ("" for a soft dot, "angry", "star", "zzz").
    std::string icon;
    ParticleShape shape = ParticleShape::Fountain;
    /// Radius of the Arc shape, world units.
    float radius = 1.0f;
    /// Colours taken in turn by the particles (particle k gets palette[k % size]); empty: `color`.
    std::vector<Color> palette;

    void Play();
    void Stop() { mPlaying = false; }
    bool IsPlaying() const;
    /// Game time of the last Play.
    double StartTime() const { return mStartTime; }
    /// Activating the node plays the effect again (a pooled effect taken out of its pool).
    void OnEnable() override {
        if (playOnAwake) Play();
    }

    static void DeclareFields(FieldList<ParticleEffect>& f) {
        f.Field("color", &ParticleEffect::color)
            .Field("duration", &ParticleEffect::duration)
            .Field("loop", &ParticleEffect::loop)
            .Field("playOnAwake", &ParticleEffect::playOnAwake)
            .Field("count", &ParticleEffect::count)
            .Field("speed", &ParticleEffect::speed)
            .Field("particleSize", &ParticleEffect::particleSize)
            .Field("icon", &ParticleEffect::icon)
            .Field("shape", &ParticleEffect::shape)
            .Field("radius", &ParticleEffect::radius)
            .Field("palette", &ParticleEffect::palette);
    }

private:
    bool mPlaying = false;
    double mStartTime = -1;
};

/// The scene's camera: the renderer looks along the node's forward (+z) from its position.
class Camera : public Component {
public:
    /// Vertical field of view in degrees.
    float fieldOfView = 40.0f;
    float nearClip = 0.3f;
    float farClip = 200.0f;
    Color background{0.55f, 0.78f, 0.93f, 1.0f};
    /// Where a world point shows on a screen of rScreen pixels, as the renderer draws it:
    /// x, y in pixels (origin bottom-left, may lie off screen) and z its depth along the view
    /// (negative: behind the camera).
    Vec3 WorldToScreenPoint(Vec3 rWorld, Vec2 rScreen) const;
    /// WorldToScreenPoint for many points of one frame: the view and projection made once.
    struct Projector {
        Mat4 view, proj;
        Vec2 screen;
        Vec3 operator()(Vec3 rWorld) const;
    };
    Projector ScreenProjector(Vec2 rScreen) const;
    static void DeclareFields(FieldList<Camera>& f) {
        f.Field("fieldOfView", &Camera::fieldOfView)
            .Field("nearClip", &Camera::nearClip)
            .Field("farClip", &Camera::farClip)
            .Field("background", &Camera::background);
    }
};

class BlobShadow : public Component {
public:
    float radius = 0.4f;
    static void DeclareFields(FieldList<BlobShadow>& f) { f.Field("radius", &BlobShadow::radius); }
};

}  // namespace engine
