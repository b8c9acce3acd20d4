/*
 * Turns the scene's sprites, labels, particles, sleep marks, lines and shadows into one list of
 * quads in the order they are to be drawn. Build has the Add methods append to a scratch list and
 * notes each object's slice of it as an item with sorting keys. It then sorts the items and copies
 * their slices out: flat things first, then the merged shadows, then whatever faces the camera.
 * The returned ranges give the sizes of the first two parts, and the rest of the list is the
 * third. Animation is worked out afresh from the time passed in, so no particle state is kept
 * between frames.
 */
#include "platform/world_quads.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/fx/debug_draw.h"
#include "engine/ui/font.h"
#include "engine/ui/icons.h"
#include "platform/text_quads.h"

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;

engine::Vec4 ToVec4(const engine::Color& c) {
    return {c.r, c.g, c.b, c.a};
}

/// A repeatable random number in [0, 1) for particle k of an effect.
float Hash(uint32_t rSeed, uint32_t rK, uint32_t rSalt) {
    // The same three inputs give the same number every frame, which keeps a particle on its path
    // without storing it. The salt tells apart the several numbers one particle needs.
    uint32_t h = rSeed * 747796405u + rK * 2891336453u + rSalt * 277803737u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // Only 24 bits are kept because a float holds them exactly; the largest result is 16777215 /
    // 16777216, still below 1.
    return static_cast<float>(h & 0xFFFFFF) / 16777216.0f;
}

/// An outline that keeps light text readable on the bright floors.
TextStyle LabelStyle(engine::Vec4 rColor) {
    TextStyle s;
    s.color = rColor;
    // The weights follow how bright the eye finds red, green and blue. White gives 1.0 and gets
    // the dark outline; a red of (0.8, 0.2, 0.2) gives 0.38 and gets the white one. The outline's
    // alpha follows the text's, so both fade together.
    const float lum = 0.3f * rColor.x + 0.59f * rColor.y + 0.11f * rColor.z;
    s.outline = lum > 0.55f ? engine::Vec4(0.28f, 0.16f, 0.12f, 0.55f * rColor.w)
                            : engine::Vec4(1, 1, 1, 0.45f * rColor.w);
    s.outlinePixels = 3.0f;
    return s;
}

}  // namespace

// Joins shadows that nearly coincide, so that things standing close together do not darken the
// floor twice. Each shadow is tested against those already in rOut and goes into the first that
// fits, so the result can depend on the input order. rOut is cleared first and must not be the
// same vector as rShadows; the returned reference is rOut itself.
const std::vector<ShadowInstance>& MergeShadows(const std::vector<ShadowInstance>& rShadows,
                                                std::vector<ShadowInstance>& rOut) {
    rOut.clear();
    for (const ShadowInstance& s : rShadows) {
        bool merged = false;
        for (ShadowInstance& o : rOut) {
            const engine::Vec2 d(s.center.x - o.center.x, s.center.z - o.center.z);
            // Distance counts on the ground only, not in height. With radii 1.0 and 0.4, centres
            // closer than 0.5 merge. The larger shadow's place and radius win, and the strength is
            // the greater of the two, not their sum.
            if (glm::length(d) < 0.5f * std::max(s.radius, o.radius)) {
                if (s.radius > o.radius) o.center = s.center;
                o.radius = std::max(o.radius, s.radius);
                o.strength = std::max(o.strength, s.strength);
                merged = true;
                break;
            }
        }
        if (!merged) rOut.push_back(s);
    }
    return rOut;
}

