#include "engine/ui/canvas.h"

#include <algorithm>

#include <cmath>

#include "engine/app/runtime.h"

namespace engine {

namespace {

const Canvas* ParentCanvas(const Canvas& rCanvas) {
    const Node* parent = rCanvas.GetNode()->Parent();
    return parent ? parent->GetComponentInParent<Canvas>() : nullptr;
}

}  // namespace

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
    if (rScreenSize.x <= 0 || rScreenSize.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1.0f;
    const float wide = rScreenSize.x / referenceResolution.x, high = rScreenSize.y / referenceResolution.y;
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(wide, high);
    if (screenMatchMode == ScreenMatchMode::Shrink) return std::max(wide, high);
    float logWidth = std::log2(rScreenSize.x / referenceResolution.x);
    float logHeight = std::log2(rScreenSize.y / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
}

ENGINE_COMPONENT(Canvas);
ENGINE_COMPONENT(CanvasScaler);

}  // namespace engine
