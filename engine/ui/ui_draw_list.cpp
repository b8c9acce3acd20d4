/*
 * Turns the UI node trees into two ordered lists, one for drawing and one for hit tests. Both
 * walks go depth first from the root canvases, carry sorting order and clipping down the tree, and
 * then sort stably so that the two orders agree. The draw list is built anew on every call with
 * its rectangles. The hit list lives in one static cache without rectangles, and ForEachHit
 * measures those per test. Layouts are applied before either path computes a rectangle.
 */
#include "engine/ui/ui_draw_list.h"

#include <algorithm>
#include <deque>

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"

namespace engine {

namespace {

struct Walk {
    std::vector<UiDrawItem>& out;

    void Visit(const Node& rNode, const UiSpace& rParent, int rOrder, Rect rClip, bool rClipped,
               bool rInCanvas) {
        if (!rNode.ActiveInHierarchy()) return;
        if (auto* canvas = rNode.GetComponent<Canvas>()) {
            if (!canvas->Enabled()) return;
            rInCanvas = true;
            rOrder = canvas->EffectiveSortingOrder();
        }
        if (!rInCanvas) {
            for (size_t i = 0; i < rNode.ChildCount(); ++i)
                Visit(*rNode.GetChild(i), {}, 0, {}, false, false);
            return;
        }
        UiSpace space = ComputeChildUiSpace(rParent, &rNode);
        Rect screen = space.ScreenRect();
        if (auto* mask = rNode.GetComponent<RectMask2D>(); mask && mask->Enabled()) {
            // The outermost mask starts the clip and deeper ones narrow it: x ranges 0..100 and
            // 50..150 leave 50..100. This runs before the node's own graphics are added, so a mask
            // clips those too.
            rClip = rClipped ? rClip.Intersect(screen) : screen;
            rClipped = true;
        }
        for (auto& c : rNode.Components())
            if (auto* g = ComponentCast<Graphic>(c.get()); g && g->Enabled() && !g->IsDestroyPending())
                out.push_back(UiDrawItem{g, screen, rClip, rClipped, rOrder, space.scale});
        for (size_t i = 0; i < rNode.ChildCount(); ++i)
            Visit(*rNode.GetChild(i), space, rOrder, rClip, rClipped, true);
    }
};

}  // namespace

std::vector<UiDrawItem> CollectUiDrawList(World& rWorld) {
    ApplyLayouts(rWorld);
    std::vector<UiDrawItem> out;
    Walk walk{out};
    for (const Canvas* canvas : Canvas::RootCanvases(rWorld)) walk.Visit(*canvas->GetNode(), {}, 0, {}, false, false);
    // Stability keeps hierarchy order among equal values: A(0), B(5), C(0) becomes A, C, B.
    std::stable_sort(out.begin(), out.end(), [](const UiDrawItem& a, const UiDrawItem& b) {
        return a.sortingOrder < b.sortingOrder;
    });
    return out;
}

namespace {

/// The graphics that can be hit, top-most first, as the last walk of the UI found them: kept
/// while the trees keep their shape (World::TreeVersion) and the canvases their sorting.
/// Rectangles are not kept: they are found for each test (things move without the tree
/// changing), from the nodes' own RectTransforms, each node's space once per test.
struct RaycastTarget {
    Graphic* graphic;
    std::vector<const Node*> masks;  // the clipping nodes above it (RectMask2D), top-most first
};
// Holds the raw canvas fields as they were at the walk, so a later change to either one can be
// detected by comparison.
struct SortingSeen {
    const Canvas* canvas;
    int sortingOrder;
    bool overrideSorting;
};
struct RaycastCache {
    const World* world = nullptr;
    unsigned long long version = 0;
    std::vector<RaycastTarget> topFirst;
    std::vector<SortingSeen> sortings;
    int builds = 0;
};

// One cache serves all worlds, so alternating between two worlds rebuilds the list on every
// switch.
RaycastCache& TheRaycastCache() {
    static RaycastCache cache;
    return cache;
}

struct TargetWalk {
    std::vector<std::pair<int, RaycastTarget>>& out;  // with its canvas's sorting order
    std::vector<SortingSeen>& sortings;

