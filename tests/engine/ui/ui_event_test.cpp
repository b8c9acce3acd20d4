// The event system: hit order, the raycast targets kept while the tree keeps its shape, taps,
// drags and their threshold, and the controls built on them.
#include <functional>
#include <string>
#include <vector>

#include "ui_test_support.h"

namespace {

using engine::Vec2;

/// Hears every pointer event and writes down its kind.
class EventProbe : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
public:
    // In order of arrival, since the tests compare the whole sequence and not just which events
    // came.
    std::vector<std::string> events;
    void OnPointerDown(const engine::PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(const engine::PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(const engine::PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(const engine::PointerEventData& e) override {
        events.push_back("begin");
        // Kept so that a test can tell the point of the press from the point where the drag
        // threshold was crossed.
        beginPress = e.pressPosition;
    }
    void OnDrag(const engine::PointerEventData&) override { events.push_back("drag"); }
    void OnEndDrag(const engine::PointerEventData&) override { events.push_back("end"); }
    // A point that no press in these tests uses, so a begin event that was not received cannot
    // look like a correct one.
    Vec2 beginPress{-1, -1};
};

// Adds nothing to UiTest; it gives these tests a suite name of their own.
class UiEventTest : public UiTest {};

// Two full-screen panels, "Low" first in the hierarchy, each with an image "Hit".
std::string TwoPanels(int rLowOrder, int rHighOrder, const char* rHighImageExtra = "") {
    // Each panel is a canvas with its own sorting order, so the order between the panels can be
    // set apart from their place in the hierarchy. The extra text is inserted straight after the
    // image's type and so has to begin with a comma.
    auto panel = [](const char* name, int order, const char* extra) {
        return std::string(R"({"name": ")") + name +
               R"(", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                 "sizeDelta": [0, 0]}, {"type": "Canvas", "sortingOrder": )" +
               std::to_string(order) + R"(}], "children": [{"name": "Hit", "components": [
                 {"type": "RectTransform", "sizeDelta": [400, 400]}, {"type": "Image")" +
               extra + "}]}]}";
    };
    // The order in the array is the order in the hierarchy, which decides between panels of equal
    // sorting order: High comes later and lies on top.
    return "[" + panel("Low", rLowOrder, "") + "," + panel("High", rHighOrder, rHighImageExtra) + "]";
}

// Both images cover the centre of the screen, so the answer depends on the sorting order, then on
// the hierarchy, and on whether High's image can be hit at all.
TEST_F(UiEventTest, RaycastPicksTheTopMostTargetBySortOrderThenHierarchy) {
    struct Case {
        const char* name;
        int lowOrder, highOrder;
        const char* highExtra;
        const char* expected;
    };
    const Case cases[] = {
        {"later sibling on top", 0, 0, "", "High"},
        {"sort order beats hierarchy", 5, 0, "", "Low"},
        {"higher order on top", 0, 3, "", "High"},
        {"not a raycast target", 0, 0, R"(, "raycastTarget": false)", "Low"},
        {"disabled image", 0, 0, R"(, "enabled": false)", "Low"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        World().UnloadScene();
        BuildCanvas(TwoPanels(c.lowOrder, c.highOrder, c.highExtra));
        engine::Graphic* top = engine::RaycastTop(World(), {540, 960});
        ASSERT_NE(top, nullptr);
        // Both images are named Hit, so the parent panel's name tells them apart.
        EXPECT_EQ(top->GetNode()->Parent()->Name(), c.expected);
        // The cases with extra text take High's image out of the raycast, which leaves one hit; in
        // the others both images are under the point.
        EXPECT_EQ(engine::RaycastAll(World(), {540, 960}).size(), std::string(c.highExtra).empty() ? 2u : 1u);
        EXPECT_EQ(engine::RaycastTop(World(), {10, 10}), nullptr);  // outside both images
    }
    // The draw list agrees: the top-most hit is drawn last.
    World().UnloadScene();
    // Low is first in the hierarchy but has the higher order, so a list built from the hierarchy
    // alone would end with High.
    BuildCanvas(TwoPanels(5, 0));
    auto list = engine::CollectUiDrawList(World());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.back().graphic->GetNode()->Path(), "Canvas/Low/Hit");
}

// The image is 1000 wide and spans x 40 to 1040, but its 200 wide mask lets through only 440 to
// 640. The centre is a hit, while x 900 lies on the image and still misses.
TEST_F(UiEventTest, MasksAndZeroScaleKeepThePointerOut) {
    BuildCanvas(R"([{"name": "Mask", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]},
                     {"type": "RectMask2D"}], "children": [{"name": "Wide", "components": [
                       {"type": "RectTransform", "sizeDelta": [1000, 100]}, {"type": "Image"}]}]}])");
    EXPECT_NE(engine::RaycastTop(World(), {540, 960}), nullptr);
    EXPECT_EQ(engine::RaycastTop(World(), {900, 960}), nullptr);  // inside the image, outside the mask
    auto list = engine::CollectUiDrawList(World());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].clipped);
    ExpectRectNear(list[0].clip, {{440, 860}, {640, 1060}});

    World().FindPath("Canvas/Mask")->SetLocalScale({0, 0, 1});  // a panel popping in from nothing
    // The panel shrinks towards the very point being tested, so a collapsed rectangle must count
    // as no hit even at its own position.
    EXPECT_EQ(engine::RaycastTop(World(), {540, 960}), nullptr);
}

