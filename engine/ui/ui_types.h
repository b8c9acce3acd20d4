#pragma once
/// Small value types shared by the UI module: rectangles, the nine-way anchor used for text
/// and layout alignment, and the multicast callback list of buttons, toggles and sliders.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/content/field_codec.h"
#include "engine/core/math.h"

namespace engine {

/// An axis-aligned rectangle; min is the bottom-left corner (y grows upwards).
struct Rect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Rect Intersect(const Rect& o) const {
        return {glm::max(min, o.min), glm::max(glm::max(min, o.min), glm::min(max, o.max))};
    }
    bool operator==(const Rect&) const = default;
};

/// Where content sits inside a rectangle (text alignment, layout child alignment).
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// The anchor as fractions of a rectangle: x 0 left .. 1 right, y 0 bottom .. 1 top.
inline Vec2 AnchorFraction(TextAnchor rAnchor) {
    int i = static_cast<int>(rAnchor);
    return {(i % 3) * 0.5f, 1.0f - (i / 3) * 0.5f};
}

/// A list of listeners called in the order added. Listeners may add or remove listeners
/// while it is being invoked; the change applies from the next invocation.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    /// Adds a listener; the id removes it again.
    int AddListener(Listener rListener) {
        mListeners.emplace_back(++mNextId, std::move(rListener));
        return mNextId;
    }
    void RemoveListener(int rId) {
        std::erase_if(mListeners, [rId](auto& l) { return l.first == rId; });
    }
    void RemoveAllListeners() { mListeners.clear(); }
    size_t ListenerCount() const { return mListeners.size(); }
    void Invoke(Args... rArgs) const {
        auto copy = mListeners;
        for (auto& [id, fn] : copy) fn(rArgs...);
    }

private:
    std::vector<std::pair<int, Listener>> mListeners;
    int mNextId = 0;
};

}  // namespace engine

ENGINE_ENUM_NAMES(
    engine::TextAnchor, {engine::TextAnchor::UpperLeft, "UpperLeft"},
    {engine::TextAnchor::UpperCenter, "UpperCenter"}, {engine::TextAnchor::UpperRight, "UpperRight"},
    {engine::TextAnchor::MiddleLeft, "MiddleLeft"}, {engine::TextAnchor::MiddleCenter, "MiddleCenter"},
    {engine::TextAnchor::MiddleRight, "MiddleRight"}, {engine::TextAnchor::LowerLeft, "LowerLeft"},
    {engine::TextAnchor::LowerCenter, "LowerCenter"}, {engine::TextAnchor::LowerRight, "LowerRight"});
