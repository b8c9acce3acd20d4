#pragma once
/// WorldQuads: turns the scene's blob shadows, sprites, labels, particles and lazing "zzz"s
/// into quads, sorted for blending: what lies flat, layered from low to high and, at one
/// height, by `order` (a pad's frame, fill, coin and price); then the shadows; then what faces
/// the camera, far to near, with `order` deciding among things at about the same depth (an
/// icon in its thought bubble).
#include <vector>

#include "platform/glyph_atlas.h"
#include "platform/quad_batch.h"
#include "platform/scene_collector.h"

namespace platform {

struct WorldView {
    engine::Vec3 position{0, 0, 0};
    engine::Vec3 forward{0, 0, 1};
    engine::Vec3 right{1, 0, 0};
    engine::Vec3 up{0, 1, 0};
};

/// Where the parts of the output start: flat things first, then the shadows, then the rest.
struct WorldQuadRanges {
    size_t flat = 0;     // quads of flat things (the shadows start here)
    size_t shadows = 0;  // shadow quads
};

/// Shadows that lie on top of each other (a carried stack of pieces) become one, the
/// largest and darkest of them, so that they do not add up to a black blot. Fills rOut.
const std::vector<ShadowInstance>& MergeShadows(const std::vector<ShadowInstance>& rShadows,
                                                std::vector<ShadowInstance>& rOut);

class WorldQuads {
public:
    /// Appends the quads of rList to rOut (which it clears first).
    WorldQuadRanges Build(const SceneDrawList& rList, const WorldView& rView, double rTime,
                          GlyphAtlas& rAtlas, std::vector<QuadInstance>& rOut);

private:
    struct Item {
        long level;   // what lies flat: its height, in steps of kLevelStep; facing: its depth band
        int order;    // the sprite's order (labels, particles and "zzz"s above every sprite)
        float depth;  // along the view, for the rest
        size_t first, count;
    };
    void AddSprite(const Placed<engine::SpriteRenderer>& rSprite, const WorldView& rView, GlyphAtlas& rAtlas,
                   std::vector<QuadInstance>& rOut);
    void AddLabel(const Placed<engine::TextLabel>& rLabel, const WorldView& rView, GlyphAtlas& rAtlas,
                  std::vector<QuadInstance>& rOut);
    void AddParticles(const Placed<engine::ParticleEffect>& rFx, const WorldView& rView, double rTime,
                      GlyphAtlas& rAtlas, std::vector<QuadInstance>& rOut);
    /// Ribbons of line renderers, run-time meshes (their triangles' edges) and, while shown,
    /// the debug lines; they face the camera.
    void AddLines(const SceneDrawList& rList, const WorldView& rView, std::vector<QuadInstance>& rOut);
    void AddZzz(const ZzzInstance& rZzz, const WorldView& rView, double rTime, GlyphAtlas& rAtlas,
                std::vector<QuadInstance>& rOut);

    std::vector<Item> mFlat, mFacing;
    std::vector<ShadowInstance> mShadows;
    std::vector<QuadInstance> mScratch;
};

}  // namespace platform