// The list of raycast targets is cached. Rectangles and the raycastTarget flag are looked at on
// each raycast, so changing them needs no rebuild, while changes to what is active, enabled,
// present or sorted must cause one.
TEST_F(UiEventTest, TheRaycastTargetsAreKeptUntilTheTreeChangesAndFollowWhatMoves) {
    BuildCanvas(TwoPanels(0, 0));
    auto topName = [&](Vec2 p) {
        engine::Graphic* top = engine::RaycastTop(World(), p);
        return top ? top->GetNode()->Parent()->Name() : std::string("none");
    };
    ASSERT_EQ(topName({540, 960}), "High");
    // Read after the first raycast, which may have built the list. The checks compare against this
    // count instead of assuming it starts at zero.
    const int builds = engine::RaycastListBuilds();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(topName({540, 960}), "High");
    EXPECT_EQ(topName({10, 10}), "none");
    EXPECT_EQ(engine::RaycastListBuilds(), builds) << "an unchanged tree is not walked again";

    // Moving and switching a target's flag change no shape: the list stays, the test follows.
    auto* high = World().FindPath("Canvas/High/Hit");
    high->GetComponent<engine::RectTransform>()->anchoredPosition = {400, 0};  // to x 740..1140
    EXPECT_EQ(topName({540, 960}), "Low");
    EXPECT_EQ(topName({800, 960}), "High");
    // Puts the image back so that the flag alone is responsible for the next result.
    high->GetComponent<engine::RectTransform>()->anchoredPosition = {0, 0};
    high->GetComponent<engine::Image>()->raycastTarget = false;
    EXPECT_EQ(topName({540, 960}), "Low");
    high->GetComponent<engine::Image>()->raycastTarget = true;
    EXPECT_EQ(engine::RaycastListBuilds(), builds);

    struct Case {
        const char* what;
        std::function<void()> change;
        const char* top;
    };
    // Shared by the two cases that add and destroy the panel, so it has to outlive the first of
    // them.
    engine::Node* added = nullptr;
    // The cases run on one tree, each starting from what the one before it left, so their order
    // matters. Low gets order 2 and beats High at 0, the added panel has 9 and beats Low, and
    // destroying it brings Low back on top.
    const Case cases[] = {
        {"the top panel hidden", [&] { World().FindPath("Canvas/High")->SetActive(false); }, "Low"},
        {"and shown again", [&] { World().FindPath("Canvas/High")->SetActive(true); }, "High"},
        {"its image disabled", [&] { high->GetComponent<engine::Image>()->SetEnabled(false); }, "Low"},
        {"and enabled", [&] { high->GetComponent<engine::Image>()->SetEnabled(true); }, "High"},
        {"the low panel sorted on top", [&] { World().FindPath("Canvas/Low")->GetComponent<engine::Canvas>()->sortingOrder = 2; }, "Low"},
        {"a new panel added over both",
         [&] {
             added = Build(R"({"name": "Added", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                 "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Canvas", "sortingOrder": 9}],
                 "children": [{"name": "Hit", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]},
                 {"type": "Image"}]}]})", World().FindPath("Canvas"));
         },
         "Added"},
        {"and destroyed", [&] { World().DestroyImmediate(added); }, "Low"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken before the change and compared after the raycast, so a rebuild counts whether it
        // happens at once or waits for the next raycast. More than one rebuild per change fails as
        // well.
        const int before = engine::RaycastListBuilds();
        c.change();
        EXPECT_EQ(topName({540, 960}), c.top);
        EXPECT_EQ(engine::RaycastListBuilds(), before + 1);
    }
}