WorldQuadRanges WorldQuads::Build(const SceneDrawList& rList, const WorldView& rView, double rTime,
                                  GlyphAtlas& rAtlas, std::vector<QuadInstance>& rOut) {
    rOut.clear();
    mScratch.clear();
    mFlat.clear();
    mFacing.clear();

    constexpr float kLevelStep = 0.25f;  // flat things closer in height than this share a layer
    constexpr float kDepthBand = 0.1f;   // facing things closer in depth than this go by order
    auto depthOf = [&](engine::Vec3 p) { return glm::dot(p - rView.position, rView.forward); };
    auto track = [&](std::vector<Item>& rItems, engine::Vec3 rAt, int rOrder, size_t rFirst) {
        // An Add method may append nothing, for instance for an invisible sprite; then no item is
        // recorded.
        if (mScratch.size() <= rFirst) return;
        const float depth = depthOf(rAt);
        const bool flat = &rItems == &mFlat;
        // Items are drawn by rising level. Flat ones go from low to high: heights 0.1 and 0.2 are
        // level 0, 0.3 is level 1. For facing ones the minus sign puts the far first: depth 8 is
        // level -80 and comes before depth 5 at -50.
        const long level =
            flat ? std::lround(std::floor(rAt.y / kLevelStep)) : -std::lround(depth / kDepthBand);
        rItems.push_back({level, rOrder, depth, rFirst, mScratch.size() - rFirst});
    };
    for (const auto& s : rList.sprites) {
        const size_t first = mScratch.size();
        AddSprite(s, rView, rAtlas, mScratch);
        track(s.component->billboard ? mFacing : mFlat, engine::Vec3(s.world[3]), s.component->order, first);
    }
    for (const auto& l : rList.labels) {
        const size_t first = mScratch.size();
        AddLabel(l, rView, rAtlas, mScratch);
        // The fixed orders 1000, 2000, 3000 and 4000 stack labels, particles, sleep marks and
        // lines over sprites of a lower order, but only within one level; between levels, height
        // or depth decides.
        track(l.component->billboard ? mFacing : mFlat, engine::Vec3(l.world[3]), 1000, first);
    }
    for (const auto& p : rList.particles) {
        const size_t first = mScratch.size();
        AddParticles(p, rView, rTime, rAtlas, mScratch);
        track(mFacing, engine::Vec3(p.world[3]), 2000, first);
    }
    for (const auto& z : rList.zzz) {
        const size_t first = mScratch.size();
        AddZzz(z, rView, rTime, rAtlas, mScratch);
        track(mFacing, z.anchor, 3000, first);
    }

    {
        const size_t first = mScratch.size();
        // All lines share one item with the highest level, so they stay in the order AddLines
        // makes them and are not sorted by depth.
        AddLines(rList, rView, mScratch);
        // Lines go over everything else that faces the camera: they mark things out.
        if (mScratch.size() > first) mFacing.push_back({std::numeric_limits<long>::max(), 4000, 0, first, mScratch.size() - first});
    }

    // Within a level the order beats the depth: depths 5.02 and 4.98 both round to level -50, so a
    // higher order is drawn later even if it is slightly farther. Full ties keep the order they
    // were added in, thanks to the stable sort.
    auto drawnBefore = [](const Item& a, const Item& b) {
        if (a.level != b.level) return a.level < b.level;
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;
    };
    WorldQuadRanges ranges;
    for (std::vector<Item>* items : {&mFlat, &mFacing}) {
        std::stable_sort(items->begin(), items->end(), drawnBefore);
        // Slices are copied whole, so the glyphs of a label stay together in their own order.
        for (const Item& it : *items)
            rOut.insert(rOut.end(), mScratch.begin() + static_cast<std::ptrdiff_t>(it.first),
                        mScratch.begin() + static_cast<std::ptrdiff_t>(it.first + it.count));
        // Shadows are added once, after the flat items and before the facing ones. ranges.flat
        // must be read at that moment, while rOut holds nothing else.
        if (items != &mFlat) continue;
        // Shadows fall on the rugs and pads, under whatever stands up.
        ranges.flat = rOut.size();
        for (const ShadowInstance& sh : MergeShadows(rList.shadows, mShadows)) {
            QuadInstance q;
            q.Shape(QuadShape::Shadow);
            // The small lift keeps the shadow out of the plane of a surface at its own height. The
            // axes are half extents, so the quad is a square two radii wide.
            q.center = sh.center + engine::Vec3(0, 0.012f, 0);
            q.axisX = {sh.radius, 0, 0};
            q.axisY = {0, 0, sh.radius};
            q.color = {0.24f, 0.14f, 0.18f, 0.5f * sh.strength};
            rOut.push_back(q);
        }
        ranges.shadows = rOut.size() - ranges.flat;
    }
    return ranges;
}

