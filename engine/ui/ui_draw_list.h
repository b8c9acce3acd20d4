#pragma once
/// The order the UI is drawn and hit in: every active, enabled Graphic under a root Canvas,
/// stably sorted by the sorting order of its canvas, hierarchy order within (depth first,
/// later siblings on top). The first item is drawn first; the last is the top-most.
#include <vector>

#include "engine/ui/graphic.h"

namespace engine {

class World;

struct UiDrawItem {
    Graphic* graphic = nullptr;
    Rect screenRect;           // pixels (the graphic's rectangle with every scale applied)
    Rect clip;                 // pixels: the RectMask2D rectangles above it, intersected
    bool clipped = false;      // false: clip is unused
    int sortingOrder = 0;      // of its canvas
    Vec2 pixelsPerUnit{1, 1};  // screen pixels per canvas unit here (corner radii, font sizes)
};

/// Draw order of the whole world's UI (layout groups are applied first).
std::vector<UiDrawItem> CollectUiDrawList(World& rWorld);

/// The raycast targets under rScreen, top-most first (inside their clip, non-empty rectangles).
/// The targets are one list in that order, kept while no tree changes its shape (nodes made,
/// destroyed, moved, (de)activated; components added, enabled, disabled, destroyed) and no
/// canvas its sorting; their rectangles are found for each test.
std::vector<Graphic*> RaycastAll(World& rWorld, Vec2 rScreen);
/// The top-most raycast target under rScreen, or null.
Graphic* RaycastTop(World& rWorld, Vec2 rScreen);
/// Times the list of raycast targets was made afresh (for tests).
int RaycastListBuilds();

}  // namespace engine