    // rMasks is one shared stack: a masking node pushes itself before its graphics and children
    // and pops afterwards, and each target copies the stack as it stands.
    void Visit(const Node& rNode, int rOrder, std::vector<const Node*>& rMasks, bool rInCanvas) {
        if (!rNode.ActiveInHierarchy()) return;
        if (auto* canvas = rNode.GetComponent<Canvas>()) {
            if (!canvas->Enabled()) return;
            rInCanvas = true;
            rOrder = canvas->EffectiveSortingOrder();
            sortings.push_back({canvas, canvas->sortingOrder, canvas->overrideSorting});
        }
        if (!rInCanvas) {
            for (size_t i = 0; i < rNode.ChildCount(); ++i) Visit(*rNode.GetChild(i), 0, rMasks, false);
            return;
        }
        const bool mask = [&] {
            auto* m = rNode.GetComponent<RectMask2D>();
            return m && m->Enabled();
        }();
        if (mask) rMasks.push_back(&rNode);
        for (auto& c : rNode.Components())
            if (auto* g = ComponentCast<Graphic>(c.get()); g && g->Enabled() && !g->IsDestroyPending())
                out.push_back({rOrder, RaycastTarget{g, rMasks}});
        for (size_t i = 0; i < rNode.ChildCount(); ++i) Visit(*rNode.GetChild(i), rOrder, rMasks, true);
        if (mask) rMasks.pop_back();
    }
};

bool SortingsHold(const RaycastCache& rCache) {
    for (const SortingSeen& s : rCache.sortings)
        if (s.canvas->sortingOrder != s.sortingOrder || s.canvas->overrideSorting != s.overrideSorting) return false;
    return true;
}

const RaycastCache& RaycastTargets(World& rWorld) {
    RaycastCache& cache = TheRaycastCache();
    // The order of these tests matters: SortingsHold dereferences stored canvas pointers, so it
    // may run only once the world and tree version are known to match.
    if (cache.world == &rWorld && cache.version == World::TreeVersion() && SortingsHold(cache)) return cache;
    std::vector<std::pair<int, RaycastTarget>> found;
    cache.sortings.clear();
    TargetWalk walk{found, cache.sortings};
    std::vector<const Node*> masks;
    for (const Canvas* canvas : Canvas::RootCanvases(rWorld)) walk.Visit(*canvas->GetNode(), 0, masks, false);
    // The draw order (CollectUiDrawList), then top-most first.
    std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    cache.topFirst.clear();
    // Reversing also flips ties: A(0), B(0), C(5) becomes C, B, A, which puts the later sibling B
    // ahead of A.
    for (auto it = found.rbegin(); it != found.rend(); ++it) cache.topFirst.push_back(std::move(it->second));
    cache.world = &rWorld;
    cache.version = World::TreeVersion();
    ++cache.builds;
    return cache;
}

/// Each node's space once per test.
class SpaceMemo {
public:
    // Recurses up to the root and stores ancestors first, so targets sharing parents reuse their
    // spaces. The returned reference stays valid while later calls add entries.
    const UiSpace& Of(const Node* rNode) {
        for (auto& [node, space] : mKnown)
            if (node == rNode) return space;
        UiSpace space = rNode ? ComputeChildUiSpace(rNode->Parent() ? Of(rNode->Parent()) : UiSpace{}, rNode) : UiSpace{};
        mKnown.emplace_back(rNode, space);
        return mKnown.back().second;
    }

private:
    std::deque<std::pair<const Node*, UiSpace>> mKnown;  // stays put as it grows
};

template <class F>
void ForEachHit(World& rWorld, Vec2 rScreen, F&& rHit) {
    ApplyLayouts(rWorld);
    const RaycastCache& cache = RaycastTargets(rWorld);
    SpaceMemo spaces;
    for (const RaycastTarget& t : cache.topFirst) {
        // Read on every test because changing this flag is not among the things that renew the
        // cache.
        if (!t.graphic->raycastTarget) continue;
        const Rect screen = spaces.Of(t.graphic->GetNode()).ScreenRect();
        // Contains includes the edges, so without the Empty test a zero-width rectangle at x = 5
        // would be hit by a point at x = 5.
        if (screen.Empty() || !screen.Contains(rScreen)) continue;
        bool clipped = false;
        // A point inside every mask is inside their intersection, so no combined clip is needed.
        for (const Node* m : t.masks)
            if (!spaces.Of(m).ScreenRect().Contains(rScreen)) clipped = true;
        if (clipped) continue;
        if (!rHit(t.graphic)) return;
    }
}

}  // namespace

int RaycastListBuilds() {
    return TheRaycastCache().builds;
}

std::vector<Graphic*> RaycastAll(World& rWorld, Vec2 rScreen) {
    std::vector<Graphic*> hits;
    ForEachHit(rWorld, rScreen, [&](Graphic* g) {
        hits.push_back(g);
        return true;
    });
    return hits;
}

Graphic* RaycastTop(World& rWorld, Vec2 rScreen) {
    Graphic* top = nullptr;
    // Returning false ends the search at the first hit, leaving lower targets unmeasured.
    ForEachHit(rWorld, rScreen, [&](Graphic* g) {
        top = g;
        return false;
    });
    return top;
}

}  // namespace engine