void WorldQuads::AddSprite(const Placed<engine::SpriteRenderer>& rSprite, const WorldView& rView,
                           GlyphAtlas& rAtlas, std::vector<QuadInstance>& rOut) {
    const engine::SpriteRenderer& s = *rSprite.component;
    const engine::Mat4& m = rSprite.world;
    engine::Vec3 halfX, halfY;
    if (s.billboard) {
        // A billboard takes only its size from the node, from the length of the x axis, and
        // ignores the node's rotation and any different scale on the other axes.
        const float scale = glm::length(engine::Vec3(m[0]));
        halfX = rView.right * (s.size.x * 0.5f * scale);
        halfY = rView.up * (s.size.y * 0.5f * scale);
    } else {  // flat on the node's x–z plane, its top toward the node's forward
        halfX = engine::Vec3(m[0]) * (s.size.x * 0.5f);
        halfY = engine::Vec3(m[2]) * (s.size.y * 0.5f);
    }
    const engine::Vec3 center(m[3]);
    const engine::Vec4 color = ToVec4(s.color);
    if (color.w <= 0) return;
    // A fill within a thousandth of full counts as full, so rounding does not leave a sliver cut
    // off. When both fill flags are set, radial wins over horizontal.
    const bool filled = s.fill < 0.999f;
    const QuadFill along = s.horizontalFill ? QuadFill::Horizontal : QuadFill::Vertical;
    const QuadFill method = filled ? (s.radialFill ? QuadFill::Radial : along) : QuadFill::None;

    if (s.shape == engine::SpriteShape::Icon) {
        const char32_t cp = engine::IconCodepoint(s.icon);
        if (!cp) return;
        TextStyle style;
        style.color = color;
        const size_t first = rOut.size();
        AppendIcon(rOut, rAtlas, cp, center, halfX, halfY, style);
        // The fill is set afterwards on just the quads AppendIcon added, from first onward; quads
        // of earlier sprites in the same list must stay untouched.
        for (size_t i = first; i < rOut.size(); ++i) rOut[i].Fill(method, std::max(0.0f, s.fill));
        return;
    }
    QuadInstance q;
    q.center = center;
    q.axisX = halfX;
    q.axisY = halfY;
    q.color = color;
    switch (s.shape) {
        case engine::SpriteShape::Circle:
            q.Shape(QuadShape::Ellipse);
            break;
        case engine::SpriteShape::Ring:
            q.Shape(QuadShape::Ring);
            q.param = 0.22f;
            break;
        case engine::SpriteShape::RoundedQuad:
            q.Shape(QuadShape::RoundedRect);
            // The corner radius is 22% of the shorter full side, in world units: half axes of 1.0
            // and 0.5 give 0.22 * 0.5 * 2 = 0.22 on a side of 1.0.
            q.param = 0.22f * std::min(glm::length(halfX), glm::length(halfY)) * 2.0f;
            break;
        default:
            q.Shape(QuadShape::Rect);
            break;
    }
    q.Fill(method, std::max(0.0f, s.fill));
    rOut.push_back(q);
}

void WorldQuads::AddLabel(const Placed<engine::TextLabel>& rLabel, const WorldView& rView, GlyphAtlas& rAtlas,
                          std::vector<QuadInstance>& rOut) {
    const engine::TextLabel& l = *rLabel.component;
    const engine::Mat4& m = rLabel.world;
    engine::FontFace& face = engine::UiFont(true);
    const engine::FontMetrics& fm = face.Metrics();
    // The font's metrics are in ems, so this makes one line as tall as the label's size: size 0.6
    // with a line height of 1.2 gives an em of 0.5. The lower bound avoids dividing by zero.
    const float em = l.size / std::max(fm.lineHeight, 0.1f);
    engine::Vec3 right, up;
    if (l.billboard) {
        const float scale = glm::length(engine::Vec3(m[0]));
        right = rView.right * (em * scale);
        up = rView.up * (em * scale);
    } else {
        right = engine::Vec3(m[0]) * em;
        up = engine::Vec3(m[2]) * em;
    }
    const std::u32string text = engine::DecodeUtf8(l.text);
    std::vector<std::u32string_view> lines;
    size_t start = 0;
    // The loop runs one step past the end to close the last line. For "ab\ncd" it cuts at 2 and at
    // 5, giving two lines of two characters; an empty text gives one empty line. The lines are
    // views into text, which must outlive them.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == U'\n') {
            lines.emplace_back(text.data() + start, i - start);
            start = i + 1;
        }
    }
    // The block of lines is centred on the node.
    const float blockHeight = fm.lineHeight * static_cast<float>(lines.size());
    // Half the spare line gap goes above the letters, and the descender is negative. With line
    // height 1.4, ascender 0.9 and descender -0.3, one line gets 0.7 - 0.1 - 0.9 = -0.3, so its
    // letters span from 0.6 down to -0.6 around the node.
    const float firstBaseline =
        blockHeight * 0.5f - (fm.lineHeight - (fm.ascender - fm.descender)) * 0.5f - fm.ascender;
    const TextStyle style = LabelStyle(ToVec4(l.color));
    const engine::Vec3 center(m[3]);
    for (size_t i = 0; i < lines.size(); ++i) {
        const float width = TextLineWidth(face, lines[i]);
        const float baseline = firstBaseline - fm.lineHeight * static_cast<float>(i);
        // Each line is centred by its own width, and later baselines step down by one line height.
        const engine::Vec3 origin = center - right * (width * 0.5f) + up * baseline;
        AppendTextLine(rOut, rAtlas, face, FontId::Bold, lines[i], origin, right, up, style);
    }
}

