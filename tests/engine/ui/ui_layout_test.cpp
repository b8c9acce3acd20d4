// Rectangles from anchors, pivot, the canvas scaler and node scale; layout groups, which lay out
// again only when something they read changed; scroll views.
#include <cmath>
#include <functional>

#include "ui_test_support.h"

namespace {

using engine::Rect;
using engine::Vec2;

// Builds small canvases from JSON and compares the rectangles they produce with ones worked out by
// hand. A node's anchors, pivot and size give a rectangle in canvas units, and the canvas scale
// turns it into the pixels that ScreenRectOf returns. On a 1080×1920 screen the scale is 1, so
// units and pixels agree; elsewhere the expected values have to be multiplied by it. Several tests
// change one scene step by step, so their later checks depend on the state left by the earlier
// ones.
class UiLayoutTest : public UiTest {};

// A match of 0 takes the width ratio alone, 1 the height ratio alone, and 0.5 the square root of
// their product. At 1440×1920 the ratios to the reference are 1.3333 and 1, so 0.5 gives about
// 1.1547. A plain average would give 1.1667, which the tolerance rejects.
TEST_F(UiLayoutTest, ScalerBlendsWidthAndHeightRatiosGeometrically) {
    struct Case {
        Vec2 screen;
        float match;
        float expected;
    };
    const Case cases[] = {
        {{1080, 1920}, 0.5f, 1.0f},
        {{540, 960}, 0.5f, 0.5f},
        {{1440, 1920}, 0.5f, std::sqrt(1440.0f / 1080.0f)},
        {{1440, 1920}, 0.0f, 1440.0f / 1080.0f},
        {{1440, 1920}, 1.0f, 1.0f},
    };
    // One scaler serves all the cases, so the factor has to follow matchWidthOrHeight as it stands
    // at the call.
    engine::CanvasScaler scaler;
    for (auto& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.expected, 1e-4f) << c.screen.x << "x" << c.screen.y;
    }
}

// The pivot point lies at the anchor plus anchoredPosition, and the box extends from there. In the
// top right case it is (W − 10, H − 20); a pivot of (1, 1) puts the whole 100 × 50 box to the left
// and below, so the minimum is (W − 110, H − 70).
TEST_F(UiLayoutTest, AnchorsPivotAndSizeGiveTheRectAtTwoScreenSizes) {
    // Expected rectangles in canvas units for a canvas of W × H units.
    struct Case {
        const char* name;
        const char* rect;
        std::function<Rect(float W, float H)> expected;
    };
    // The first case gives only a size, so it also fixes the defaults: anchors and pivot in the
    // middle. Where the anchors are apart, sizeDelta is added to the span between them: −40 makes
    // the width W − 40, and the central pivot takes 20 from each side.
    const Case cases[] = {
        {"Centre", R"("sizeDelta": [200, 100])",
         [](float W, float H) {
             return Rect{{W / 2 - 100, H / 2 - 50}, {W / 2 + 100, H / 2 + 50}};
         }},
        {"TopRightCorner",
         R"("anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-10, -20],
                               "sizeDelta": [100, 50])",
         [](float W, float H) {
             return Rect{{W - 110, H - 70}, {W - 10, H - 20}};
         }},
        {"StretchWithMargins", R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -60])",
         [](float W, float H) {
             return Rect{{20, 30}, {W - 20, H - 30}};
         }},
        {"BottomBar",
         R"("anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 15],
                          "sizeDelta": [0, 120])",
         [](float W, float H) {
             return Rect{{0, 15}, {W, 135}};
         }},
    };
    // The second screen has another aspect ratio: ratios 0.6667 and 0.8333 give a scale of about
    // 0.7454 and a canvas of roughly 966 × 2147 units, so a rectangle tied to the reference size
    // would fail.
    for (Vec2 screen : {Vec2(1080, 1920), Vec2(720, 1600)}) {
        for (auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(int(screen.x)));
            // Each pass builds another node called Canvas, so the previous one has to go before
            // paths are looked up again.
            World().UnloadScene();
            BuildCanvas(std::string(R"([{"name": "Box", "components": [{"type": "RectTransform", )") +
                            c.rect + "}]}]",
                        screen);
            float s = engine::CanvasScaler().ScaleFactorFor(screen);
            // The formulas work in canvas units: the screen is divided by the scale first, and the
            // result multiplied by it to compare pixels.
            Rect e = c.expected(screen.x / s, screen.y / s);
            ExpectRectNear(ScreenRectOf("Box"), Rect{e.min * s, e.max * s}, 0.05f);
        }
    }
}

