#pragma once
/// Layout groups place their active children's RectTransforms (anchors top-left, position
/// and size); children keep their own size unless the group controls it. Layout runs when
/// the group is enabled, every LateUpdate, before each frame's UI events, and on ApplyLayout.
///   HorizontalLayoutGroup  children left to right, `spacing` apart, inside `padding`
///   GridLayoutGroup        cells of cellSize, row by row from the top-left, spacing apart;
///                          constraintCount columns (0: as many as fit the width)
/// padding is [left, right, top, bottom]; childAlignment places the whole block in the
/// rectangle less its padding.
/// A group lays out again only when something it reads has changed since it last placed its
/// children: its own rectangle and settings, or a child's anchors, pivot, size or position
/// (set by anyone), or which children are active. Otherwise ApplyLayout leaves them be.
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class LayoutGroup : public Component {
public:
    Vec4 padding{0, 0, 0, 0};
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// Places the children now, unless nothing the layout reads has changed since the last time.
    void ApplyLayout();
    /// Times the children were placed (not counting the calls that found nothing changed).
    int LayoutCount() const { return mLayouts; }
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { ApplyLayout(); }

    float PaddingLeft() const { return padding.x; }
    float PaddingRight() const { return padding.y; }
    float PaddingTop() const { return padding.z; }
    float PaddingBottom() const { return padding.w; }

    static void DeclareFields(FieldList<LayoutGroup>& f) {
        f.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
    }

protected:
    /// The active children with a RectTransform, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    /// Puts rChild at rTopLeft (x right, y down from the group's top-left) with rSize.
    static void Place(RectTransform& rChild, Vec2 rTopLeft, Vec2 rSize);
    /// The group's own size as the layout reads it (0 by 0 without a RectTransform).
    Vec2 OwnSize(const UiSpace& rSpace) const;
    /// Places rChildren (not empty) in the group's space rSpace.
    virtual void Lay(const std::vector<RectTransform*>& rChildren, const UiSpace& rSpace) = 0;
    /// The settings of the kind of group, appended to rOut (part of what the layout reads).
    virtual void AppendSettings(std::vector<float>& rOut) const = 0;

private:
    /// Everything the layout reads and writes, as it stands now.
    void Describe(const std::vector<RectTransform*>& rChildren, const UiSpace& rSpace, std::vector<float>& rOut,
                  std::vector<const void*>& rWho) const;

    std::vector<float> mLastValues;  // as the children were left by the last placing
    std::vector<const void*> mLastChildren;
    bool mPlaced = false;
    int mLayouts = 0;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    /// Stretch each child to the height inside the padding.
    bool controlChildHeight = false;

    /// Width the children take with spacing and padding.
    float PreferredWidth() const;

    static void DeclareFields(FieldList<HorizontalLayoutGroup>& f) {
        f.Inherit<LayoutGroup>()
            .Field("spacing", &HorizontalLayoutGroup::spacing)
            .Field("controlChildHeight", &HorizontalLayoutGroup::controlChildHeight);
    }

protected:
    void Lay(const std::vector<RectTransform*>& rChildren, const UiSpace& rSpace) override;
    void AppendSettings(std::vector<float>& rOut) const override;
};

class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    /// Columns; 0 fits as many as the width allows.
    int constraintCount = 0;

    /// The columns used for the current width.
    int ColumnCount() const;

    static void DeclareFields(FieldList<GridLayoutGroup>& f) {
        f.Inherit<LayoutGroup>()
            .Field("cellSize", &GridLayoutGroup::cellSize)
            .Field("spacing", &GridLayoutGroup::spacing)
            .Field("constraintCount", &GridLayoutGroup::constraintCount);
    }

protected:
    void Lay(const std::vector<RectTransform*>& rChildren, const UiSpace& rSpace) override;
    void AppendSettings(std::vector<float>& rOut) const override;

private:
    int ColumnsFor(float rWidth) const;
};

/// Applies every active layout group of the world, parents before children (the enabled
/// groups are listed as they enable: the scene's other nodes are not walked).
void ApplyLayouts(World& rWorld);

}  // namespace engine