void WorldQuads::AddParticles(const Placed<engine::ParticleEffect>& rFx, const WorldView& rView, double rTime,
                              GlyphAtlas& rAtlas, std::vector<QuadInstance>& rOut) {
    const engine::ParticleEffect& fx = *rFx.component;
    // The lower bound keeps the division for u below from meeting a zero duration.
    const float life = std::max(0.05f, fx.duration);
    const float elapsed = static_cast<float>(rTime - fx.StartTime());
    if (elapsed < 0) return;
    const engine::Vec3 origin(rFx.world[3]);
    // The address tells apart effects started at the same moment, and the start time gives the
    // same effect a new pattern when it restarts. Both must hold still while it plays, or the
    // particles would jump.
    const uint32_t seed = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&fx) >> 4) ^
                          static_cast<uint32_t>(fx.StartTime() * 1000.0);
    const char32_t icon = fx.icon.empty() ? 0 : engine::IconCodepoint(fx.icon);
    const engine::Vec4 base = ToVec4(fx.color);

    // A burst emits every particle at once; a loop `count` a second, each living `duration`.
    int firstK = 0, lastK = std::max(0, fx.count - 1);
    if (fx.loop) {
        const float rate = std::max(1, fx.count);
        // Starts at the first particle still alive. With count 10, duration 2 and 5 seconds
        // elapsed, that is floor(3 * 10) + 1 = 31, born at 3.1, up to 50, born now. The cap below
        // keeps the newest 201 at most, however long the effect has run.
        firstK = std::max(0, static_cast<int>(std::floor((elapsed - life) * rate)) + 1);
        lastK = static_cast<int>(std::floor(elapsed * rate));
        firstK = std::max(firstK, lastK - 200);
    }
    // The tiny nudge gives a node scaled to zero a usable axis, where normalizing a zero vector
    // would give NaN. Normalizing also drops the node's scale, so the radius is in world units.
    const engine::Vec3 axisX = glm::normalize(engine::Vec3(rFx.world[0]) + engine::Vec3(1e-6f, 0, 0));
    const engine::Vec3 axisY = glm::normalize(engine::Vec3(rFx.world[1]) + engine::Vec3(0, 1e-6f, 0));
    const size_t paletteSize = fx.palette.size();
    for (int k = firstK; k <= lastK; ++k) {
        const float born = fx.loop ? static_cast<float>(k) / std::max(1, fx.count) : 0.0f;
        const float t = elapsed - born;
        // This ends a burst too: once its life is over, every particle is skipped.
        if (t < 0 || t >= life) continue;
        const float u = t / life;
        const uint32_t uk = static_cast<uint32_t>(k);
        engine::Vec3 p;
        float size = 0;
        float alpha = 1;
        if (fx.shape == engine::ParticleShape::Arc) {
            // Particle k sits at its place on the half circle, shown once the sweep reaches it.
            const float along = fx.count > 1 ? static_cast<float>(k) / static_cast<float>(fx.count - 1) : 0.5f;
            // The sweep runs ahead of the effect's life: the last particle, with along = 1,
            // appears once u passes 1 / 2.2, about 0.45, and is full size at about 0.57. That
            // leaves time to see the whole arc before the fade from 0.7 on.
            const float reveal = std::clamp(u * 2.2f - along, 0.0f, 1.0f) * 4.0f;
            if (reveal <= 0) continue;
            // The sweep starts at the negative x side, at angle pi, and ends at angle 0. A single
            // particle has along = 0.5 and sits at the top.
            const float angle = kPi * (1.0f - along);
            const float wobble = 0.04f * fx.radius * (Hash(seed, uk, 2) - 0.5f);
            p = origin + (axisX * std::cos(angle) + axisY * std::sin(angle)) * (fx.radius + wobble);
            size = fx.particleSize * std::min(1.0f, reveal) * (0.9f + 0.2f * Hash(seed, uk, 3));
            alpha = u < 0.7f ? 1.0f : 1.0f - (u - 0.7f) / 0.3f;
        } else {
            const float a = Hash(seed, uk, 1) * 2 * kPi;
            engine::Vec3 dir;
            float speed = fx.speed * (0.55f + 0.6f * Hash(seed, uk, 3));
            if (fx.shape == engine::ParticleShape::Sphere) {
                const float h = 2.0f * Hash(seed, uk, 2) - 1.0f;  // even over the sphere
                const float ring = std::sqrt(std::max(0.0f, 1.0f - h * h));
                // The height is folded to between 0.35 and 1, so every shard flies upward, none
                // into the floor. That changes the vector's length, hence the normalize after it.
                dir = engine::Vec3(std::cos(a) * ring, 0.35f + 0.65f * std::abs(h), std::sin(a) * ring);
                dir = glm::normalize(dir);
                // The position is speed * t, so the outward pace goes as 1 - 0.9u: it falls to a
                // tenth at the end of life but never turns back.
                speed *= 1.0f - 0.45f * u;  // air slows the shards
            } else {
                // Against an upward part of 1, a loop's 0.25 leans about 14 degrees from the
                // vertical, and a burst leans up to 45.
                const float spread = fx.loop ? 0.25f : 0.55f + 0.45f * Hash(seed, uk, 2);
                dir = glm::normalize(engine::Vec3(std::cos(a) * spread, 1.0f, std::sin(a) * spread));
                if (fx.loop) speed *= 0.5f;
            }
            const float gravity = fx.loop ? 0.0f : 5.5f;
            p = origin + dir * speed * t - engine::Vec3(0, 0.5f * gravity * t * t, 0);
            // Looping particles swell and shrink and have zero alpha at both ends of life, so
            // their coming and going does not show. Burst particles start full and end at half
            // size, faded out.
            size = fx.particleSize * (fx.loop ? (0.7f + 0.5f * std::sin(kPi * u)) : (1.0f - 0.5f * u));
            alpha = fx.loop ? std::sin(kPi * u) : 1.0f - u * u;
        }
        // The palette goes by the particle's number, so a particle keeps its colour for life. The
        // shade varies it by up to 12% either way, and the clamp stops bright colours from passing
        // 1.
        engine::Vec4 color = paletteSize ? ToVec4(fx.palette[uk % paletteSize]) : base;
        color.w *= alpha;
        const float shade = 0.88f + 0.24f * Hash(seed, uk, 4);
        color = engine::Vec4(glm::min(engine::Vec3(color) * shade, engine::Vec3(1.0f)), color.w);
        if (icon) {
            TextStyle style;
            style.color = color;
            style.outline = {1, 1, 1, 0.8f * color.w};
            style.outlinePixels = 4.0f;
            AppendIcon(rOut, rAtlas, icon, p, rView.right * size, rView.up * size, style);
        } else {
            QuadInstance q;
            q.Shape(QuadShape::SoftDot);
            q.center = p;
            q.axisX = rView.right * size;
            q.axisY = rView.up * size;
            q.color = color;
            rOut.push_back(q);
        }
    }
}

