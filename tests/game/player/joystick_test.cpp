// The gaming panel's joystick: placed at the touch, knob clamped to the ring, back on release.
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "game/player/joystick.h"
#include "test_support.h"

namespace {

// Feeds hand-made pointer events straight to a JoystickComponent and reads the outcome from the
// rect transforms and the input vector. The constructor builds a container, a ring and a knob
// under a canvas, then runs one frame so the stick has its rest position before a touch moves it.
// A press moves the container, a drag sets knob and input from the offset to that press, and a
// release resets all three.
class JoystickTest : public GameTest {
protected:
    JoystickTest() {
        // No canvas scaler: canvas units are screen pixels, as the cases are written.
        root = Build(R"({"name": "Stick", "components": [
            {"type": "Canvas"},
            {"type": "JoystickComponent", "container": "Container", "background": "Container/Ring",
             "handle": "Container/Ring/Knob", "handleLimit": 1}],
          "children": [{"name": "Container", "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [500, 300], "sizeDelta": [200, 200]}],
            "children": [{"name": "Ring", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}],
              "children": [{"name": "Knob", "components": [{"type": "RectTransform", "sizeDelta": [60, 60]}]}]}]}]})");
        Frame(0.001f);  // start: the container's rest position
        stick = root->GetComponent<JoystickComponent>();
    }
    engine::Vec2 At(const char* rPath) { return root->Find(rPath)->GetComponent<engine::RectTransform>()->anchoredPosition; }
    engine::PointerEventData At(engine::Vec2 rScreen) {
        engine::PointerEventData e;
        e.position = rScreen;
        return e;
    }
    engine::Node* root = nullptr;
    JoystickComponent* stick = nullptr;
};

// The drag is counted from the press point, not from the case before, so the cases don't add up.
struct DragCase {
    engine::Vec2 drag;
    engine::Vec2 input;
    engine::Vec2 knob;
};

TEST_F(JoystickTest, TouchPlacesTheStickAndTheKnobFollowsClampedToTheRing) {
    const engine::Vec2 down{100, 700};
    stick->OnPointerDown(At(down));
    EXPECT_EQ(At("Container"), down);
    // The ring's half width of 100 sets the scale: a drag of (50, 0) is input 0.5, while (300,
    // 400) is 500 long, so it is cut to the direction (0.6, 0.8) and the knob stops at (60, 80).
    for (const DragCase& c : {DragCase{{50, 0}, {0.5f, 0}, {50, 0}}, DragCase{{300, 400}, {0.6f, 0.8f}, {60, 80}},
                              DragCase{{0, 0}, {0, 0}, {0, 0}}, DragCase{{0, -100}, {0, -1}, {0, -100}}}) {
        stick->OnDrag(At(down + c.drag));
        EXPECT_NEAR(stick->InputVector().x, c.input.x, 1e-5) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(stick->InputVector().y, c.input.y, 1e-5) << c.drag.x << "," << c.drag.y;
        EXPECT_EQ(stick->InputVector().z, 0.0f);
        EXPECT_NEAR(At("Container/Ring/Knob").x, c.knob.x, 1e-4);
        EXPECT_NEAR(At("Container/Ring/Knob").y, c.knob.y, 1e-4);
    }
    // Lifting far outside the ring leaves nothing of the last drag behind.
    stick->OnPointerUp(At(down + engine::Vec2(300, 400)));
    EXPECT_EQ(At("Container"), engine::Vec2(500, 300));  // back at rest
    EXPECT_EQ(At("Container/Ring/Knob"), engine::Vec2(0, 0));
    EXPECT_EQ(stick->InputVector(), engine::Vec3(0, 0, 0));
}

}  // namespace
