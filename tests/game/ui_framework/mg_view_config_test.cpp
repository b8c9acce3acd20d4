// The two ready-made view configurations and their JSON assets: table names, duplicates, the
// resource path, the persistence list, disposal and asset faults.
#include "engine/content/content_error.h"
#include "marigold_test_support.h"
#include "test_support.h"

namespace {

using Names = std::vector<std::string>;

class MGViewConfigTest : public MarigoldTest {
protected:
    std::shared_ptr<MG_ViewInfo> Entry(const std::string& rTemplate, const std::string& rTable,
                                       bool rAutoLoad, bool rIsOnce = false) {
        auto view = MG_ViewTemplate::Load(rTemplate);
        // A failed load is reported but does not stop the helper, so the entry is still built,
        // with a null view.
        EXPECT_NE(view, nullptr) << rTemplate;
        return std::make_shared<MG_ViewInfo>(view, rTable, rAutoLoad, rIsOnce);
    }
    // The config is returned before OnInit. A test either calls OnInit itself or hands the config
    // to a controller.
    std::shared_ptr<MG_Resource_ViewConfig> ResourceConfig(const std::string& rPrefix) {
        auto config = std::make_shared<MG_Resource_ViewConfig>();
        config->ResourceViewPath = rPrefix;
        return config;
    }
};

TEST_F(MGViewConfigTest, ListEntriesTakeTheTemplateNameAndTheFirstOfATableWins) {
    WritePanel("A");
    WritePanel("B");
    // This template has no name of its own; the expected table "Unnamed" is the last part of its
    // resource path.
    WriteResource("UIPrefabs/Unnamed", R"({"components": [{"type": "MG_ModuleConnector"}]})");
    MG_ViewConfig config;
    config.ConfigName = "Test";
    config.DefaultViewTable = "";
    // The first entry gets the table "A" from its template, so the second, which asks for "A" with
    // template B, is the duplicate and is skipped. Template B stays reachable through the last
    // entry, as "Second".
    config.GameViewList = {Entry("UIPrefabs/A", "", true), Entry("UIPrefabs/B", "A", true),
                           Entry("UIPrefabs/Unnamed", "", false), Entry("UIPrefabs/B", "Second", false)};
    config.OnInit();

    EXPECT_EQ(CountLines("Init ViewConfig : Test"), 1);
    EXPECT_EQ(MarigoldErrors(), (Names{"[Marigold] View数据出现重名数据：A"}));
    EXPECT_EQ(config.GameViewList[0]->Table, "A");  // the entry itself is named
    EXPECT_EQ(config.GameViewList[2]->Table, "Unnamed");
    for (const char* table : {"A", "Unnamed", "Second"}) EXPECT_TRUE(config.ContainsKey(table)) << table;
    // B is only the name of a template here. Both entries using it give a table of their own, so
    // no table "B" exists.
    EXPECT_FALSE(config.ContainsKey("B"));
    // The path shows which entry won: the duplicate would have led to UIPrefabs/B.
    EXPECT_EQ(config.OnAddView("A")->GetView()->Path(), "UIPrefabs/A");
    EXPECT_EQ(config.OnAddView("Nope"), nullptr);
    // Taken from the list: the skipped duplicate still names its table.
    EXPECT_EQ(config.GetCacheTables(), (Names{"A", "A"}));
    EXPECT_EQ(config.GetDefaultViewTable(), "");
}

TEST_F(MGViewConfigTest, TheResourcePathIsThePrefixAndTheTableRunTogether) {
    WritePanel("Panel");
    WritePanel("TestPanel");
    // Lies outside the UIPrefabs folder on purpose: it is what the prefix "UIPrefabs" without its
    // slash and the table "Panel" resolve to.
    WriteResource("UIPrefabsPanel", R"({"name": "Loose", "components": [{"type": "MG_ModuleConnector"}]})");
    WriteResource("UIPrefabs/NoView", R"({"name": "NoView", "components": [{"type": "RectTransform"}]})");
    struct Case {
        const char* prefix;
        const char* table;
        const char* resolved;  // null: not a view
    };
    // No separator is added between prefix and table: "UIPrefabs/Test" and "Panel" give
    // "UIPrefabs/TestPanel". The last two cases resolve to nothing, one because its template has
    // no view, the other because no such resource was written.
    const Case cases[] = {
        {"UIPrefabs/", "Panel", "UIPrefabs/Panel"}, {"UIPrefabs/Test", "Panel", "UIPrefabs/TestPanel"},
        {"UIPrefabs", "Panel", "UIPrefabsPanel"},   {"UIPrefabs/", "NoView", nullptr},
        {"UIPrefabs/", "Missing", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + " + " + c.table);
        auto config = ResourceConfig(c.prefix);
        config->OnInit();
        ASSERT_EQ(config->ContainsKey(c.table), c.resolved != nullptr);
        if (c.resolved) {
            EXPECT_EQ(config->OnAddView(c.table)->GetView()->Path(), c.resolved);
            // The entry keeps the table that was asked for, not the path it resolved to: "Panel",
            // even when the template is UIPrefabs/TestPanel.
            EXPECT_EQ(config->OnAddView(c.table)->GetTable(), c.table);
        }
    }
    EXPECT_EQ(rt.GetResources().Users("UIPrefabs/NoView"), 0);  // a template without a view is given back
}

TEST_F(MGViewConfigTest, PersistenceListTablesAreCreatedAheadAndKeptOthersAreOneShot) {
    WritePanel("Kept");
    WritePanel("Once");
    EXPECT_TRUE(MG_Resource_ViewConfig().persistenceList.empty());
    auto config = ResourceConfig("UIPrefabs/");
    config->persistenceList = {"Kept"};
    auto ctrl = MG_Controller::InstantiateViewManager(config, Canvas());
    // In these lists the star goes with a view that has been created but is not open.
    EXPECT_EQ(ViewOrder(), (Names{"*Kept"}));  // no default view: nothing open
    EXPECT_TRUE(config->OnAddView("Kept")->IsCache());

    MG_AbstractView* kept = ctrl->OpenView("Kept");
    // Being in the persistence list makes the view a kept one, so closing it leaves it registered
    // with the controller. "Once" is not listed, so it is one-shot and its table is dropped as
    // soon as it closes.
    EXPECT_FALSE(kept->isOnce);
    kept->CloseView();
    EXPECT_TRUE(ctrl->ContainsKeyView("Kept"));

    MG_AbstractView* once = ctrl->OpenView("Once");
    EXPECT_TRUE(once->isOnce);
    once->CloseView();
    EXPECT_FALSE(ctrl->ContainsKeyView("Once"));

    // The default view is set only now, so the controller must take the config again before it
    // opens that view. The result lists "Once" without a star, next to the kept view.
    config->DefaultView = "Once";
    ctrl->ResetConfig(config);
    Frame();
    EXPECT_EQ(ViewOrder(), (Names{"*Kept", "Once"}));
}

TEST_F(MGViewConfigTest, DisposeForgetsResolvedTablesAndUnloadsTheirTemplates) {
    WritePanel("Panel");
    auto config = ResourceConfig("UIPrefabs/");
    auto ctrl = MG_Controller::InstantiateViewManager(config, Canvas());
    // The table is in no list, so caching it makes the config look up the template by path. That
    // leaves one user on the resource, which Dispose gives back.
    ctrl->CacheView("Panel");  // resolved on the way
    EXPECT_EQ(ViewOrder(), (Names{"*Panel"}));
    EXPECT_EQ(rt.GetResources().Users("UIPrefabs/Panel"), 1);
    ctrl->Dispose();
    EXPECT_FALSE(rt.GetResources().IsCached("UIPrefabs/Panel"));
    // After disposal the config does not look the table up again, although the resource still
    // exists.
    EXPECT_EQ(config->OnAddView("Panel"), nullptr);
    EXPECT_TRUE(ctrl->ContainsKeyView("Panel"));  // live views stay
}

TEST_F(MGViewConfigTest, AssetsReadEveryFieldOfBothKinds) {
    WritePanel("A");
    WriteResource("Data/List", R"({"type": "MG_ViewConfig", "ConfigName": "Game", "DefaultViewTable": "A",
        "GameViewList": [{"View": "UIPrefabs/A", "Table": "First", "autoLoad": true, "isOnce": true}]})");
    // The "comment" key is accepted without being a setting. No panel "B" was written either:
    // loading the asset reads the table names without resolving them.
    WriteResource("Data/ByPath", R"({"type": "MG_Resource_ViewConfig", "comment": "kept panels",
        "ResourceViewPath": "UIPrefabs/", "DefaultView": "A", "persistenceList": ["A", "B"]})");

    auto list = std::dynamic_pointer_cast<MG_ViewConfig>(MG_LoadViewConfig("Data/List"));
    // The cast gives null when the asset loads as the other kind, so the test has to stop here
    // before the fields are read.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ConfigName, "Game");
    EXPECT_EQ(list->DefaultViewTable, "A");
    ASSERT_EQ(list->GameViewList.size(), 1u);
    const MG_ViewInfo& e = *list->GameViewList[0];
    EXPECT_EQ(e.View->Path(), "UIPrefabs/A");
    EXPECT_EQ(e.Table, "First");
    EXPECT_TRUE(e.autoLoad);
    EXPECT_TRUE(e.isOnce);

    auto byPath = std::dynamic_pointer_cast<MG_Resource_ViewConfig>(MG_LoadViewConfig("Data/ByPath"));
    ASSERT_NE(byPath, nullptr);
    EXPECT_EQ(byPath->ResourceViewPath, "UIPrefabs/");
    EXPECT_EQ(byPath->DefaultView, "A");
    EXPECT_EQ(byPath->persistenceList, (Names{"A", "B"}));
}