// The panel spans 200 units each way from the screen centre c, so its top right corner is c +
// (200, 200), where Corner's own pivot sits.
TEST_F(UiLayoutTest, ChildrenFollowTheParentRectAndItsScaleAboutThePivot) {
    BuildCanvas(R"([{"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]}],
                     "children": [
                       {"name": "Corner", "components": [{"type": "RectTransform", "anchorMin": [1, 1],
                         "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [100, 50]}]},
                       {"name": "Plain", "children": [
                         {"name": "Inner", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                           "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [10, 10]}]}]}]}])");
    const Vec2 c(540, 960);
    ExpectRectNear(ScreenRectOf("Panel/Corner"), {c + Vec2(100, 150), c + Vec2(200, 200)});
    // A node without a RectTransform passes the parent's rectangle through.
    ExpectRectNear(ScreenRectOf("Panel/Plain/Inner"), {c - Vec2(200, 200), c - Vec2(190, 190)});

    // Scaling about the panel's central pivot halves every offset from c: Corner's minimum goes
    // from c + (100, 150) to c + (50, 75), and its maximum from 200 to 100 on both axes.
    World().FindPath("Canvas/Panel")->SetLocalScale({0.5f, 0.5f, 1});
    ExpectRectNear(ScreenRectOf("Panel"), {c - Vec2(100, 100), c + Vec2(100, 100)});
    ExpectRectNear(ScreenRectOf("Panel/Corner"), {c + Vec2(50, 75), c + Vec2(100, 100)});

    auto* corner = World().FindPath("Canvas/Panel/Corner")->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(corner->Size().x, 100, 1e-4f);  // scale does not change the size in canvas units
    // The call takes the wanted final size in canvas units, whatever the parent's scale of 0.5
    // makes of it on screen.
    corner->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, 300);
    EXPECT_NEAR(corner->Size().x, 300, 1e-4f);
}

// The inactive child between A and B must take neither width nor spacing. Even at zero width, a
// second gap of 30 would move B from x = 150 to 180.
TEST_F(UiLayoutTest, HorizontalGroupPlacesChildrenWithPaddingSpacingAndAlignment) {
    BuildCanvas(R"([{"name": "Row", "components": [
                       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                        "sizeDelta": [1000, 300]},
                       {"type": "HorizontalLayoutGroup", "padding": [20, 0, 10, 0], "spacing": 30,
                        "childAlignment": "MiddleLeft"}],
                     "children": [
                       {"name": "A", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}]},
                       {"name": "Hidden", "active": false, "components": [{"type": "RectTransform"}]},
                       {"name": "B", "components": [{"type": "RectTransform", "sizeDelta": [200, 50]}]}]}])");
    Frame();
    // Inner area: x 20..1000, y 0..290 (top padding 10); each child centred vertically in it.
    ExpectRectNear(ScreenRectOf("Row/A"), {{20, 95}, {120, 195}});
    // The inner area's middle is y = 145, so B, 50 high, spans 120 to 170. Its left edge is 20 +
    // 100 + 30 = 150.
    ExpectRectNear(ScreenRectOf("Row/B"), {{150, 120}, {350, 170}});
    auto* row = World().FindPath("Canvas/Row")->GetComponent<engine::HorizontalLayoutGroup>();
    // The preferred width comes from the padding, the visible children and one gap, 350 here, and
    // not from the row's own 1000 units.
    EXPECT_NEAR(row->PreferredWidth(), 20 + 100 + 30 + 200, 1e-4f);
}

