#pragma once
// Marigold tests: a runtime over a temporary assets folder that the tests write small panel
// templates into, a journal that test modules write their handler calls to, and a view
// configuration over a table of templates that counts what the controller asks of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/loop.h"
#include "engine/app/runtime.h"
#include "engine/content/loader.h"
#include "engine/core/log.h"
#include "engine/store/store.h"
#include "game/ui_framework/ui_framework.h"

/// What test modules did, in order ("Init A", "Open A", "Close A", "Destroy A").
std::vector<std::string>& MgtJournal();

/// A module that writes its handler calls to the journal under its tag. An open notes the view
/// data "n" and whether the view was already pooled ("unpooled" when not).
class MGT_Recorder : public MG_Module<MGT_Recorder> {
public:
    std::string tag;
    static void DeclareFields(engine::FieldList<MGT_Recorder>& f) {
        f.Inherit<MG_AbstractModule>().Field("tag", &MGT_Recorder::tag);
    }
    static void Bind(MG_Binder<MGT_Recorder>&) {}

    void OnInitView() override { MgtJournal().push_back("Init " + tag); }
    void OnOpenView(const MG_ViewDataMap& rParameters) override;
    void OnCloseView() override { MgtJournal().push_back("Close " + tag); }
    void OnDestroyView() override { MgtJournal().push_back("Destroy " + tag); }
};

/// A configuration over a table of templates ("" template path: a table without a template).
class MGT_Config : public MG_IViewConfig {
public:
    struct Entry {
        std::string templatePath;
        bool isOnce = true;
    };
    std::map<std::string, Entry> tables;
    std::vector<std::string> cacheTables;
    std::string defaultTable;
    std::map<std::string, int> added, removed;
    int inits = 0, disposes = 0;

    void OnInit() override { ++inits; }
    std::string GetDefaultViewTable() override { return defaultTable; }
    bool ContainsKey(const std::string& rTable) override { return tables.count(rTable) > 0; }
    std::vector<std::string> GetCacheTables() override { return cacheTables; }
    std::shared_ptr<MG_IViewInfo> OnAddView(const std::string& rTable) override;
    void OnRemoveView(const std::string& rTable) override { ++removed[rTable]; }
    void OnDispose() override { ++disposes; }
};

class MarigoldTest : public ::testing::Test {
protected:
    MarigoldTest();
    ~MarigoldTest() override;

    /// Writes resources/<rPath>.json.
    void WriteResource(const std::string& rPath, const std::string& rJson);
    /// Writes UIPrefabs/<rName>: a connector and a recorder tagged rName, then rExtraComponents
    /// (a JSON list tail, ", {...}") and rChildren (a JSON list).
    void WritePanel(const std::string& rName, const std::string& rExtraComponents = "",
                    const std::string& rChildren = "[]");
    /// A config over panels written with WritePanel: table → template "UIPrefabs/<table>".
    std::shared_ptr<MGT_Config> PanelConfig(const std::vector<std::string>& rTables, bool rIsOnce = true);
    /// The UI root "Canvas".
    engine::Node* Canvas();
    /// Names of rRoot's children (the canvas by default) that carry a view, in child order, "*"
    /// marking hidden ones; views being destroyed are left out.
    std::vector<std::string> ViewOrder(engine::Node* rRoot = nullptr);
    /// Log lines beginning "[Marigold] ".
    std::vector<std::string> MarigoldErrors() const;
    /// Log lines exactly rText.
    int CountLines(const std::string& rText) const;
    void Frame() { loop.Frame(1.0f / 120.0f); }

    std::string mDir;
    engine::MemoryStore store;
    engine::Runtime rt;
    engine::Loop loop;

private:
    engine::Node* mCanvas = nullptr;
};
