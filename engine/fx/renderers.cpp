#include "engine/fx/renderers.h"

#include "engine/app/runtime.h"
#include "engine/fx/line_renderer.h"

namespace engine {

void ParticleEffect::Play() {
    mPlaying = true;
    mStartTime = Runtime::Exists() ? Runtime::Get().GetTime().time : 0.0;
}

bool ParticleEffect::IsPlaying() const {
    if (!mPlaying) return false;
    if (loop) return true;
    return !Runtime::Exists() || Runtime::Get().GetTime().time - mStartTime < duration;
}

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