// Within the threshold a press and release on the target is a click. Once a drag has begun there
// is no click, even if the pointer comes back to where it started, and up arrives before end.
TEST_F(UiEventTest, PointerSequencesGiveDownUpClickAndDragEvents) {
    // The probe sits on the parent of the image it hears through.
    struct Case {
        const char* name;
        std::vector<Vec2> moves;  // pointer positions while held, from the press at the centre
        Vec2 release;
        std::vector<std::string> expected;
        // In pixels. Only the case that must not start a drag raises it: its release 400 px away
        // is below 1000, so there is no drag, and being off the 300 px target it gives no click
        // either.
        float threshold = 10;
    };
    const Vec2 c(540, 960);
    // In the long drag the move by 5 px stays silent, 15 px gives begin and the first drag, and 40
    // px the second drag; releasing at the same point adds none. In the drag out and back, the
    // return to the centre on release gives the second drag.
    const Case cases[] = {
        {"tap", {}, c, {"down", "up", "click"}},
        {"small wobble still clicks",
         {c + Vec2(6, 0), c + Vec2(0, 6)},
         c + Vec2(3, 3),
         {"down", "up", "click"}},
        {"released outside, drag threshold out of reach", {}, c + Vec2(400, 0), {"down", "up"}, 1000},
        {"drag past the threshold",
         {c + Vec2(5, 0), c + Vec2(15, 0), c + Vec2(40, 0)},
         c + Vec2(40, 0),
         {"down", "begin", "drag", "drag", "up", "end"}},
        {"dragged away and back: no click",
         {c + Vec2(0, 30)},
         c,
         {"down", "begin", "drag", "drag", "up", "end"}},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        World().UnloadScene();
        BuildCanvas(R"([{"name": "Target", "components": [{"type": "RectTransform", "sizeDelta": [300, 300]}],
                         "children": [{"name": "Face", "components": [
                           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                           {"type": "Image"}]}]}])");
        auto* probe = World().FindPath("Canvas/Target")->AddComponent<EventProbe>();
        // Set for each case because the event system belongs to the runtime and outlives the
        // unloaded scene, so an earlier case's threshold would carry over.
        rt.GetEventSystem().dragThreshold = k.threshold;
        PressAt(c);
        EXPECT_TRUE(rt.GetEventSystem().PressStartedOverUi());
        for (Vec2 m : k.moves) MoveTo(m);
        ReleaseAt(k.release);
        EXPECT_EQ(probe->events, k.expected);
        // The sequences with a drag have six entries and the others at most three. The begin event
        // must report the press at the centre, although it is sent only after the pointer has
        // moved past the threshold.
        if (k.expected.size() > 3) {
            EXPECT_EQ(probe->beginPress, c);
        }
    }
}

// The button shrinks to 0.92 while held and goes back to its former scale on release, unless other
// code has changed the scale in the meantime.
TEST_F(UiEventTest, ButtonClicksGiveFeedbackAndRespectInteractable) {
    BuildCanvas(R"([{"name": "Play", "components": [{"type": "RectTransform", "sizeDelta": [300, 120]},
                     {"type": "Image", "shape": "RoundedRect"}, {"type": "Button"}],
                     "children": [{"name": "Label", "components": [{"type": "RectTransform"},
                       {"type": "Text", "text": "Play"}]}]}])");
    auto* button = World().FindPath("Canvas/Play")->GetComponent<engine::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    const Vec2 c(540, 960);

    PressAt(c);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_NEAR(button->GetNode()->LocalScale().x, 0.92f, 1e-5f);
    EXPECT_TRUE(engine::IsPointerOverUi());
    ReleaseAt(c);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(button->GetNode()->LocalScale().x, 1.0f, 1e-5f);

    // A scale taken over while held (a pop tween) is kept on release.
    PressAt(c);
    // Stands in for that other code. The button must notice that the scale is no longer the one it
    // set and leave 1.2 alone instead of restoring 1.
    button->GetNode()->SetLocalScale({1.2f, 1.2f, 1});
    ReleaseAt(c);
    EXPECT_NEAR(button->GetNode()->LocalScale().x, 1.2f, 1e-5f);
    EXPECT_EQ(clicks, 2);

    // Stops the clicks but leaves the image a raycast target, so a tap on the disabled button does
    // not pass through to whatever is behind the UI.
    button->interactable = false;
    TapAt(c);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(engine::IsPointerOverUi());  // it still blocks the pointer

    MoveTo({10, 10});
    EXPECT_FALSE(engine::IsPointerOverUi());
}