namespace {

void AddSegment(engine::Vec3 rA, engine::Vec3 rB, float rWidth, engine::Vec4 rColor, const WorldView& rView,
                std::vector<QuadInstance>& rOut) {
    const engine::Vec3 d = rB - rA;
    const float length = glm::length(d);
    // Points that coincide have no direction, and the length is divided by below.
    if (length < 1e-5f) return;
    // The cross product lies across the segment and at right angles to the view, so the strip
    // shows its full width to the camera. For a segment running straight along the view it is zero
    // and could not be normalized, so the view's right stands in.
    engine::Vec3 across = glm::cross(d, rView.forward);
    if (glm::length(across) < 1e-6f) across = rView.right;
    QuadInstance q;
    q.Shape(QuadShape::Rect);
    // The centre stays at the midpoint while each end is pushed out by half the width: a segment
    // of length 2 and width 0.1 gets a half axis of 1.05.
    q.center = (rA + rB) * 0.5f;
    // A little longer than the segment, so that the joints of a polyline close.
    q.axisX = d * (0.5f + 0.5f * rWidth / length);
    q.axisY = glm::normalize(across) * (rWidth * 0.5f);
    q.color = rColor;
    rOut.push_back(q);
}

}  // namespace

void WorldQuads::AddLines(const SceneDrawList& rList, const WorldView& rView, std::vector<QuadInstance>& rOut) {
    for (const auto& l : rList.lines) {
        const engine::LineRenderer& lr = *l.component;
        const size_t n = lr.positions.size();
        for (size_t i = 0; i + 1 < n; ++i) {
            // Width is constant within a segment and steps between them. Four points make three
            // segments with u = 0, 0.5 and 1, so the last one has exactly endWidth; a lone segment
            // uses startWidth. Testing i + 1 < n also copes with an empty list, where n - 1 would
            // wrap round.
            const float u = n > 2 ? static_cast<float>(i) / static_cast<float>(n - 2) : 0.0f;
            const float width = lr.startWidth + (lr.endWidth - lr.startWidth) * u;
            AddSegment(lr.positions[i], lr.positions[i + 1], width, ToVec4(lr.color), rView, rOut);
        }
    }
    for (const auto& [placed, color] : rList.meshes) {
        const engine::MeshFilter& mf = *placed.component;
        const engine::Mat4& world = placed.world;  // clang 14 captures no structured binding
        auto at = [&](int rIndex) { return engine::Vec3(world * engine::Vec4(mf.vertices[rIndex], 1.0f)); };
        const int count = static_cast<int>(mf.vertices.size());
        // Meshes here are drawn as the outlines of their triangles. Leftover indices that do not
        // make a full triple are ignored, and a triangle with an index outside the vertices is
        // skipped, since at() does not check.
        for (size_t t = 0; t + 2 < mf.triangles.size(); t += 3) {
            const int a = mf.triangles[t], b = mf.triangles[t + 1], c = mf.triangles[t + 2];
            if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
            AddSegment(at(a), at(b), 0.08f, ToVec4(color), rView, rOut);
            AddSegment(at(b), at(c), 0.08f, ToVec4(color), rView, rOut);
            AddSegment(at(c), at(a), 0.08f, ToVec4(color), rView, rOut);
        }
    }
    if (engine::DebugDraw::Visible())
        for (const engine::DebugLine& d : engine::DebugDraw::Lines())
            AddSegment(d.a, d.b, 0.06f, ToVec4(d.color), rView, rOut);
}

