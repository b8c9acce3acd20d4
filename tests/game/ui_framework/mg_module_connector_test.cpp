// The module connector's sequences: priority order, holding and resuming an open or a close
// (also from a timed sequence), reopening while held, view data by code and destruction.
#include "engine/sequence/sequence.h"
#include "marigold_test_support.h"

namespace {

using Names = std::vector<std::string>;

/// A module that writes its steps to the journal and can hold the open or the close; with
/// resumeAfter it resumes itself from a timed sequence, else the test calls `resume`.
class MGT_Step : public MG_Module<MGT_Step> {
public:
    std::string tag;
    // Read after the journal line is written, so a held module still shows its "Open" entry; what
    // the hold delays is the modules after it. holdClose works the same way in OnCloseView.
    bool holdOpen = false;
    bool holdClose = false;
    // Seconds to wait before the module resumes itself. At 0 no sequence starts and the sequence
    // stays held until the test calls resume.
    float resumeAfter = 0;
    // Filled by Hold(), so it is empty until this module has held an open or a close. Calling it
    // earlier throws std::bad_function_call.
    std::function<void()> resume;

    // These names are the JSON keys the tests pass to Open(). prioritylevel is not declared here,
    // so it has to come in through the inherited fields.
    static void DeclareFields(engine::FieldList<MGT_Step>& f) {
        f.Inherit<MG_AbstractModule>()
            .Field("tag", &MGT_Step::tag)
            .Field("holdOpen", &MGT_Step::holdOpen)
            .Field("holdClose", &MGT_Step::holdClose)
            .Field("resumeAfter", &MGT_Step::resumeAfter);
    }
    static void Bind(MG_Binder<MGT_Step>& b) { MG_BIND_EVENT(b, 42, OnHear); }

    void OnInitView() override { MgtJournal().push_back("Init " + tag); }
    void OnOpenView(const MG_ViewDataMap& rParameters) override {
        std::string line = "Open " + tag;
        // Each item must carry an int as its first value, because GetValue<int> throws on another
        // kind. An item "n" holding 4 adds " n=4" to the line.
        for (auto& [code, data] : rParameters)
            line += " " + code + "=" + std::to_string(data.GetValue<int>());
        MgtJournal().push_back(line);
        if (holdOpen) Hold();
    }
    void OnCloseView() override {
        MgtJournal().push_back("Close " + tag);
        if (holdClose) Hold();
    }
    void OnDestroyView() override {
        MG_Controller* controller = ViewConnector->GetViewManager();  // gone when the test ends
        // The handler count is taken at the moment this module is told of its destruction, so the
        // journal shows whether unbinding came first. Without a controller a dash takes the place
        // of the number.
        MgtJournal().push_back(
            "Destroy " + tag +
            " handlers=" + (controller ? std::to_string(controller->EventManager().HandlerCount(42)) : "-"));
    }
    void OnHear(const EventArg&) { MgtJournal().push_back("Hear " + tag); }

private:
    void Hold() {
        // Await() stops the connector's sequence at this module and returns the callback that lets
        // it go on. It is kept in a member so that the test or ResumeLater() can call it after
        // OnOpenView or OnCloseView has returned.
        resume = ViewConnector->Await();
        if (resumeAfter > 0) StartSequence(ResumeLater());
    }
    engine::Sequence ResumeLater() {
        co_await engine::Wait(resumeAfter);
        resume();
    }
};

}  // namespace

ENGINE_COMPONENT(MGT_Step);

