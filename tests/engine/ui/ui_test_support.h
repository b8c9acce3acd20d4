#pragma once
// Helpers of the UI tests: a root canvas around some children, and pointer taps through the loop.
#include <string>

#include "engine/ui/ui.h"
#include "test_support.h"

class UiTest : public GameTest {
protected:
    /// Builds the root "Canvas" (scaler at the reference 1080×1920, match 0.5) with rChildren
    /// (a JSON list of nodes) for a screen of rScreen pixels.
    engine::Node* BuildCanvas(const std::string& rChildren, engine::Vec2 rScreen = {1080, 1920}) {
        rt.GetInput().SetScreenSize(rScreen);
        return Build(R"({"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
                         "children": )" +
                     rChildren + "}");
    }
    /// Screen rectangle of the node at rPath under the canvas.
    engine::Rect ScreenRectOf(const std::string& rPath) {
        return engine::ComputeUiSpace(World().FindPath("Canvas/" + rPath)).ScreenRect();
    }
    void PressAt(engine::Vec2 p) {
        rt.GetInput().BeginFrame();
        rt.GetInput().Press(p);
        Frame();
    }
    void MoveTo(engine::Vec2 p) {
        rt.GetInput().BeginFrame();
        rt.GetInput().Move(p);
        Frame();
    }
    void ReleaseAt(engine::Vec2 p) {
        rt.GetInput().BeginFrame();
        rt.GetInput().Release(p);
        Frame();
    }
    void TapAt(engine::Vec2 p) {
        PressAt(p);
        ReleaseAt(p);
    }
};

/// Expects two rectangles to match within a small tolerance.
inline void ExpectRectNear(const engine::Rect& a, const engine::Rect& b, float tol = 0.01f) {
    EXPECT_NEAR(a.min.x, b.min.x, tol);
    EXPECT_NEAR(a.min.y, b.min.y, tol);
    EXPECT_NEAR(a.max.x, b.max.x, tol);
    EXPECT_NEAR(a.max.y, b.max.y, tol);
}
