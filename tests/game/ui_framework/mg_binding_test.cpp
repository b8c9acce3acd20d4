// Declarative binding of module members: fields by path (single and list bindings), buttons
// and UI events, each fault's error line, the binder switch, inherited tables and double marks.
#include <array>

#include "engine/ui/ui.h"
#include "marigold_test_support.h"

namespace {

/// Marks of every kind, good and faulty.
class MGT_Bound : public MG_Module<MGT_Bound> {
public:
    engine::Handle<engine::Image> icon;  // authored; its binding fails and leaves it
    engine::Node* mRoot = nullptr;
    engine::Node* mTitle = nullptr;
    engine::Handle<engine::Button> mStart;
    engine::IPointerClickHandler* mClick = nullptr;
    engine::Image* mGone = nullptr;
    int mCount = 5;
    // Filled from every child of Stars that has an Image; B has none and is passed over without an
    // error line.
    std::vector<engine::Image*> mStars;
    // Numbering starts at 1 and ends at the first missing child: Item1 and Item2 are taken, Item3
    // does not exist, so Item4 is never reached. Running out of children is the normal end and
    // logs nothing.
    std::vector<engine::Image*> mItems;
    // Item1 exists but has no Image, which is a fault rather than the end of the list: it logs a
    // line and leaves only Item0, although Item2 would fit.
    std::vector<engine::Image*> mBadItems;
    std::array<engine::Image*, 2> mArray{};
    // Records whether the path bindings were already in place when OnInitView ran.
    bool titleBoundAtInit = false;
    int clicks = 0;
    std::vector<int> heard;

    static void DeclareFields(engine::FieldList<MGT_Bound>& f) {
        f.Inherit<MG_AbstractModule>().Field("icon", &MGT_Bound::icon);
    }
    // The error lines come out in the order of these marks, so moving a mark also means moving its
    // line in the expected list.
    static void Bind(MG_Binder<MGT_Bound>& b) {
        // An empty path binds the view's own node.
        MG_BIND_PATH(b, "", mRoot);
        MG_BIND_PATH(b, "Title", mTitle);
        MG_BIND_PATH(b, "Title", icon);
        MG_BIND_PATH(b, "StartBtn", mStart);
        MG_BIND_PATH(b, "StartBtn", mClick);
        MG_BIND_PATH(b, "Nowhere", mGone);
        // An int is neither a node nor a component, so this single mark logs two lines, the
        // unsupported type and then the missing component, and mCount keeps its 5.
        MG_BIND_PATH(b, "Title", mCount);
        MG_BIND_LIST(b, "Stars", "*", 0, mStars);
        MG_BIND_LIST(b, "Items", "Item{n}", 1, mItems);
        MG_BIND_LIST(b, "BadItems", "Item{n}", 0, mBadItems);
        // The target has to be a list; a fixed-size array is refused as a whole and its elements
        // stay null.
        MG_BIND_LIST(b, "Stars", nullptr, 0, mArray);
        // Three handlers share id 7, but only the one taking an EventArg is accepted. The other
        // two are refused while binding, so they are not called when the event is sent.
        MG_BIND_EVENT(b, 7, OnEvent);
        MG_BIND_EVENT(b, 7, OnEventNoArg);
        MG_BIND_EVENT(b, 7, OnEventInt);
        // One handler can name several buttons, and each path is resolved by itself: "Nope" logs a
        // line while "StartBtn" is still connected.
        MG_BIND_BUTTON(b, OnClickStart, "Nope", "StartBtn");
        MG_BIND_BUTTON(b, OnClickPlain, "Plain");
        MG_BIND_BUTTON(b, OnClickWithArg, "Other");
    }
    void OnInitView() override { titleBoundAtInit = mTitle != nullptr; }
    void OnClickStart() { ++clicks; }
    void OnClickPlain() {}
    void OnClickWithArg(int) {}
    void OnEvent(const EventArg& rArg) { heard.push_back(rArg.GetValue<int>()); }
    void OnEventNoArg() {}
    void OnEventInt(int) {}
};

/// Its path marks are switched off; its button and event marks still count.
class MGT_Unbound : public MG_Module<MGT_Unbound> {
public:
    engine::Handle<engine::Node> title;
    int clicks = 0;
    int heard = 0;
    static void DeclareFields(engine::FieldList<MGT_Unbound>& f) {
        f.Inherit<MG_AbstractModule>().Field("title", &MGT_Unbound::title);
    }
    static void Bind(MG_Binder<MGT_Unbound>& b) {
        // "Title" exists in the panel, so only the switch keeps this mark from replacing the
        // authored value.
        b.Path("Title", &MGT_Unbound::title, "title");
        b.Button("StartBtn", &MGT_Unbound::OnClick, "OnClick");
        b.Event(7, &MGT_Unbound::OnEvent, "OnEvent");
    }
    void OnClick() { ++clicks; }
    // Taking the EventArg by value is accepted just like the const reference in MGT_Bound.
    void OnEvent(EventArg) { ++heard; }
};

/// A module extending another inherits its bindings.
class MGT_BaseModule : public MG_Module<MGT_BaseModule> {
public:
    engine::Node* mBaseTitle = nullptr;
    static void Bind(MG_Binder<MGT_BaseModule>& b) { MG_BIND_PATH(b, "Title", mBaseTitle); }
};
class MGT_Derived : public MG_Module<MGT_Derived, MGT_BaseModule> {
public:
    engine::Button* mOther = nullptr;
    // Names only its own member; the base's "Title" mark is picked up through the second template
    // argument of MG_Module, without a call to the base's Bind.
    static void Bind(MG_Binder<MGT_Derived>& b) { MG_BIND_PATH(b, "Other", mOther); }
};

/// One field marked twice.
class MGT_Twice : public MG_Module<MGT_Twice> {
public:
    engine::Node* mTitle = nullptr;
    // The fault shows when the binding table is built, so this class needs no panel and is not
    // registered as a component below.
    static void Bind(MG_Binder<MGT_Twice>& b) {
        MG_BIND_PATH(b, "Title", mTitle);
        MG_BIND_PATH(b, "Other", mTitle);
    }
};

}  // namespace

