// Template wiring of a button to a panel module's method: the call on a tap, and the error line
// of every name that does not resolve.
#include "game/screens/ui_button_call.h"
#include "game/screens/view_prize_panel.h"
#include "screens_fixture.h"

namespace {

class UIButtonCallTest : public ScreensTest {
protected:
    /// A prize module on a root whose child "Btn" carries rButtonComponents.
    engine::Node* BuildWired(const std::string& rButtonComponents) {
        return Build(
            R"({"name": "Root", "components": [{"type": "MG_ModuleConnector"}, {"type": "ViewPrizePanel"}],
                         "children": [{"name": "Mid", "children": [{"name": "Btn", "components": [)" +
            rButtonComponents + "]}]}]}");
    }
};

TEST_F(UIButtonCallTest, ATapCallsTheNamedMethodOfTheNearestModuleAbove) {
    BuildHotel();
    Ui()->OpenViewAndCloseOther(UIPanel::PrizePanel, true);
    ASSERT_EQ(Pool(), (std::vector<std::string>{"PrizePanel"}));
    auto* button = PanelChild(UIPanel::PrizePanel, "CollectBtn")->GetComponent<engine::Button>();
    EXPECT_EQ(button->onClick.ListenerCount(), 1u);
    button->Click();  // collect: the prize panel closes itself
    EXPECT_EQ(Pool(), std::vector<std::string>{});
}

TEST_F(UIButtonCallTest, NamesThatDoNotResolveAreReportedAndAddNothing) {
    struct Case {
        const char* components;
        const char* says;
    };
    const Case cases[] = {
        {R"({"type": "Button"}, {"type": "UIButtonCall", "module": "ViewPrizePanel", "method": "Nope"})",
         "no method Nope listed for ViewPrizePanel"},
        {R"({"type": "Button"}, {"type": "UIButtonCall", "module": "ViewBeginPanel", "method": "OnClickStartBtn"})",
         "no module ViewBeginPanel on the node or above it"},
        {R"({"type": "UIButtonCall", "module": "ViewPrizePanel", "method": "OnClickCollectPrizeBtn"})",
         "the node has no Button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        engine::log::ClearTail();
        engine::Node* root = BuildWired(c.components);
        EXPECT_TRUE(LogHas("UIButtonCall on Root/Mid/Btn: " + std::string(c.says)));
        if (auto* button = root->Find("Mid/Btn")->GetComponent<engine::Button>()) {
            EXPECT_EQ(button->onClick.ListenerCount(), 0u);
        }
        rt.GetWorld().DestroyImmediate(root);
    }
}

}  // namespace