namespace {

class MGModuleConnectorTest : public MarigoldTest {
protected:
    /// Opens a panel whose modules are rModules (a JSON list of MGT_Step fields).
    MG_ModuleConnector* Open(const std::string& rModules, bool rIsOnce = true) {
        // Each module is appended with a leading comma because the text follows the connector's
        // own entry in the components array. An empty list therefore still gives valid JSON.
        std::string components;
        for (auto& m : nlohmann::json::parse(rModules)) {
            // The type is added here so that tests list only the fields they care about: {"tag":
            // "one"} becomes {"tag":"one","type":"MGT_Step"}.
            m["type"] = "MGT_Step";
            components += ", " + m.dump();
        }
        WriteResource(
            "UIPrefabs/Panel",
            R"({"name": "Panel", "components": [{"type": "MG_ModuleConnector"})" + components + "]}");
        // The fixture owns the controller. A second call in the same test replaces it and destroys
        // the previous one, so pointers obtained from the earlier controller should not be used
        // afterwards.
        mCtrl = MG_Controller::InstantiateViewManager(PanelConfig({"Panel"}, rIsOnce), Canvas());
        return dynamic_cast<MG_ModuleConnector*>(mCtrl->OpenView("Panel"));
    }
    // Returns null for an unknown tag. The tests dereference the result directly, so the tag must
    // match one passed to Open().
    MGT_Step* Step(MG_ModuleConnector* rView, const std::string& rTag) {
        for (auto* m : rView->GetViewModuleList<MGT_Step>())
            if (m->tag == rTag) return m;
        return nullptr;
    }
    void Run(double rSeconds) { loop.RunFor(rSeconds); }
    std::unique_ptr<MG_Controller> mCtrl;
};

TEST_F(MGModuleConnectorTest, ModulesRunInPriorityOrderSmallerFirst) {
    // The modules are listed as 2, 1, 3, so neither the listing order nor its reverse would give
    // the expected journal.
    MG_ModuleConnector* view = Open(
        R"([{"tag": "two", "prioritylevel": 2}, {"tag": "one", "prioritylevel": 1}, {"tag": "three", "prioritylevel": 3}])");
    view->CloseView();
    // Destruction is only marked by the close and carried out in a later frame; without this call
    // the "Destroy" lines would be missing.
    Frame();
    EXPECT_EQ(MgtJournal(), (Names{"Init one", "Init two", "Init three", "Open one", "Open two", "Open three",
                                   "Close one", "Close two", "Close three", "Destroy one handlers=0",
                                   "Destroy two handlers=0", "Destroy three handlers=0"}));
}

TEST_F(MGModuleConnectorTest, AHeldOpenGoesOnOnlyWhenTheTimedSequenceResumesIt) {
    MG_ModuleConnector* view =
        Open(R"([{"tag": "one", "holdOpen": true, "resumeAfter": 0.5}, {"tag": "two"}])");
    // The view already counts as open and is shown while its sequence still waits at the first
    // module.
    EXPECT_TRUE(view->isOpen);
    EXPECT_TRUE(view->GetNode()->ActiveSelf());
    EXPECT_TRUE(view->IsAwait());
    // 0.4 s is short of the 0.5 s wait, so module two has not run. The next 0.2 s bring the total
    // to 0.6 s, past the wait.
    Run(0.4);
    EXPECT_EQ(MgtJournal().back(), "Open one");
    Run(0.2);
    EXPECT_EQ(MgtJournal().back(), "Open two");
    Step(view, "one")->resume();  // a second call does nothing
    EXPECT_EQ(std::count(MgtJournal().begin(), MgtJournal().end(), "Open two"), 1);
}

TEST_F(MGModuleConnectorTest, AHeldCloseKeepsTheViewShownUntilResumed) {
    for (bool once : {false, true}) {
        SCOPED_TRACE(once ? "one-shot" : "kept");
        MgtJournal().clear();
        MG_ModuleConnector* view = Open(R"([{"tag": "one", "holdClose": true}, {"tag": "two"}])", once);
        view->CloseView();
        // isOpen drops as soon as the close begins, but the node stays active until the last
        // module has closed.
        EXPECT_FALSE(view->isOpen);
        EXPECT_TRUE(view->GetNode()->ActiveSelf());
        EXPECT_EQ(MgtJournal().back(), "Close one");
        Step(view, "one")->resume();
        EXPECT_EQ(MgtJournal().back(), "Close two");
        EXPECT_EQ(mCtrl->ContainsKeyView("Panel"), !once);
        EXPECT_EQ(view->GetNode()->IsDestroyPending(), once);
        // In the one-shot pass the node is still active here because its destruction is pending
        // until the next frame.
        EXPECT_EQ(view->GetNode()->ActiveSelf(), once);  // a kept view is hidden
        // Clears this pass's view, and the frame finishes its destruction, before the next pass
        // builds a panel of the same name.
        mCtrl->ClearAll();
        Frame();
    }
}

TEST_F(MGModuleConnectorTest, ReopeningWhileTheOpenIsHeldContinuesAfterTheHolder) {
    MG_ModuleConnector* view =
        Open(R"([{"tag": "one"}, {"tag": "two", "holdOpen": true}, {"tag": "three"}])");
    // The second open returns the same view and carries on from module three, which alone sees the
    // new data. Modules one and two are not opened again.
    EXPECT_EQ(mCtrl->OpenView("Panel", MG_ViewData("n", 4)), view);
    Step(view, "two")->resume();  // the reopen released the hold already
    EXPECT_EQ(MgtJournal(),
              (Names{"Init one", "Init two", "Init three", "Open one", "Open two", "Open three n=4"}));
    // Module two holds again on this fresh run, so the journal ends with its entry and not with
    // module three's.
    mCtrl->OpenView("Panel");  // the sequence finished: a new open starts over
    EXPECT_EQ(MgtJournal().back(), "Open two");
}

TEST_F(MGModuleConnectorTest, ViewDataIsFiledByCodeWithTheLaterItemWinning) {
    MG_ModuleConnector* view = Open(R"([{"tag": "one"}])");
    // "n" is given twice and the later 3 replaces 1, which leaves two entries: m=2 and n=3.
    mCtrl->OpenView("Panel", MG_ViewData("n", 1), MG_ViewData("m", 2), MG_ViewData("n", 3));
    EXPECT_EQ(MgtJournal().back(), "Open one m=2 n=3");
    EXPECT_EQ(view->Values().size(), 2u);
    // An open without data clears the values of the previous open instead of keeping them.
    mCtrl->OpenView("Panel");
    EXPECT_TRUE(view->Values().empty());
}

TEST_F(MGModuleConnectorTest, DestroyingAViewUnbindsItsHandlersBeforeTellingTheModules) {
    MG_ModuleConnector* view = Open(R"([{"tag": "one"}, {"tag": "two"}])");
    mCtrl->EventManager().SendEvent(42);
    EXPECT_EQ(mCtrl->EventManager().HandlerCount(42), 2u);
    view->CloseView();
    Frame();
    // Nobody is bound to the code any more, so this send must add no "Hear" line to the journal.
    mCtrl->EventManager().SendEvent(42);
    EXPECT_EQ(MgtJournal(),
              (Names{"Init one", "Init two", "Open one", "Open two", "Hear one", "Hear two", "Close one",
                     "Close two", "Destroy one handlers=0", "Destroy two handlers=0"}));
}

TEST_F(MGModuleConnectorTest, AResumeCallbackOutlivingItsViewDoesNothing) {
    MG_ModuleConnector* view = Open(R"([{"tag": "one", "holdOpen": true}, {"tag": "two"}])");
    // The callback is copied out because the module that holds it is destroyed with the view.
    // Calling it through the module afterwards would touch freed memory.
    std::function<void()> resume = Step(view, "one")->resume;
    mCtrl->ClearAll();
    Frame();
    resume();
    EXPECT_EQ(std::count(MgtJournal().begin(), MgtJournal().end(), "Open two"), 0);
}

}  // namespace