ENGINE_COMPONENT(MGT_Bound);
ENGINE_COMPONENT(MGT_Unbound);
ENGINE_COMPONENT(MGT_BaseModule);
ENGINE_COMPONENT(MGT_Derived);

namespace {

// The gaps are deliberate: Plain has no Button, B and BadItems/Item1 have no Image, and Items
// skips number 3. Filling one of them changes an expected list or error line.
const char* kChildren = R"([
    {"name": "Title"},
    {"name": "StartBtn", "components": [{"type": "Button"}]},
    {"name": "Other", "components": [{"type": "Button"}]},
    {"name": "Plain"},
    {"name": "Stars", "children": [{"name": "A", "components": [{"type": "Image"}]}, {"name": "B"},
                                   {"name": "C", "components": [{"type": "Image"}]}]},
    {"name": "Items", "children": [{"name": "Item1", "components": [{"type": "Image"}]},
                                   {"name": "Item2", "components": [{"type": "Image"}]},
                                   {"name": "Item4", "components": [{"type": "Image"}]}]},
    {"name": "BadItems", "children": [{"name": "Item0", "components": [{"type": "Image"}]}, {"name": "Item1"},
                                      {"name": "Item2", "components": [{"type": "Image"}]}]}])";

class MGBindingTest : public MarigoldTest {
protected:
    MG_ModuleConnector* OpenPanel(const std::string& rModules) {
        WritePanel("Panel", rModules, kChildren);
        mCtrl = MG_Controller::InstantiateViewManager(PanelConfig({"Panel"}), Canvas());
        // Gives null when the open fails or the view is not a connector, so callers assert on it
        // before going on.
        return dynamic_cast<MG_ModuleConnector*>(mCtrl->OpenView("Panel"));
    }
    // rPath must exist under the view, as the found node is used without a check.
    engine::Image* ImageAt(MG_ModuleConnector* rView, const char* rPath) {
        return rView->GetNode()->Find(rPath)->GetComponent<engine::Image>();
    }
    std::unique_ptr<MG_Controller> mCtrl;
};