TEST_F(MGViewConfigTest, FaultyAssetsRaiseContentErrorsAtTheirField) {
    WriteResource("UIPrefabs/NoView", R"({"name": "NoView"})");
    WritePanel("A");
    struct Case {
        const char* json;
        // JSON pointer to the place the error must name, with array positions counted from 0: in
        // ["A", 2] the faulty item is /persistenceList/1.
        const char* pointer;
    };
    // The cases cover an unknown type, an unknown key, values of the wrong kind, a template that
    // is missing or has no view, and an entry without "View". For that last one the pointer names
    // the absent field, not the entry.
    const Case cases[] = {
        {R"({"type": "MG_Other"})", "/type"},
        {R"({"type": "MG_ViewConfig", "Config": "x"})", "/Config"},
        {R"({"type": "MG_ViewConfig", "ConfigName": 3})", "/ConfigName"},
        {R"({"type": "MG_ViewConfig", "GameViewList": [{"View": "UIPrefabs/Missing"}]})",
         "/GameViewList/0/View"},
        {R"({"type": "MG_ViewConfig", "GameViewList": [{"View": "UIPrefabs/NoView"}]})",
         "/GameViewList/0/View"},
        {R"({"type": "MG_ViewConfig", "GameViewList": [{"Table": "A"}]})", "/GameViewList/0/View"},
        {R"({"type": "MG_ViewConfig", "GameViewList": [{"View": "UIPrefabs/A", "isOnce": 1}]})",
         "/GameViewList/0/isOnce"},
        {R"({"type": "MG_Resource_ViewConfig", "persistenceList": ["A", 2]})", "/persistenceList/1"},
        {R"({"type": "MG_Resource_ViewConfig", "DefaultView": null})", "/DefaultView"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        WriteResource("Data/Bad", c.json);
        // Every round rewrites the same resource path. Unloading unused resources drops the copy
        // cached from the round before, so that the load reads the new text.
        rt.GetResources().UnloadUnused();
        // Written as try and catch rather than EXPECT_THROW because the pointer carried by the
        // error has to be compared too.
        try {
            MG_LoadViewConfig("Data/Bad");
            // Reached only when the load raised nothing. It records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << "no error";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.Pointer(), c.pointer);
        }
    }
    // An asset that does not exist raises the same error type as a faulty one, so callers need
    // only one catch.
    EXPECT_THROW(MG_LoadViewConfig("Data/Nowhere"), engine::ContentError);
}

// The configuration assets the game ships with.
class MGShippedConfigTest : public GameTest {};

// Uses the plain game fixture and writes no resources, so it is the game's own assets that are
// loaded. Changing their prefix, default view or config name means updating the values expected
// here.
TEST_F(MGShippedConfigTest, BothShippedAssetsLoadAsTheirKind) {
    auto byPath =
        std::dynamic_pointer_cast<MG_Resource_ViewConfig>(MG_LoadViewConfig("Data/MG_Resource_ViewConfig"));
    ASSERT_NE(byPath, nullptr);
    EXPECT_EQ(byPath->ResourceViewPath, "UIPrefabs/");
    EXPECT_EQ(byPath->DefaultView, "");
    auto list = std::dynamic_pointer_cast<MG_ViewConfig>(MG_LoadViewConfig("Data/MG_ViewConfig"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ConfigName, "Innkeep");
}

}  // namespace