void WorldQuads::AddZzz(const ZzzInstance& rZzz, const WorldView& rView, double rTime, GlyphAtlas& rAtlas,
                        std::vector<QuadInstance>& rOut) {
    engine::FontFace& face = engine::UiFont(true);
    for (int k = 0; k < 3; ++k) {
        // The three letters run through the same cycle of 1 / 0.45, about 2.2 seconds, a third
        // apart: at time 0 with seed 0 they are at 0, 0.33 and 0.67. The seed shifts the phase, so
        // sleepers with different seeds are out of step.
        const float u = std::fmod(static_cast<float>(rTime) * 0.45f + rZzz.seed + k / 3.0f, 1.0f);
        const float size = 0.28f + 0.26f * u;
        const engine::Vec3 p = rZzz.anchor + rView.right * (0.12f + 0.32f * u + 0.06f * std::sin(u * 9.0f)) +
                               engine::Vec3(0, 0.75f * u, 0);
        TextStyle style;
        // The alpha is zero at both ends of the cycle, which hides the jump from the top back to
        // the anchor when u wraps.
        style.color = {0.98f, 0.98f, 1.0f, rZzz.strength * std::sin(kPi * u)};
        style.outline = {0.25f, 0.30f, 0.62f, style.color.w};
        style.outlinePixels = 5.0f;
        const char32_t z[] = {U'z'};
        AppendTextLine(rOut, rAtlas, face, FontId::Bold, std::u32string_view(z, 1), p, rView.right * size,
                       rView.up * size, style);
    }
}

}  // namespace platform
