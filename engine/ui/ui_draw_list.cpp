#include "engine/ui/ui_draw_list.h"

#include <algorithm>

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
    std::stable_sort(out.begin(), out.end(), [](const UiDrawItem& a, const UiDrawItem& b) {
        return a.sortingOrder < b.sortingOrder;
    });
    return out;
}

std::vector<Graphic*> RaycastAll(World& rWorld, Vec2 rScreen) {
    std::vector<Graphic*> hits;
    auto list = CollectUiDrawList(rWorld);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (!it->graphic->raycastTarget || it->screenRect.Empty() || !it->screenRect.Contains(rScreen))
            continue;
        if (it->clipped && !it->clip.Contains(rScreen)) continue;
        hits.push_back(it->graphic);
    }
    return hits;
}

Graphic* RaycastTop(World& rWorld, Vec2 rScreen) {
    auto hits = RaycastAll(rWorld, rScreen);
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace engine