// The toggle shows its state by switching the node named in graphic on and off. The mark has to
// follow each change of state, while the callback is skipped for a call that changes nothing and
// for the silent setter.
TEST_F(UiEventTest, ToggleFlipsOnTapAndShowsItsMark) {
    BuildCanvas(R"([{"name": "Sound", "components": [{"type": "RectTransform", "sizeDelta": [120, 120]},
                     {"type": "Image"}, {"type": "Toggle", "graphic": "Mark"}],
                     "children": [{"name": "Mark", "components": [{"type": "RectTransform"}, {"type": "Image",
                       "shape": "Icon", "icon": "check", "raycastTarget": false}]}]},
                    {"name": "Vibrate", "components": [{"type": "Toggle", "isOn": false, "graphic": "Mark"}],
                     "children": [{"name": "Mark", "components": [{"type": "RectTransform"}]}]}])");
    EXPECT_FALSE(
        World().FindPath("Canvas/Vibrate/Mark")->ActiveSelf());  // authored off: the mark starts hidden
    auto* toggle = World().FindPath("Canvas/Sound")->GetComponent<engine::Toggle>();
    engine::Node* mark = World().FindPath("Canvas/Sound/Mark");
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool v) { seen.push_back(v); });
    // The scene text gives no isOn for this toggle, so this also pins the default to on. The first
    // tap below depends on it.
    ASSERT_TRUE(toggle->IsOn());

    TapAt({540, 960});
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(mark->ActiveSelf());
    toggle->SetIsOn(false);  // no change, no callback
    // Changes the state without telling the listener, but the mark must still appear.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(mark->ActiveSelf());
    TapAt({540, 960});
    // Both entries come from the two taps, each turning the toggle off; the silent switch back on
    // in between leaves no trace here.
    EXPECT_EQ(seen, (std::vector<bool>{false, false}));
}

// The fill is stretched by its right anchor, which holds the value's share of the range: 12
// between 10 and 20 is 0.2.
TEST_F(UiEventTest, SliderClampsRoundsAndFollowsThePointer) {
    BuildCanvas(R"([{"name": "Volume", "components": [{"type": "RectTransform", "sizeDelta": [400, 40]},
                     {"type": "Image"}, {"type": "Slider", "minValue": 10, "maxValue": 20, "value": 12,
                      "fillRect": "Fill"}],
                     "children": [{"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                       "anchorMax": [1, 1], "sizeDelta": [0, 0]}]}]}])");
    auto* slider = World().FindPath("Canvas/Volume")->GetComponent<engine::Slider>();
    auto* fill = World().FindPath("Canvas/Volume/Fill")->GetComponent<engine::RectTransform>();
    std::vector<float> seen;
    // Added after the scene is built, so the authored value of 12 is not among the recorded ones.
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    EXPECT_NEAR(fill->anchorMax.x, 0.2f, 1e-5f);

    struct Case {
        float set, expected;
    };
    // 99 and -5 lie outside the range and are clamped to 20 and 10; the callback must receive the
    // clamped values.
    for (auto [set, expected] : {Case{15, 15}, Case{99, 20}, Case{-5, 10}}) {
        slider->SetValue(set);
        EXPECT_NEAR(slider->Value(), expected, 1e-5f);
    }
    // The clamped -5 has already left the slider at 10, so this sets the value it holds.
    slider->SetValue(10);  // unchanged: no callback
    EXPECT_EQ(seen, (std::vector<float>{15, 20, 10}));

    // Pressing three quarters along the bar (340..740 px) and dragging to its end.
    PressAt({640, 960});
    // (640 - 340) / 400 is 0.75, and 10 + 0.75 * 10 gives 17.5. The press alone moves the slider,
    // before any drag.
    EXPECT_NEAR(slider->Value(), 17.5f, 1e-4f);
    EXPECT_NEAR(fill->anchorMax.x, 0.75f, 1e-5f);
    // 60 px past the bar's right end at 740, so the pointer's share has to be clamped to 1 as
    // well.
    MoveTo({800, 960});
    ReleaseAt({800, 960});
    EXPECT_NEAR(slider->Value(), 20.0f, 1e-4f);

    slider->wholeNumbers = true;
    // Rounding goes to the nearest whole number, 13, which a float holds exactly, hence the exact
    // comparison.
    slider->SetValue(13.4f);
    EXPECT_EQ(slider->Value(), 13.0f);
}

}  // namespace
