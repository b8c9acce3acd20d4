/*
 * Arranges the children of a node in a row or a grid by rewriting their RectTransforms.
 * ApplyLayout collects the children, records the inputs with Describe, and calls the subclass's
 * Lay only when that record differs from the last one. Lay works in distances from the top-left
 * corner with y down, and Place converts them to anchored positions. Enabled groups register in
 * one shared list, from which ApplyLayouts picks those of a world and lays them out from the top
 * of the tree down.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/world.h"

namespace engine {

// Children come in hierarchy order, which is also the layout order. Inactive ones take up no
// space, and neither do those awaiting destruction.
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

// Pins both anchors to the parent's top-left corner, so sizeDelta is the plain size. The position
// refers to the pivot and y points up: top-left (10, 20), size (100, 40) and a centred pivot give
// (60, -40).
void LayoutGroup::Place(RectTransform& rChild, Vec2 rTopLeft, Vec2 rSize) {
    rChild.anchorMin = rChild.anchorMax = {0, 1};
    rChild.sizeDelta = rSize;
    rChild.anchoredPosition = {rTopLeft.x + rChild.pivot.x * rSize.x,
                               -(rTopLeft.y + (1 - rChild.pivot.y) * rSize.y)};
}

Vec2 LayoutGroup::OwnSize(const UiSpace& rSpace) const {
    return GetComponent<RectTransform>() ? rSpace.local.Size() : Vec2(0, 0);
}

// Flattens what the layout depends on into lists that can be compared. A setting that Lay reads
// must be added here or in AppendSettings, or changing it will not cause a new layout. rWho keeps
// the order of the children, so swapping two siblings counts as a change.
void LayoutGroup::Describe(const std::vector<RectTransform*>& rChildren, const UiSpace& rSpace,
                           std::vector<float>& rOut, std::vector<const void*>& rWho) const {
    rOut.clear();
    rWho.clear();
    const Vec2 own = OwnSize(rSpace);
    const Vec2 area = rSpace.local.Size();  // the children's sizes come from it
    rOut.insert(rOut.end(), {rSpace.inCanvas ? 1.0f : 0.0f, own.x, own.y, area.x, area.y, padding.x, padding.y,
                             padding.z, padding.w, static_cast<float>(childAlignment)});
    AppendSettings(rOut);
    for (const RectTransform* c : rChildren) {
        rWho.push_back(c);
        rOut.insert(rOut.end(), {c->anchorMin.x, c->anchorMin.y, c->anchorMax.x, c->anchorMax.y, c->pivot.x,
                                 c->pivot.y, c->sizeDelta.x, c->sizeDelta.y, c->anchoredPosition.x,
                                 c->anchoredPosition.y});
    }
}

void LayoutGroup::ApplyLayout() {
    const auto children = LayoutChildren();
    if (children.empty()) return;
    // The group's space once: each child's comes from it (not from a walk up to the canvas).
    const UiSpace space = ComputeUiSpace(GetNode());
    std::vector<float> values;
    std::vector<const void*> who;
    Describe(children, space, values, who);
    if (mPlaced && values == mLastValues && who == mLastChildren) return;
    Lay(children, space);
    ++mLayouts;
    // Recorded again after Lay, because Place has just changed the children's values. Keeping the
    // earlier record would make the next call see a difference and lay out again.
    Describe(children, space, mLastValues, mLastChildren);
    mPlaced = true;
}

void HorizontalLayoutGroup::AppendSettings(std::vector<float>& rOut) const {
    rOut.insert(rOut.end(), {spacing, controlChildHeight ? 1.0f : 0.0f});
}

void HorizontalLayoutGroup::Lay(const std::vector<RectTransform*>& rChildren, const UiSpace& rSpace) {
    const Vec2 size = OwnSize(rSpace);
    const float innerWidth = size.x - PaddingLeft() - PaddingRight();
    const float innerHeight = size.y - PaddingTop() - PaddingBottom();
    std::vector<Vec2> sizes;
    // All sizes are read before the first Place, since the starting x depends on their total.
    for (auto* c : rChildren) sizes.push_back(ComputeChildUiSpace(rSpace, c->GetNode()).local.Size());
    // ApplyLayout returns early without children, so size() - 1 cannot wrap here.
    float total = spacing * static_cast<float>(rChildren.size() - 1);
    for (auto& s : sizes) total += s.x;
    const Vec2 f = AnchorFraction(childAlignment);
    // Shares out the free width by alignment: three children of 80 with spacing 10 take 260 of
    // 300, so a centred row starts 20 after the left padding.
    float x = PaddingLeft() + (innerWidth - total) * f.x;
    for (size_t i = 0; i < rChildren.size(); ++i) {
        Vec2 s = sizes[i];
        if (controlChildHeight) s.y = innerHeight;
        // AnchorFraction counts up from the bottom while y here runs down from the top, hence 1 -
        // f.y.
        float y = PaddingTop() + (innerHeight - s.y) * (1 - f.y);
        Place(*rChildren[i], {x, y}, s);
        x += s.x + spacing;
    }
}

float HorizontalLayoutGroup::PreferredWidth() const {
    auto children = LayoutChildren();
    float total = PaddingLeft() + PaddingRight();
    for (auto* c : children) total += c->Size().x;
    // Guarded because size() - 1 would wrap around for an empty list.
    if (!children.empty()) total += spacing * static_cast<float>(children.size() - 1);
    return total;
}

int GridLayoutGroup::ColumnsFor(float rWidth) const {
    if (constraintCount > 0) return constraintCount;
    float inner = rWidth - PaddingLeft() - PaddingRight();
    float per = cellSize.x + spacing.x;
    if (per <= 0) return 1;
    // n columns need n cells and n - 1 gaps, so one gap is added to the width before dividing:
    // inner 320, cell 100 and spacing 10 give 330 / 110 = 3. The small term keeps rounding from
    // turning an exact fit into one column fewer.
    return std::max(1, static_cast<int>(std::floor((inner + spacing.x) / per + 1e-4f)));
}

// Can exceed the columns Lay uses, since Lay also limits them to the number of children.
int GridLayoutGroup::ColumnCount() const {
    const auto* rt = GetComponent<RectTransform>();
    return ColumnsFor(rt ? rt->Size().x : 0);
}

void GridLayoutGroup::AppendSettings(std::vector<float>& rOut) const {
    rOut.insert(rOut.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y, static_cast<float>(constraintCount)});
}

void GridLayoutGroup::Lay(const std::vector<RectTransform*>& rChildren, const UiSpace& rSpace) {
    const Vec2 size = OwnSize(rSpace);
    const int n = static_cast<int>(rChildren.size());
    // Limited to n so that a short single row is aligned by the cells it fills, not by empty
    // columns.
    const int columns = std::min(ColumnsFor(size.x), n);
    // Rounds up: 7 children in 3 columns need 3 rows.
    const int rows = (n + columns - 1) / columns;
    const Vec2 block{columns * cellSize.x + (columns - 1) * spacing.x,
                     rows * cellSize.y + (rows - 1) * spacing.y};
    const Vec2 inner{size.x - PaddingLeft() - PaddingRight(), size.y - PaddingTop() - PaddingBottom()};
    const Vec2 f = AnchorFraction(childAlignment);
    const Vec2 start{PaddingLeft() + (inner.x - block.x) * f.x,
                     PaddingTop() + (inner.y - block.y) * (1 - f.y)};
    for (int i = 0; i < n; ++i) {
        // Fills row by row: with 3 columns, child 4 goes to column 1 of row 1, counting from 0.
        Vec2 cell(static_cast<float>(i % columns), static_cast<float>(i / columns));
        Place(*rChildren[i], start + cell * (cellSize + spacing), cellSize);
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

// Lays out at once, so the children are in place before the next ApplyLayouts.
void LayoutGroup::OnEnable() {
    EnabledGroups().push_back(this);
    ApplyLayout();
}

void LayoutGroup::OnDisable() {
    // The list holds raw pointers, so a group has to leave it before it is destroyed.
    std::erase(EnabledGroups(), this);
}

// The list spans all worlds, so groups are filtered by world first. The stable sort keeps groups
// of equal depth in the order they were enabled.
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
