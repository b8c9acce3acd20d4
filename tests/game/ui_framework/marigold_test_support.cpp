/*
 * Gives each Marigold test its own resource folder on disk and turns what the controller did into
 * string lists that one expectation can compare. Panels are written as JSON and loaded when
 * MGT_Config is asked for their table, so a panel must be written before its table is opened. The
 * recorder in each panel appends to one journal, which is shared by the whole process like the log
 * tail; the fixture's constructor therefore empties both.
 */
#include "marigold_test_support.h"

#include <unistd.h>

#include <fstream>

namespace fs = std::filesystem;

std::vector<std::string>& MgtJournal() {
    static std::vector<std::string> sJournal;
    return sJournal;
}

void MGT_Recorder::OnOpenView(const MG_ViewDataMap& rParameters) {
    std::string line = "Open " + tag;
    // The data part is optional and comes before the pool state: a new C opened with n = 2 gives
    // "Open C n=2 unpooled", and expectations match that text exactly.
    if (auto n = rParameters.find("n"); n != rParameters.end())
        line += " n=" + std::to_string(n->second.GetValue<int>());
    MG_Controller* controller = ViewConnector->GetViewManager();
    const auto pool = controller->GetViewPool();
    if (std::find(pool.begin(), pool.end(), ViewConnector) == pool.end()) line += " unpooled";
    MgtJournal().push_back(line);
}

ENGINE_COMPONENT(MGT_Recorder);

std::shared_ptr<MG_IViewInfo> MGT_Config::OnAddView(const std::string& rTable) {
    // Counted before the template is looked at, so a table with an empty path counts too; it still
    // gets an info object, only with a null template. A table missing from the map makes at()
    // throw std::out_of_range.
    ++added[rTable];
    const Entry& e = tables.at(rTable);
    auto view = e.templatePath.empty() ? nullptr : MG_ViewTemplate::Load(e.templatePath);
    return std::make_shared<MG_ViewInfo>(view, rTable, false, e.isOnce);
}

namespace {

std::string NewTempDir() {
    static int sCount = 0;
    // The process id keeps test programs running at the same time apart, and the counter keeps
    // fixtures within one program apart.
    const fs::path dir = fs::temp_directory_path() /
                         ("innkeep_marigold_" + std::to_string(::getpid()) + "_" + std::to_string(++sCount));
    fs::create_directories(dir / "resources" / "UIPrefabs");
    return dir.string();
}

}  // namespace

MarigoldTest::MarigoldTest() : mDir(NewTempDir()), rt(mDir), loop(rt) {
    rt.SetStore(&store);
    engine::log::ClearTail();
    MgtJournal().clear();
}

MarigoldTest::~MarigoldTest() {
    // With an error code remove_all reports failure instead of throwing, which must not happen in
    // a destructor.
    std::error_code ec;
    fs::remove_all(mDir, ec);
}

void MarigoldTest::WriteResource(const std::string& rPath, const std::string& rJson) {
    const fs::path file = fs::path(mDir) / "resources" / (rPath + ".json");
    fs::create_directories(file.parent_path());
    std::ofstream(file) << rJson;
}

void MarigoldTest::WritePanel(const std::string& rName, const std::string& rExtraComponents,
                              const std::string& rChildren) {
    // The arguments are spliced in unescaped, so rName must need no JSON escaping and
    // rExtraComponents must bring its own leading comma.
    WriteResource("UIPrefabs/" + rName, R"({"name": ")" + rName +
                                            R"(", "components": [{"type": "MG_ModuleConnector"},
                                               {"type": "MGT_Recorder", "tag": ")" +
                                            rName + "\"}" + rExtraComponents + R"(], "children": )" +
                                            rChildren + "}");
}

std::shared_ptr<MGT_Config> MarigoldTest::PanelConfig(const std::vector<std::string>& rTables, bool rIsOnce) {
    auto config = std::make_shared<MGT_Config>();
    for (auto& t : rTables) config->tables[t] = {"UIPrefabs/" + t, rIsOnce};
    return config;
}

engine::Node* MarigoldTest::Canvas() {
    if (!mCanvas) mCanvas = rt.GetWorld().CreateNode("Canvas");
    return mCanvas;
}

std::vector<std::string> MarigoldTest::ViewOrder(engine::Node* rRoot) {
    engine::Node* root = rRoot ? rRoot : Canvas();
    std::vector<std::string> names;
    for (size_t i = 0; i < root->ChildCount(); ++i) {
        engine::Node* child = root->GetChild(i);
        // A closed one-shot view remains a child until the frame ends, hence the pending check.
        if (!child->GetComponent<MG_AbstractView>() || child->IsDestroyPending()) continue;
        names.push_back((child->ActiveSelf() ? "" : "*") + child->Name());
    }
    return names;
}

namespace {

/// The log's lines without their line ends.
std::vector<std::string> LogLines() {
    std::vector<std::string> lines = engine::log::Tail();
    for (auto& l : lines)
        while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
    return lines;
}

}  // namespace

std::vector<std::string> MarigoldTest::MarigoldErrors() const {
    std::vector<std::string> lines;
    for (auto& l : LogLines())
        if (l.rfind("[Marigold] ", 0) == 0) lines.push_back(l);
    return lines;
}

int MarigoldTest::CountLines(const std::string& rText) const {
    int n = 0;
    for (auto& l : LogLines()) n += l == rText;
    return n;
}