// The cells give no size of their own, so the 200 × 150 checked below has to come from the group.
TEST_F(UiLayoutTest, GridFillsRowsFromTheTopLeft) {
    std::string cells;
    for (int i = 0; i < 7; ++i)
        cells += std::string(i ? "," : "") + R"({"name": "C)" + std::to_string(i) +
                 R"(", "components": [{"type": "RectTransform"}]})";
    BuildCanvas(R"([{"name": "Grid", "components": [
                       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                        "sizeDelta": [700, 1000]},
                       {"type": "GridLayoutGroup", "padding": [10, 10, 20, 0], "cellSize": [200, 150],
                        "spacing": [25, 40], "constraintCount": 3}],
                     "children": [)" +
                cells + "]}]");
    struct Case {
        int index, column, row;
    };
    // These cells cover the start and end of the first row, the wrap to the second, and the last
    // row, which holds a single cell.
    for (auto [index, column, row] : {Case{0, 0, 0}, Case{2, 2, 0}, Case{3, 0, 1}, Case{6, 0, 2}}) {
        // A column step is 200 + 25 and a row step 150 + 40. Since y grows upwards, rows are
        // counted down from the top edge: C3 in row 1 has its minimum at (10, 1000 − 20 − 190 −
        // 150) = (10, 640).
        Vec2 min(10 + column * 225.0f, 1000 - 20 - row * 190.0f - 150);
        ExpectRectNear(ScreenRectOf("Grid/C" + std::to_string(index)), {min, min + Vec2(200, 150)});
    }
    auto* grid = World().FindPath("Canvas/Grid")->GetComponent<engine::GridLayoutGroup>();
    grid->constraintCount = 0;  // as many columns as fit 680 units: 3 (3 × 200 + 2 × 25 = 650)
    // No frame runs after either change, so ColumnCount must work from the current fields and not
    // from the last layout.
    EXPECT_EQ(grid->ColumnCount(), 3);
    grid->spacing.x = 50;  // 3 × 200 + 2 × 50 = 700 > 680
    EXPECT_EQ(grid->ColumnCount(), 2);
}

