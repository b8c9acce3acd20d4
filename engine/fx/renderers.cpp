/*
 * Times particle plays against the game clock, projects world points to screen pixels and
 * registers the drawable components.
 */
#include "engine/fx/renderers.h"

#include "engine/app/runtime.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include "engine/fx/line_renderer.h"

namespace engine {

void ParticleEffect::Play() {
    mPlaying = true;
    mStartTime = Runtime::Exists() ? Runtime::Get().GetTime().time : 0.0;
}

bool ParticleEffect::IsPlaying() const {
    if (!mPlaying) return false;
    if (loop) return true;
    // mPlaying stays true after a one-shot ends; the clock decides. Started at 5 with duration 1,
    // it stops counting as playing at 6.
    return !Runtime::Exists() || Runtime::Get().GetTime().time - mStartTime < duration;
}

Camera::Projector Camera::ScreenProjector(Vec2 rScreen) const {
    Mat4 m = GetNode()->LocalToWorld();
    // Strips the node's scale from the axes, which would otherwise distort the view and the depth.
    for (int i = 0; i < 3; ++i) m[i] = Vec4(glm::normalize(Vec3(m[i])), 0.0f);
    // The node looks along +z but glm::perspective expects -z ahead, hence the flip; depth is
    // therefore -eye.z.
    const Mat4 view = glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(m);
    const float aspect = rScreen.x / std::max(1.0f, rScreen.y);
    const Mat4 proj = glm::perspective(glm::radians(fieldOfView), aspect, std::max(0.01f, nearClip),
                                       std::max(nearClip + 1.0f, farClip));
    return {view, proj, rScreen};
}

Vec3 Camera::Projector::operator()(Vec3 rWorld) const {
    const Vec4 eye = view * Vec4(rWorld, 1.0f);
    const Vec4 clip = proj * eye;
    const float depth = -eye.z;
    // Keeps the division finite for a point level with the camera, where w is 0.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    Vec2 ndc(clip.x / w, clip.y / w);
    if (depth < 0) ndc = -ndc;  // behind: the direction it lies in, not its mirror
    return {(ndc.x * 0.5f + 0.5f) * screen.x, (ndc.y * 0.5f + 0.5f) * screen.y, depth};
}

Vec3 Camera::WorldToScreenPoint(Vec3 rWorld, Vec2 rScreen) const { return ScreenProjector(rScreen)(rWorld); }

ENGINE_COMPONENT(MeshRenderer);
ENGINE_COMPONENT(SpriteRenderer);
ENGINE_COMPONENT(TextLabel);
ENGINE_COMPONENT(ParticleEffect);
ENGINE_COMPONENT(BlobShadow);
ENGINE_COMPONENT(Camera);
ENGINE_COMPONENT(LineRenderer);
ENGINE_COMPONENT(MeshFilter);
ENGINE_COMPONENT(SolidMeshRenderer);

}  // namespace engine

