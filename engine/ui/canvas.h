#pragma once
/// Canvas and CanvasScaler.
///
/// The root UI node is named "Canvas" and carries a Canvas and a CanvasScaler; its rectangle
/// is the whole screen (Input::ScreenSize()) in canvas units. A Canvas lower in the tree is a
/// sub-canvas (a panel): with overrideSorting its `sortingOrder` orders it against the other
/// canvases for drawing and hit-testing; without, it sorts with its parent canvas. Among
/// equal orders hierarchy order decides (later siblings draw on top).
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_types.h"

namespace engine {

class World;

class Canvas : public Component {
public:
    int sortingOrder = 0;
    /// A sub-canvas sorts by its own order (true) or with its parent canvas (false).
    bool overrideSorting = true;

    /// True when no ancestor carries a Canvas.
    bool IsRootCanvas() const;
    /// The canvas at the top of this one's chain (itself when it is a root).
    const Canvas* RootCanvas() const;
    /// The order this canvas sorts by (see overrideSorting).
    int EffectiveSortingOrder() const;
    /// Screen pixels per canvas unit, from the root's CanvasScaler (1 without one).
    float ScaleFactor() const;
    /// Size of the screen in pixels (the runtime's input; the reference resolution without one).
    static Vec2 ScreenSize();
    /// The enabled root canvases of rWorld on active nodes, in hierarchy order: the UI is found
    /// from these without walking the scene's other nodes.
    static std::vector<const Canvas*> RootCanvases(const World& rWorld);

    void OnEnable() override;
    void OnDisable() override;

    static void DeclareFields(FieldList<Canvas>& f) {
        f.Field("sortingOrder", &Canvas::sortingOrder).Field("overrideSorting", &Canvas::overrideSorting);
    }
};

/// How the canvas scales with the screen:
///   Expand              the reference rectangle fits the screen whole (the smaller of the width
///                       and height ratios): on a taller, wider or turned screen the canvas only
///                       grows, so controls laid out for the reference never come closer together
///   MatchWidthOrHeight  the width and height ratios blended logarithmically by matchWidthOrHeight
///                       (0: match width, 1: match height)
///   Shrink              the larger of the two ratios: the canvas never outgrows the reference
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
}  // namespace engine

ENGINE_ENUM_NAMES(engine::ScreenMatchMode, {engine::ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
                  {engine::ScreenMatchMode::Expand, "Expand"}, {engine::ScreenMatchMode::Shrink, "Shrink"});

namespace engine {

/// Scales with the screen size (see ScreenMatchMode).
class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;

    float ScaleFactorFor(Vec2 rScreenSize) const;

    static void DeclareFields(FieldList<CanvasScaler>& f) {
        f.Field("referenceResolution", &CanvasScaler::referenceResolution)
            .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
            .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    }
};

}  // namespace engine
