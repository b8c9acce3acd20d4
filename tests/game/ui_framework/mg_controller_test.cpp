// The view controller: opening single and several instances, sort layers, ahead-of-time
// creation, closing, destroying, configuration changes and the failure lines.
#include <typeinfo>

#include "marigold_test_support.h"

namespace {

using Names = std::vector<std::string>;

// CountLines compares whole lines, so this has to match the controller's text exactly, colour tags
// included.
const std::string kMissingNope =
    "<color=yellow>MG_Controller : 打开view失败，未找到指定table --- Nope</color>";

/// A view kind other than the connector.
class MGT_PlainView : public MG_AbstractView {};

}  // namespace

ENGINE_COMPONENT(MGT_PlainView);

namespace {

class MGControllerTest : public MarigoldTest {
protected:
    // All four panels are on disk before a test builds its controller; a configuration then
    // chooses which of them exist as tables.
    MGControllerTest() {
        for (const char* name : {"A", "B", "C", "D"}) WritePanel(name);
    }
    // The caller owns the controller, and a null configuration is passed on as it is. Tests that
    // need an empty child list of their own give rRoot.
    std::unique_ptr<MG_Controller> Make(std::shared_ptr<MG_IViewConfig> rConfig,
                                        engine::Node* rRoot = nullptr) {
        return MG_Controller::InstantiateViewManager(std::move(rConfig), rRoot ? rRoot : Canvas());
    }
};

TEST_F(MGControllerTest, SingleOpenOfAnOpenViewReopensItInPlaceOnTop) {
    auto config = PanelConfig({"A", "B"});
    auto ctrl = Make(config);
    MG_AbstractView* a = ctrl->OpenView("A");
    ctrl->OpenView("B");
    EXPECT_EQ(ViewOrder(), (Names{"A", "B"}));

    // The same pointer comes back and the configuration is not asked again, so added stays at 1.
    // Only the child order changes, from A, B to B, A.
    EXPECT_EQ(ctrl->OpenView("A", MG_ViewData("n", 7)), a);
    EXPECT_EQ(ViewOrder(), (Names{"B", "A"}));
    EXPECT_EQ(ctrl->GetViewPool().size(), 2u);
    EXPECT_EQ(config->added["A"], 1);
    // A new view runs its first open before it is pooled; a reopen finds it pooled.
    EXPECT_EQ(MgtJournal(), (Names{"Init A", "Open A unpooled", "Init B", "Open B unpooled", "Open A n=7"}));
}

TEST_F(MGControllerTest, NonSingleOpensAddOneShotInstancesAndReuseAKeptOne) {
    auto config = PanelConfig({"A"}, /*rIsOnce=*/false);
    auto ctrl = Make(config);
    MG_AbstractView* first = ctrl->OpenView("A");
    MG_AbstractView* second = ctrl->OpenView("A", false);
    ASSERT_NE(second, first);
    // The configuration asks for kept views, and the first instance of a table follows it; an
    // extra instance is made one-shot regardless.
    EXPECT_FALSE(first->isOnce);
    EXPECT_TRUE(second->isOnce);  // the table already had an instance

    // Closing the one-shot instance tells the configuration at once. Closing the kept one below
    // only hides it, so removed stays at 1.
    second->CloseView();
    EXPECT_EQ(config->removed["A"], 1);
    first->CloseView();
    EXPECT_EQ(config->removed["A"], 1);
    EXPECT_EQ(ctrl->GetViewPool(), (std::vector<MG_AbstractView*>{first}));
    // The second node is still a child here, but it is waiting for destruction and ViewOrder
    // leaves it out.
    EXPECT_EQ(ViewOrder(), (Names{"*A"}));

    // A closed, kept view is reopened by both flag values.
    EXPECT_EQ(ctrl->OpenView("A", false), first);
    first->CloseView();
    EXPECT_EQ(ctrl->OpenView("A", true), first);
    // Two instances were created in all; the last two opens reused the kept one.
    EXPECT_EQ(config->added["A"], 2);
    // Runs the delayed destruction, after which only the kept view's node is left under the
    // canvas.
    Frame();
    EXPECT_EQ(Canvas()->ChildCount(), 1u);
}

TEST_F(MGControllerTest, TableCloseAndDestroyTouchOnlyActiveViews) {
    auto config = PanelConfig({"A", "B"}, /*rIsOnce=*/false);
    auto ctrl = Make(config);
    MG_AbstractView* a = ctrl->OpenView("A");
    a->CloseView();
    // Starts from an empty log, so the zero below speaks for these two calls alone: closing a
    // closed view directly would have logged the line.
    engine::log::ClearTail();
    ctrl->CloseView("A");
    ctrl->DestroyView("A");
    EXPECT_EQ(CountLines("A view is Closed"), 0);
    // DestroyView would have turned the view into a one-shot, so the unchanged flag shows that the
    // hidden view was passed over.
    EXPECT_FALSE(a->isOnce);
    EXPECT_EQ(ctrl->GetViewPool().size(), 1u);

    MG_AbstractView* b = ctrl->OpenView("B");
    ctrl->CloseView("B");  // kept: hidden
    // The view closed last stands below the one closed before it.
    EXPECT_EQ(ViewOrder(), (Names{"*B", "*A"}));
    ctrl->OpenView("B");
    ctrl->DestroyView("B");  // made one-shot, so destroyed
    EXPECT_TRUE(b->isOnce);
    EXPECT_EQ(config->removed["B"], 1);
    EXPECT_FALSE(ctrl->ContainsKeyView("B"));
}

// The new view goes directly above the topmost active view whose layer is not higher than its own.
// With A on 0 and B on 5, a C on 3 has only A to stand on, giving A, C, B; with no such view it
// goes to the bottom. Equal layers count as not higher, so the latest ends on top.
TEST_F(MGControllerTest, SortLayersPlaceAViewAboveTheTopmostActiveViewNotAboveIt) {
    struct Step {
        const char* table;
        // Not used by a step that closes.
        int layer;
        bool close;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Names expected;
    };
    const Case cases[] = {
        {"3 between 0 and 5", {{"A", 0, false}, {"B", 5, false}, {"C", 3, false}}, {"A", "C", "B"}},
        {"0 directly above the first", {{"A", 0, false}, {"B", 5, false}, {"C", 0, false}}, {"A", "C", "B"}},
        {"above all on top", {{"A", 0, false}, {"B", 5, false}, {"C", 7, false}}, {"A", "B", "C"}},
        {"below all at the bottom", {{"A", 3, false}, {"B", 5, false}, {"C", 0, false}}, {"C", "A", "B"}},
        {"equal orders: latest on top", {{"A", 5, false}, {"B", 5, false}, {"C", 5, false}}, {"A", "B", "C"}},
        {"hidden views do not count", {{"A", 9, false}, {"A", 0, true}, {"B", 0, false}}, {"*A", "B"}},
        {"a reopen re-sorts", {{"A", 0, false}, {"B", 5, false}, {"A", 7, false}}, {"B", "A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a root of its own, so views from earlier cases cannot affect the order.
        engine::Node* root = rt.GetWorld().CreateNode(std::string("Root ") + c.name);
        // Kept views are needed for the hidden case: a one-shot A would be left out of the order
        // instead of showing as "*A".
        auto ctrl = Make(PanelConfig({"A", "B", "C"}, /*rIsOnce=*/false), root);
        for (const Step& s : c.steps) {
            if (s.close) {
                ctrl->CloseView(s.table);
            } else {
                ctrl->OpenView(s.table, s.layer);
            }
        }
        EXPECT_EQ(ViewOrder(root), c.expected);
    }
}

TEST_F(MGControllerTest, AViewBeingDestroyedNoLongerCountsForSorting) {
    auto ctrl = Make(PanelConfig({"A", "B"}));
    // No frame runs before B opens, so A's node is still a child with layer 5. If it counted, B on
    // layer 0 would be placed below it and not last.
    ctrl->OpenView("A", 5)->CloseView();  // one-shot: its node goes at the end of the frame
    MG_AbstractView* b = ctrl->OpenView("B", 0);
    EXPECT_EQ(b->GetNode()->SiblingIndex(), static_cast<int>(Canvas()->ChildCount()) - 1);
}

TEST_F(MGControllerTest, CacheTablesAreCreatedClosedAheadAndTheDefaultOpens) {
    auto config = PanelConfig({"A", "B"}, /*rIsOnce=*/false);
    config->cacheTables = {"B", "Nope", "A"};
    config->defaultTable = "A";
    auto ctrl = Make(config);
    // A was created ahead of time, so the default open finds it pooled.
    EXPECT_EQ(MgtJournal(), (Names{"Init B", "Init A", "Open A"}));
    EXPECT_EQ(ViewOrder(), (Names{"*B", "A"}));
    EXPECT_EQ(CountLines(kMissingNope), 0);  // a cache table it lacks is skipped silently

    ctrl->OpenView("B");
    // Still 1, because this open used the view created ahead of time.
    EXPECT_EQ(config->added["B"], 1);
    EXPECT_EQ(config->inits, 1);

    // Caching a single table it lacks says so.
    ctrl->CacheView("Nope");
    EXPECT_EQ(CountLines(kMissingNope), 1);
}

TEST_F(MGControllerTest, ResetConfigClearsTheOldOneAndNullKeepsEverything) {
    auto first = PanelConfig({"A", "B"}, /*rIsOnce=*/false);
    first->cacheTables = {"B"};
    auto ctrl = Make(first);
    ctrl->OpenView("A");

    auto second = PanelConfig({"C"});  // no default: opens nothing
    ctrl->ResetConfig(second);
    EXPECT_EQ(first->disposes, 1);
    // Replacing a configuration disposes it as a whole; it is not told about each view that goes.
    EXPECT_TRUE(first->removed.empty());
    EXPECT_EQ(second->inits, 1);
    // The pool is empty at once, while the nodes stay until the frame has run.
    EXPECT_TRUE(ctrl->GetViewPool().empty());
    Frame();
    EXPECT_EQ(Canvas()->ChildCount(), 0u);
    // A was open when the configuration changed, yet there is no "Close A": clearing destroys
    // views without closing them first.
    EXPECT_EQ(MgtJournal(), (Names{"Init B", "Init A", "Open A unpooled", "Destroy B", "Destroy A"}));

    MG_AbstractView* c = ctrl->OpenView("C");
    // A null configuration is refused with a log line before anything is cleared, so the current
    // configuration and its open view survive.
    ctrl->ResetConfig(nullptr);
    EXPECT_EQ(CountLines("Marigold Init error, Config is Null"), 1);
    EXPECT_EQ(ctrl->GetConfig(), second);
    EXPECT_EQ(second->disposes, 0);
    EXPECT_EQ(ctrl->GetViewPool(), (std::vector<MG_AbstractView*>{c}));
    ctrl->Dispose();
    EXPECT_EQ(second->disposes, 1);
}

TEST_F(MGControllerTest, ClosingAOneShotViewRemovesItOnceAndClosingAgainOnlyLogs) {
    auto config = PanelConfig({"A"});
    auto ctrl = Make(config);
    MG_AbstractView* a = ctrl->OpenView("A");
    a->CloseView();
    // The view's node lives until the frame ends, so the pointer is still usable for this second
    // close. The call only logs: neither the journal nor the removed count changes.
    a->CloseView();
    EXPECT_EQ(config->removed["A"], 1);
    EXPECT_EQ(CountLines("A view is Closed"), 1);
    EXPECT_FALSE(ctrl->ContainsKeyView("A"));
    EXPECT_EQ(MgtJournal().back(), "Close A");  // destroyed at the end of the frame
    Frame();
    EXPECT_EQ(MgtJournal().back(), "Destroy A");
    EXPECT_EQ(Canvas()->ChildCount(), 0u);
}

TEST_F(MGControllerTest, ClearAllDestroysEveryViewWithoutRemovingAny) {
    auto config = PanelConfig({"A", "B"}, /*rIsOnce=*/false);
    auto ctrl = Make(config);
    ctrl->OpenView("A");
    ctrl->OpenView("B");
    ctrl->CloseView("B");
    ctrl->ClearAll();
    EXPECT_TRUE(ctrl->GetViewPool().empty());
    // The destroy handlers run with the frame, so the journal can be counted only after it.
    Frame();
    EXPECT_TRUE(config->removed.empty());
    EXPECT_EQ(Canvas()->ChildCount(), 0u);
    // B was already closed and is destroyed all the same. The two counts are added up, so the
    // order of destruction does not matter.
    EXPECT_EQ(std::count(MgtJournal().begin(), MgtJournal().end(), "Destroy A") +
                  std::count(MgtJournal().begin(), MgtJournal().end(), "Destroy B"),
              2);
}

TEST_F(MGControllerTest, CloseAllViewClosesOpenViewsNewestFirst) {
    auto ctrl = Make(PanelConfig({"A", "B", "C", "D"}, /*rIsOnce=*/false));
    ctrl->OpenView("D");
    ctrl->CloseView("D");  // kept and closed: left alone
    ctrl->OpenView("A");
    // Layer 5 separates the order of opening from the order on screen: the expected C, B, A
    // follows the opening.
    ctrl->OpenView("B", 5);
    ctrl->OpenView("C");
    MgtJournal().clear();
    ctrl->CloseAllView();
    EXPECT_EQ(MgtJournal(), (Names{"Close C", "Close B", "Close A"}));
    // A second close of D would have logged this line.
    EXPECT_EQ(CountLines("D view is Closed"), 0);
}

TEST_F(MGControllerTest, CloseTableViewsClosesEveryViewOfTheTableKeptOnesIncluded) {
    auto config = PanelConfig({"A", "B"}, /*rIsOnce=*/false);
    auto ctrl = Make(config);
    MG_AbstractView* kept = ctrl->OpenView("A");
    ctrl->OpenView("A", false);
    ctrl->OpenView("A", false);
    ctrl->OpenView("B");
    // Closed only after the extra opens, because OpenView("A", false) would otherwise have reused
    // this view instead of adding one.
    kept->CloseView();
    MgtJournal().clear();
    engine::log::ClearTail();

    ctrl->CloseTableViews("A");
    EXPECT_EQ(CountLines("A view is Closed"), 1);  // the kept one, already closed
    EXPECT_EQ(MgtJournal(), (Names{"Close A", "Close A"}));
    // Only the two one-shot instances are removed. Of four pooled views, the kept A and B remain.
    EXPECT_EQ(config->removed["A"], 2);
    EXPECT_EQ(ctrl->GetViewPool().size(), 2u);

    ctrl->CloseTableViews("");  // no table: nothing
    EXPECT_EQ(MgtJournal().size(), 2u);
}

TEST_F(MGControllerTest, MissingAndEmptyTablesOpenNothing) {
    auto ctrl = Make(PanelConfig({"A", "B"}));
    ctrl->OpenView("A");
    EXPECT_EQ(ctrl->OpenView("Nope"), nullptr);
    EXPECT_EQ(CountLines(kMissingNope), 1);

    // The table is checked before the others are closed, so a failed open does not cost the views
    // already there.
    EXPECT_EQ(ctrl->OpenViewAndCloseOther("", true), nullptr);
    EXPECT_TRUE(ctrl->ContainsKeyView("A"));  // nothing was closed

    MG_AbstractView* b = ctrl->OpenViewAndCloseOther("B", true);
    ASSERT_NE(b, nullptr);
    // A is a one-shot view, so closing it also takes it out of the pool.
    EXPECT_FALSE(ctrl->ContainsKeyView("A"));
    EXPECT_EQ(ViewOrder(), (Names{"B"}));
}

TEST_F(MGControllerTest, AControllerWithoutConfigurationOpensNothing) {
    auto ctrl = Make(nullptr);
    EXPECT_EQ(CountLines("Marigold Init error, Config is Null"), 1);
    EXPECT_EQ(ctrl->OpenView("Nope"), nullptr);
    EXPECT_EQ(CountLines(kMissingNope), 1);
    // The explicit vector picks the overload for several tables, which has to cope with having no
    // configuration to ask.
    ctrl->CacheView(std::vector<std::string>{"Nope"});
    EXPECT_TRUE(ctrl->GetViewPool().empty());
}

TEST_F(MGControllerTest, ATableWhoseConfigurationGivesNoTemplateIsReportedMissing) {
    auto config = PanelConfig({"A"});
    config->tables["Ghost"] = {"", true};
    auto ctrl = Make(config);
    // The table is known, so OnAddView runs and returns an info object without a template. The
    // open then fails with the same line as for an unknown table.
    EXPECT_EQ(ctrl->OpenView("Ghost"), nullptr);
    EXPECT_EQ(CountLines("<color=yellow>MG_Controller : 打开view失败，未找到指定table --- Ghost</color>"), 1);
    EXPECT_EQ(config->added["Ghost"], 1);
    EXPECT_EQ(config->removed["Ghost"], 1);  // what OnAddView counted is given back
    EXPECT_TRUE(ctrl->GetViewPool().empty());
}

TEST_F(MGControllerTest, GetViewGivesTheFirstPooledViewOfItsOwnKind) {
    WriteResource("UIPrefabs/Plain", R"({"name": "Plain", "components": [{"type": "MGT_PlainView"}]})");
    auto config = PanelConfig({"A"}, /*rIsOnce=*/false);
    config->tables["Plain"] = {"UIPrefabs/Plain", true};
    auto ctrl = Make(config);
    MG_AbstractView* kept = ctrl->OpenView("A");
    ctrl->OpenView("A", false);
    kept->CloseView();
    ctrl->OpenView("Plain");

    // The kept view was pooled first and is returned even though it is closed and the second
    // instance is open.
    EXPECT_EQ(ctrl->GetView<MG_ModuleConnector>("A"), kept);
    EXPECT_EQ(ctrl->GetViewModule<MGT_Recorder>("A"), kept->GetComponent<MGT_Recorder>());
    // A table with no pooled view gives null; a pooled view of another kind throws std::bad_cast,
    // as the checks below show.
    EXPECT_EQ(ctrl->GetView<MGT_PlainView>("Nope"), nullptr);
    EXPECT_EQ(ctrl->GetViewModule<MGT_Recorder>("Nope"), nullptr);
    EXPECT_NE(ctrl->GetView<MGT_PlainView>("Plain"), nullptr);
    EXPECT_THROW(ctrl->GetView<MGT_PlainView>("A"), std::bad_cast);
    // Modules are looked up through a connector, and the view of "Plain" is not one.
    EXPECT_THROW(ctrl->GetViewModule<MGT_Recorder>("Plain"), std::bad_cast);
}

TEST_F(MGControllerTest, AViewOpensOthersThroughItsController) {
    auto ctrl = Make(PanelConfig({"A", "B", "C"}));
    MG_AbstractView* a = ctrl->OpenView("A");
    // The view asks its controller for B and is then closed itself; being one-shot, it leaves the
    // pool.
    MG_AbstractView* b = a->OpenView("B", /*rIsCloseThis=*/true);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(ctrl->ContainsKeyView("A"));
    // Without the closing flag the calling view stays open.
    EXPECT_NE(b->OpenView("C", MG_ViewData("n", 2)), nullptr);
    EXPECT_TRUE(b->isOpen);
    EXPECT_EQ(MgtJournal().back(), "Open C n=2 unpooled");

    int heard = 0;
    // The handler keeps a reference to heard, so the variable has to outlive every event sent in
    // this test.
    ctrl->EventManager().BindEvent(5, [&](const EventArg& e) { heard += e.GetValue<int>(); });
    b->SendEvent(5, 4);
    EXPECT_EQ(heard, 4);

    // A view without a controller opens nothing.
    auto* loose = rt.GetWorld().CreateNode("Loose")->AddComponent<MGT_PlainView>();
    EXPECT_EQ(loose->OpenView("B"), nullptr);
    loose->SendEvent(5, 1);
    EXPECT_EQ(heard, 4);
}

TEST_F(MGControllerTest, ViewsLeftBehindByTheirControllerStillClose) {
    auto ctrl = Make(PanelConfig({"A"}));
    MG_AbstractView* a = ctrl->OpenView("A");
    // Destroying the controller leaves its views in the scene and clears their link to it, so they
    // do not keep a dangling pointer.
    ctrl.reset();
    EXPECT_EQ(a->GetViewManager(), nullptr);
    a->CloseView();  // one-shot: its node goes even without a controller
    Frame();
    EXPECT_EQ(Canvas()->ChildCount(), 0u);
    EXPECT_EQ(MgtJournal().back(), "Destroy A");
}

TEST_F(MGControllerTest, AViewDestroyedWithItsSceneLeavesThePool) {
    auto config = PanelConfig({"A"});
    auto ctrl = Make(config);
    MG_AbstractView* a = ctrl->OpenView("A");
    // Goes past the controller on purpose: no CloseView runs, and the pool has to notice the loss
    // by itself.
    rt.GetWorld().Destroy(a->GetNode());
    Frame();
    // From here on the old pointer must not be used, since the frame has destroyed the view.
    EXPECT_FALSE(ctrl->ContainsKeyView("A"));
    EXPECT_TRUE(ctrl->GetViewPool().empty());
    EXPECT_NE(ctrl->OpenView("A"), nullptr);
    // The next open builds a new view, so the configuration is asked a second time. It was not
    // told of the loss, which is why removed stays at 0.
    EXPECT_EQ(config->added["A"], 2);
    EXPECT_EQ(config->removed["A"], 0);
}

}  // namespace
