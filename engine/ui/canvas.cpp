/*
 * Enabled canvases register in one static list, which RootCanvases filters by world and sorts into
 * hierarchy order. Nested canvases look upward through their parents: the root supplies the
 * scaler, while the nearest canvas with overrideSorting, or else the root, supplies the sorting
 * order. Results are worked out on each call, so reparenting needs no notification.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/app/runtime.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

const Canvas* ParentCanvas(const Canvas& rCanvas) {
    // The search starts at the parent node, so a canvas cannot find itself and make the upward
    // walks endless.
    const Node* parent = rCanvas.GetNode()->Parent();
    return parent ? parent->GetComponentInParent<Canvas>() : nullptr;
}

/// Every enabled canvas of every world (a handful).
std::vector<const Canvas*>& EnabledCanvases() {
    static std::vector<const Canvas*> canvases;
    return canvases;
}

/// Sibling indices from the world's root down to rNode: compares as hierarchy order.
std::vector<int> HierarchyKey(const World& rWorld, const Node* rNode) {
    // Vectors compare element by element, so {0, 2} sorts before its child {0, 2, 1}, and both
    // before {1}.
    std::vector<int> key;
    for (; rNode->Parent(); rNode = rNode->Parent()) key.push_back(rNode->SiblingIndex());
    const auto& roots = rWorld.Roots();
    for (size_t i = 0; i < roots.size(); ++i)
        if (roots[i].get() == rNode) key.push_back(static_cast<int>(i));
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

void Canvas::OnEnable() {
    EnabledCanvases().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(EnabledCanvases(), this);
}

std::vector<const Canvas*> Canvas::RootCanvases(const World& rWorld) {
    std::vector<std::pair<std::vector<int>, const Canvas*>> found;
    for (const Canvas* c : EnabledCanvases())
        if (c->GetNode()->GetWorld() == &rWorld && c->GetNode()->ActiveInHierarchy() && c->IsRootCanvas())
            found.emplace_back(HierarchyKey(rWorld, c->GetNode()), c);
    std::sort(found.begin(), found.end());
    std::vector<const Canvas*> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
}

bool Canvas::IsRootCanvas() const {
    return ParentCanvas(*this) == nullptr;
}

const Canvas* Canvas::RootCanvas() const {
    const Canvas* c = this;
    while (const Canvas* up = ParentCanvas(*c)) c = up;
    return c;
}

int Canvas::EffectiveSortingOrder() const {
    const Canvas* c = this;
    while (!c->overrideSorting) {
        const Canvas* up = ParentCanvas(*c);
        if (!up) break;
        c = up;
    }
    return c->sortingOrder;
}

float Canvas::ScaleFactor() const {
    const CanvasScaler* scaler = RootCanvas()->GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFactorFor(ScreenSize()) : 1.0f;
}

Vec2 Canvas::ScreenSize() {
    if (!Runtime::Exists()) return {1080, 1920};
    return Runtime::Get().GetInput().ScreenSize();
}

float CanvasScaler::ScaleFactorFor(Vec2 rScreenSize) const {
    // Non-positive sizes would break the divisions and logarithms below, so they give a neutral
    // scale.
    if (rScreenSize.x <= 0 || rScreenSize.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1.0f;
    const float wide = rScreenSize.x / referenceResolution.x, high = rScreenSize.y / referenceResolution.y;
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(wide, high);
    if (screenMatchMode == ScreenMatchMode::Shrink) return std::max(wide, high);
    // Blending logarithms treats doubling and halving as equal and opposite: ratios 2 and 0.5 at a
    // match of 0.5 give 1, where a plain average would give 1.25.
    float logWidth = std::log2(rScreenSize.x / referenceResolution.x);
    float logHeight = std::log2(rScreenSize.y / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
}

ENGINE_COMPONENT(Canvas);
ENGINE_COMPONENT(CanvasScaler);

}  // namespace engine
