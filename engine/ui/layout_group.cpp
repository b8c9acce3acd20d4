#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/world.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    const Node* node = GetNode();
    for (size_t i = 0; i < node->ChildCount(); ++i) {
        Node* child = node->GetChild(i);
        if (!child->ActiveSelf() || child->IsDestroyPending()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::Place(RectTransform& rChild, Vec2 rTopLeft, Vec2 rSize) {
    rChild.anchorMin = rChild.anchorMax = {0, 1};
    rChild.sizeDelta = rSize;
    rChild.anchoredPosition = {rTopLeft.x + rChild.pivot.x * rSize.x,
                               -(rTopLeft.y + (1 - rChild.pivot.y) * rSize.y)};
}

void HorizontalLayoutGroup::ApplyLayout() {
    auto children = LayoutChildren();
    if (children.empty()) return;
    const Vec2 size = GetComponent<RectTransform>() ? GetComponent<RectTransform>()->Size() : Vec2(0, 0);
    const float innerWidth = size.x - PaddingLeft() - PaddingRight();
    const float innerHeight = size.y - PaddingTop() - PaddingBottom();
    std::vector<Vec2> sizes;
    for (auto* c : children) sizes.push_back(c->Size());
    float total = spacing * static_cast<float>(children.size() - 1);
    for (auto& s : sizes) total += s.x;
    const Vec2 f = AnchorFraction(childAlignment);
    float x = PaddingLeft() + (innerWidth - total) * f.x;
    for (size_t i = 0; i < children.size(); ++i) {
        Vec2 s = sizes[i];
        if (controlChildHeight) s.y = innerHeight;
        float y = PaddingTop() + (innerHeight - s.y) * (1 - f.y);
        Place(*children[i], {x, y}, s);
        x += s.x + spacing;
    }
}

float HorizontalLayoutGroup::PreferredWidth() const {
    auto children = LayoutChildren();
    float total = PaddingLeft() + PaddingRight();
    for (auto* c : children) total += c->Size().x;
    if (!children.empty()) total += spacing * static_cast<float>(children.size() - 1);
    return total;
}

int GridLayoutGroup::ColumnCount() const {
    if (constraintCount > 0) return constraintCount;
    const auto* rt = GetComponent<RectTransform>();
    float inner = (rt ? rt->Size().x : 0) - PaddingLeft() - PaddingRight();
    float per = cellSize.x + spacing.x;
    if (per <= 0) return 1;
    return std::max(1, static_cast<int>(std::floor((inner + spacing.x) / per + 1e-4f)));
}

void GridLayoutGroup::ApplyLayout() {
    auto children = LayoutChildren();
    if (children.empty()) return;
    const Vec2 size = GetComponent<RectTransform>() ? GetComponent<RectTransform>()->Size() : Vec2(0, 0);
    const int n = static_cast<int>(children.size());
    const int columns = std::min(ColumnCount(), n);
    const int rows = (n + columns - 1) / columns;
    const Vec2 block{columns * cellSize.x + (columns - 1) * spacing.x,
                     rows * cellSize.y + (rows - 1) * spacing.y};
    const Vec2 inner{size.x - PaddingLeft() - PaddingRight(), size.y - PaddingTop() - PaddingBottom()};
    const Vec2 f = AnchorFraction(childAlignment);
    const Vec2 start{PaddingLeft() + (inner.x - block.x) * f.x,
                     PaddingTop() + (inner.y - block.y) * (1 - f.y)};
    for (int i = 0; i < n; ++i) {
        Vec2 cell(static_cast<float>(i % columns), static_cast<float>(i / columns));
        Place(*children[i], start + cell * (cellSize + spacing), cellSize);
    }
}

namespace {

/// Every enabled layout group of every world.
std::vector<LayoutGroup*>& EnabledGroups() {
    static std::vector<LayoutGroup*> groups;
    return groups;
}

int Depth(const Node* rNode) {
    int depth = 0;
    for (; rNode->Parent(); rNode = rNode->Parent()) ++depth;
    return depth;
}

}  // namespace

void LayoutGroup::OnEnable() {
    EnabledGroups().push_back(this);
    ApplyLayout();
}

void LayoutGroup::OnDisable() {
    std::erase(EnabledGroups(), this);
}

void ApplyLayouts(World& rWorld) {
    std::vector<std::pair<int, LayoutGroup*>> groups;
    for (LayoutGroup* g : EnabledGroups())
        if (g->GetNode()->GetWorld() == &rWorld && g->IsActiveAndEnabled()) groups.emplace_back(Depth(g->GetNode()), g);
    // A group's rectangle can come from the group above it.
    std::stable_sort(groups.begin(), groups.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& g : groups) g.second->ApplyLayout();
}

ENGINE_COMPONENT(HorizontalLayoutGroup);
ENGINE_COMPONENT(GridLayoutGroup);

}  // namespace engine