TEST_F(UiLayoutTest, AGroupLaysOutAgainOnlyWhenWhatItReadsHasChanged) {
    BuildCanvas(R"([{"name": "Row", "components": [
                       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                        "sizeDelta": [1000, 300]},
                       {"type": "HorizontalLayoutGroup", "spacing": 10}],
                     "children": [
                       {"name": "A", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}]},
                       {"name": "B", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}]}]},
                    {"name": "Other", "components": [
                       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                        "sizeDelta": [1000, 300]},
                       {"type": "HorizontalLayoutGroup"}],
                     "children": [
                       {"name": "C", "components": [{"type": "RectTransform", "sizeDelta": [50, 50]}]}]}])");
    Frame();
    auto* row = World().FindPath("Canvas/Row")->GetComponent<engine::HorizontalLayoutGroup>();
    auto* other = World().FindPath("Canvas/Other")->GetComponent<engine::HorizontalLayoutGroup>();
    auto* a = World().FindPath("Canvas/Row/A")->GetComponent<engine::RectTransform>();
    auto rect = [&](const char* rName) { return World().FindPath(std::string("Canvas/Row/") + rName)->GetComponent<engine::RectTransform>(); };
    // Counts are compared with a baseline, as the number of layouts needed to build the scene is
    // not what is tested. At least one must have run, or the unchanged counts below would prove
    // nothing.
    const int rowBefore = row->LayoutCount(), otherBefore = other->LayoutCount();
    ASSERT_GE(rowBefore, 1);
    Frame();
    Frame();
    EXPECT_EQ(row->LayoutCount(), rowBefore) << "nothing changed: no layout";
    EXPECT_EQ(other->LayoutCount(), otherBefore);

    struct Case {
        const char* what;
        std::function<void()> change;
        // In x the left edge, in y the width.
        Vec2 bLeftAndWidth;  // B afterwards
    };
    // The changes add up, so the order matters. A at 300 plus the gap of 10 puts B at 310, and
    // moving B by hand must be undone by the next layout. Once A is hidden B starts at 0, and the
    // new spacing then moves nothing but still has to count as a change.
    const Case cases[] = {
        {"a child grows", [&] { a->sizeDelta.x = 300; }, {310, 200}},
        {"a child is moved by hand", [&] { rect("B")->anchoredPosition.x = 900; }, {310, 200}},
        {"a child is hidden", [&] { a->GetNode()->SetActive(false); }, {0, 200}},
        {"the group's spacing", [&] { row->spacing = 40; }, {0, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = row->LayoutCount();
        c.change();
        Frame();
        EXPECT_EQ(row->LayoutCount(), before + 1);
        const Rect b = ScreenRectOf("Row/B");
        EXPECT_NEAR(b.min.x, c.bLeftAndWidth.x, 0.01f);
        EXPECT_NEAR(b.Size().x, c.bLeftAndWidth.y, 0.01f);
        // A second frame shows that the positions the group itself wrote to its children are not
        // taken for a new change.
        Frame();
        EXPECT_EQ(row->LayoutCount(), before + 1) << "laid out once for one change";
    }
    // Catches a change in one group that makes all groups lay out again.
    EXPECT_EQ(other->LayoutCount(), otherBefore) << "the other group saw no change";
}

TEST_F(UiLayoutTest, ScrollRectNormalisedPositionMovesTheContentAcrossTheViewport) {
    // A 600-unit viewport over three 600-unit pages laid out in a row: 1200 units of travel.
    BuildCanvas(R"([{"name": "Scroll", "components": [
                       {"type": "RectTransform", "sizeDelta": [600, 400]}, {"type": "Image"}, {"type": "RectMask2D"},
                       {"type": "ScrollRect", "content": "Content"}],
                     "children": [{"name": "Content", "components": [
                       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                        "sizeDelta": [1800, 0]},
                       {"type": "HorizontalLayoutGroup"}],
                       "children": [
                         {"name": "P0", "components": [{"type": "RectTransform", "sizeDelta": [600, 400]}]},
                         {"name": "P1", "components": [{"type": "RectTransform", "sizeDelta": [600, 400]}]},
                         {"name": "P2", "components": [{"type": "RectTransform", "sizeDelta": [600, 400]}]}]}]}])",
                {540, 960});
    auto* scroll = World().FindPath("Canvas/Scroll")->GetComponent<engine::ScrollRect>();
    Frame();
    const Rect view = ScreenRectOf("Scroll");
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0, 1e-4f);
    for (float p : {0.5f, 1.0f, 0.25f}) {
        scroll->SetHorizontalNormalizedPosition(p);
        EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), p, 1e-4f);
        // The viewport's left edge sits p × 1200 units (half a pixel each at 540 wide) into the content.
        EXPECT_NEAR(view.min.x - ScreenRectOf("Scroll/Content").min.x, p * 1200 * 0.5f, 0.01f);
    }
    // Half the travel is 600 units, exactly one page, so the middle page fills the viewport.
    scroll->SetHorizontalNormalizedPosition(0.5f);
    ExpectRectNear(ScreenRectOf("Scroll/Content/P1"), view);

    // Dragging 150 pixels to the left moves 300 units: a quarter of the travel.
    const Vec2 c = view.Center();
    // The scale is 0.5, so 150 pixels are 300 units, and 0.5 + 300 / 1200 = 0.75. The whole
    // distance from the press has to count: losing one pixel to a drag threshold would shift the
    // result by 0.0017, more than the tolerance.
    PressAt(c);
    MoveTo(c - Vec2(100, 0));
    MoveTo(c - Vec2(150, 0));
    ReleaseAt(c - Vec2(150, 0));
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.75f, 1e-3f);
    // Dragging far to the right stops at the first page.
    PressAt(c);
    // 1000 pixels are 2000 units, while only 0.75 × 1200 = 900 remain to the left end.
    MoveTo(c + Vec2(1000, 0));
    ReleaseAt(c + Vec2(1000, 0));
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.0f, 1e-3f);

    // With inertia a flick glides on after the release, slows down and stops inside the bounds.
    scroll->inertia = true;
    PressAt(c);
    // Separate frames give the drag a speed to measure; the 80 pixels alone account for 160 /
    // 1200, about 0.13.
    for (int i = 1; i <= 4; ++i) MoveTo(c - Vec2(20.0f * i, 0));
    ReleaseAt(c - Vec2(80, 0));
    const float released = scroll->HorizontalNormalizedPosition();
    EXPECT_LT(scroll->Velocity().x, 0.0f);  // moving left: the content's x decreases
    Run(0.25);
    EXPECT_GT(scroll->HorizontalNormalizedPosition(), released + 0.01f);
    Run(8);
    // The comparison is exact, so the slowing has to end at zero and not merely approach it.
    EXPECT_EQ(scroll->Velocity(), Vec2(0, 0));
    EXPECT_LE(scroll->HorizontalNormalizedPosition(), 1.0f + 1e-4f);
}

}  // namespace