TEST_F(MGBindingTest, EveryMarkIsBoundOrLogsItsOwnLine) {
    MG_ModuleConnector* view = OpenPanel(
        R"(, {"type": "MGT_Bound", "icon": "Stars/A"}, {"type": "MGT_Unbound", "IsActiveUIBinder": false, "title": "Stars"})");
    ASSERT_NE(view, nullptr);
    // Eleven lines, all from MGT_Bound. MGT_Unbound adds none: its path mark is switched off and
    // its button and event marks are good.
    EXPECT_EQ(MarigoldErrors(),
              (std::vector<std::string>{
                  "[Marigold] 指定路径的对象未包含组件: engine::Image 字段名称：icon",
                  "[Marigold] 无效的UI地址: Nowhere",
                  "[Marigold] 不支持获取该类型，只能绑定场景节点(Node)、组件或接口类型: int",
                  "[Marigold] 指定路径的对象未包含组件: int 字段名称：mCount",
                  "[Marigold] 指定路径的对象未包含组件: engine::Image",
                  "[Marigold] 字段不满足ListUI控件绑定规范，请使用List<T>或者其派生类: mArray",
                  "[Marigold] 指定方法不符合规定，方法必须声明传参（EventArg） : OnEventNoArg",
                  "[Marigold] 指定方法不符合规定，方法必须声明传参（EventArg） : OnEventInt",
                  "[Marigold] 指定路径无效 : Nope",
                  "[Marigold] 指定路径下没有Button组件: Plain",
                  "[Marigold] 指定方法不符合规定，点击事件方法不能携带任何参数 : OnClickWithArg",
              }));

    engine::Node* root = view->GetNode();
    auto* bound = view->GetViewModule<MGT_Bound>();
    engine::Button* start = root->Find("StartBtn")->GetComponent<engine::Button>();
    EXPECT_EQ(bound->mRoot, root);
    EXPECT_EQ(bound->mTitle, root->Find("Title"));
    EXPECT_TRUE(bound->titleBoundAtInit);
    EXPECT_EQ(bound->icon.Get(), ImageAt(view, "Stars/A"));  // as authored
    EXPECT_EQ(bound->mStart.Get(), start);
    // The comparison converts the Button to its click interface, so both sides name the same
    // object even if the two pointer types hold different addresses.
    EXPECT_EQ(bound->mClick, start);
    EXPECT_EQ(bound->mGone, nullptr);
    EXPECT_EQ(bound->mCount, 5);
    EXPECT_EQ(bound->mStars,
              (std::vector<engine::Image*>{ImageAt(view, "Stars/A"), ImageAt(view, "Stars/C")}));
    EXPECT_EQ(bound->mItems,
              (std::vector<engine::Image*>{ImageAt(view, "Items/Item1"), ImageAt(view, "Items/Item2")}));
    EXPECT_EQ(bound->mBadItems, (std::vector<engine::Image*>{ImageAt(view, "BadItems/Item0")}));
    EXPECT_EQ(bound->mArray, (std::array<engine::Image*, 2>{}));

    auto* unbound = view->GetViewModule<MGT_Unbound>();
    EXPECT_EQ(unbound->title.Get(), root->Find("Stars"));  // not bound to "Title"

    start->Click();
    // OnClickWithArg was refused, so this click reaches no handler and both click counts stay at
    // 1.
    root->Find("Other")->GetComponent<engine::Button>()->Click();
    // The payload 3 reaches both accepted handlers: one stores the value, the other only counts
    // the call.
    mCtrl->EventManager().SendEvent(7, 3);
    EXPECT_EQ(bound->clicks, 1);
    EXPECT_EQ(unbound->clicks, 1);
    EXPECT_EQ(bound->heard, (std::vector<int>{3}));
    EXPECT_EQ(unbound->heard, 1);
}

TEST_F(MGBindingTest, AnExtendingModuleInheritsTheBaseBindingsAndKeepsItsOwnClass) {
    MG_ModuleConnector* view = OpenPanel(R"(, {"type": "MGT_Derived"})");
    ASSERT_NE(view, nullptr);
    auto* derived = view->GetViewModule<MGT_Derived>();
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->mBaseTitle, view->GetNode()->Find("Title"));
    EXPECT_EQ(derived->mOther, view->GetNode()->Find("Other")->GetComponent<engine::Button>());
    EXPECT_EQ(view->GetViewModule<MGT_BaseModule>(), nullptr);  // exact class only
    EXPECT_EQ(view->GetViewModuleList<MGT_Derived>(), (std::vector<MGT_Derived*>{derived}));
    EXPECT_TRUE(MarigoldErrors().empty());
}

TEST(MGBinderTest, AMemberMarkedTwiceIsAProgrammingError) {
    EXPECT_THROW(MGT_Twice::BindingTable(), std::logic_error);
}

TEST(MGBinderTest, ElementPathsNumberFromTheStartIndex) {
    // Element 1 with start index 2 gives number 3, and every {n} in the path is replaced by it.
    EXPECT_EQ(BindUIPath("Grid", "Row{n}/Cell{n}", 2).GetElementPath(1), "Row3/Cell3");
    // An explicit null element path means any child, whatever the index, while leaving the
    // argument out, as in the next check, makes a single binding that has no element path.
    EXPECT_EQ(BindUIPath("Grid", nullptr).GetElementPath(4), "*");
    EXPECT_EQ(BindUIPath("Grid").GetElementPath(0), std::nullopt);
}

}  // namespace
