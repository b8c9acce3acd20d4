// The content loader: field kinds, references, templates with overrides, Instantiate, and
// the messages of bad files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/loader.h"
#include "engine/content/type_registry.h"
#include "test_support.h"

namespace {

// Builds node trees from JSON text and checks them through Probe, a component with one field for
// each kind of value and reference under test. Build turns the text into live nodes, which the
// tests then read with Find and GetComponent. The template and cache tests first write a JSON file
// under the resource folder, because resources are named by their path there. The error tests
// share one table of bad inputs and expect a ContentError that carries the file, the place and a
// message.
enum class Mood { Calm = 0, Angry = 3 };

class Probe : public engine::Component {
public:
    int count = 0;
    float speed = 0;
    bool on = false;
    std::string label;
    engine::Vec3 offset{0, 0, 0};
    engine::Color tint;
    Mood mood = Mood::Calm;
    engine::Handle<engine::Node> target;
    engine::Handle<Probe> partner;
    std::vector<engine::Handle<engine::Node>> spots;
    std::vector<int> numbers;
    // Starts at -1, the value Awake also writes when partner is unset, so a partner's count here
    // proves the reference was usable during Awake.
    int awakeSawPartnerCount = -1;

    // Records what is visible at this moment. Checking partner after Build has returned could not
    // tell whether it was set before or after Awake ran.
    void Awake() override { awakeSawPartnerCount = partner ? partner->count : -1; }

    // Binds JSON keys to members. awakeSawPartnerCount is left out on purpose of the check:
    // content cannot set it, so only Awake changes it. A key that is not listed is refused, as the
    // "cuont" row below shows.
    static void DeclareFields(engine::FieldList<Probe>& f) {
        f.Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Field("on", &Probe::on)
            .Field("label", &Probe::label)
            .Field("offset", &Probe::offset)
            .Field("tint", &Probe::tint)
            .Field("mood", &Probe::mood)
            .Field("target", &Probe::target)
            .Field("partner", &Probe::partner)
            .Field("spots", &Probe::spots)
            .Field("numbers", &Probe::numbers);
    }
};

}  // namespace

// Content gives the name, not the number. Angry is 3 although it stands second, so storing the
// position in this list instead of the value would not pass the mood check.
ENGINE_ENUM_NAMES(Mood, {Mood::Calm, "Calm"}, {Mood::Angry, "Angry"});
ENGINE_COMPONENT(Probe);

namespace {

namespace fs = std::filesystem;

class LoaderTest : public GameTest {};

// A stands before B in the text, so its references name nodes that come later and can be resolved
// only once the whole tree exists. Paths start at the node carrying the component: from A,
// "../B/Spot" goes up to Root and down again, ".." is Root, "." is A, and a leading "/" starts at
// Root.
TEST_F(LoaderTest, EveryFieldKindAndReferencesResolvedBeforeAwake) {
    engine::Node* root = Build(R"({"name": "Root", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
        "children": [
          {"name": "A", "components": [{"type": "Probe", "count": 4, "speed": 1.5, "on": true, "label": "hi",
             "offset": [0, 1, 0], "tint": "#ff000080", "mood": "Angry", "target": "../B/Spot",
             "partner": "/B", "spots": ["/B/Spot", "..", "."], "numbers": [1, 2, 3]}]},
          {"name": "B", "components": [{"type": "Probe", "count": 9}], "children": [{"name": "Spot"}]}]})");
    Probe* a = root->Find("A")->GetComponent<Probe>();
    Probe* b = root->Find("B")->GetComponent<Probe>();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->count, 4);
    EXPECT_FLOAT_EQ(a->speed, 1.5f);
    EXPECT_TRUE(a->on);
    EXPECT_EQ(a->label, "hi");
    EXPECT_EQ(a->offset, engine::Vec3(0, 1, 0));
    // The last two hex digits are alpha: 0x80 is 128, so about 0.502.
    EXPECT_NEAR(a->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(a->mood, Mood::Angry);
    EXPECT_EQ(a->target.Get(), root->Find("B/Spot"));
    EXPECT_EQ(a->partner.Get(), b);
    ASSERT_EQ(a->spots.size(), 3u);
    EXPECT_EQ(a->spots[1].Get(), root);
    EXPECT_EQ(a->spots[2].Get(), root->Find("A"));
    EXPECT_EQ(a->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(a->awakeSawPartnerCount, 9);  // fields and references of the whole build exist in Awake
    // A has no position of its own, so the root's turn and scale act on a zero offset and its
    // world x stays the root's 1.
    EXPECT_NEAR(root->Find("A")->Position().x, 1, 1e-5);
    EXPECT_NEAR(root->LossyScale().y, 2, 1e-5);
}

// Each test writes its templates into a folder of its own: ctest runs them side by side.
TEST_F(LoaderTest, TemplatesPlacedWithOverridesAndInstantiatedAsCopies) {
    // The "prefab" value below is this path relative to Dir(), without the .json ending.
    const fs::path dir = fs::path(rt.GetResources().Dir()) / "Prefabs" / "TestPair";
    fs::create_directories(dir);
    {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before Build reads it.
        std::ofstream(dir / "Pair.json") << R"({"name": "Pair", "components": [{"type": "Probe", "count": 1,
            "partner": "/Other", "label": "template"}],
            "children": [{"name": "Other", "components": [{"type": "Probe", "count": 2}]}]})";
    }
    // What the placing node says is laid over the template. The Probe entry changes count from 1
    // to 10 and leaves label alone, the child called Other is matched by name, and Extra matches
    // nothing and so is added.
    engine::Node* root = Build(R"({"name": "Root", "children": [
        {"prefab": "Prefabs/TestPair/Pair", "name": "P1", "position": [5, 0, 0],
         "components": [{"type": "Probe", "count": 10}],
         "children": [{"name": "Other", "components": [{"type": "Probe", "label": "overridden"}]},
                      {"name": "Extra"}]}]})");
    fs::remove_all(dir);
    engine::Node* p1 = root->Find("P1");
    ASSERT_NE(p1, nullptr);
    Probe* top = p1->GetComponent<Probe>();
    EXPECT_EQ(top->count, 10);            // overridden
    EXPECT_EQ(top->label, "template");    // kept
    EXPECT_EQ(top->partner.Get(), p1->Find("Other")->GetComponent<Probe>());  // "/" is the template's root
    EXPECT_EQ(p1->Find("Other")->GetComponent<Probe>()->label, "overridden");
    EXPECT_EQ(p1->Find("Other")->GetComponents<Probe>().size(), 1u);  // overridden, not added
    EXPECT_NE(p1->Find("Extra"), nullptr);
    EXPECT_EQ(p1->LocalPosition(), engine::Vec3(5, 0, 0));

    // A live copy: references inside the copy point into it, the rest stay.
    top->target = root;
    // partner leads to Other inside P1, so the copy must use its own Other; target was just set to
    // root, outside P1, and must still be that root. A count of 10 shows that the placed node is
    // copied, not the template with its 1.
    engine::Node* copy = engine::Instantiate(World(), p1, root);
    Probe* ctop = copy->GetComponent<Probe>();
    EXPECT_NE(ctop, top);
    EXPECT_EQ(ctop->count, 10);
    EXPECT_EQ(ctop->partner.Get(), copy->Find("Other")->GetComponent<Probe>());
    EXPECT_EQ(ctop->target.Get(), root);
}

// An overriding list replaces the template's list instead of being merged with it: ["A"] becomes
// B, C, A. A is put last so that a template entry left in slot 0, or applied after the override,
// would show.
TEST_F(LoaderTest, OverriddenReferencesReplaceTheTemplatesOwn) {
    const fs::path dir = fs::path(rt.GetResources().Dir()) / "Prefabs" / "TestSpots";
    fs::create_directories(dir);
    {
        std::ofstream(dir / "Spots.json") << R"({"name": "Spots", "components": [{"type": "Probe",
            "spots": ["A"], "target": "A", "partner": "."}],
            "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]})";
    }
    // A longer list than the template's, a reference set to another node, one set to null.
    engine::Node* root = Build(R"({"name": "Root", "children": [
        {"prefab": "Prefabs/TestSpots/Spots", "name": "S",
         "components": [{"type": "Probe", "spots": ["B", "C", "A"], "target": "B", "partner": null}]}]})");
    fs::remove_all(dir);
    engine::Node* s = root->Find("S");
    Probe* p = s->GetComponent<Probe>();
    ASSERT_EQ(p->spots.size(), 3u);
    EXPECT_EQ(p->spots[0].Get(), s->Find("B"));
    EXPECT_EQ(p->spots[1].Get(), s->Find("C"));
    EXPECT_EQ(p->spots[2].Get(), s->Find("A"));
    EXPECT_EQ(p->target.Get(), s->Find("B"));
    // The template's "." would give S's own Probe here, so an explicit null has to differ from a
    // key that is absent.
    EXPECT_EQ(p->partner.Get(), nullptr);
}

// Each successful Load adds a user and needs a Release of its own. UnloadUnused drops entries
// without users and returns how many it dropped.
TEST_F(LoaderTest, ResourcesAreCachedCountedAndUnloaded) {
    engine::Resources& res = rt.GetResources();
    const fs::path file = fs::path(res.Dir()) / "Prefabs" / "TestCached.json";
    { std::ofstream(file) << R"({"name": "X"})"; }
    auto a = res.Load("Prefabs/TestCached");
    fs::remove(file);
    auto b = res.Load("Prefabs/TestCached");  // from the cache: the file is gone
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(res.Users("Prefabs/TestCached"), 2);
    res.Release("Prefabs/TestCached");
    EXPECT_EQ(res.UnloadUnused(), 0);
    res.Release("Prefabs/TestCached");
    // a and b are still in scope here, so what counts is the Load and Release calls, not the
    // pointers held.
    EXPECT_EQ(res.UnloadUnused(), 1);
    EXPECT_FALSE(res.IsCached("Prefabs/TestCached"));
    // With the entry dropped and the file deleted there is nothing left to read, and Load answers
    // with null rather than an exception.
    EXPECT_EQ(res.Load("Prefabs/TestCached"), nullptr);
}

struct BadCase {
    const char* json;
    // Place of the bad value: keys and zero-based indices joined by slashes, empty for none of the
    // rows.
    const char* pointer;
    const char* expected;  // a piece of the message
};

// Joins the loader fixture to the table, so each row runs as a test with its own fixture object.
class LoaderErrors : public LoaderTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(LoaderErrors, NameFilePointerExpectedAndFound) {
    const BadCase& c = GetParam();
    try {
        Build(c.json);
        // Reached only if Build did not throw. FAIL returns from the test, so the check on Roots
        // is skipped then.
        FAIL() << "loaded a bad file: " << c.json;
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.File(), "<test>");
        EXPECT_EQ(e.Pointer(), c.pointer);
        EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("found"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(World().Roots().empty());  // nothing half-built stays behind
}

// An unknown key is reported at the key itself, a bad list entry at its index. In the row with
// partner "B" the node exists but has no Probe, so the path resolves and the component is what is
// missing.
INSTANTIATE_TEST_SUITE_P(
    Table, LoaderErrors,
    ::testing::Values(
        BadCase{R"({"children": [{"components": [{"type": "Probe", "count": "two"}]}]})",
                "/children/0/components/0/count", "expected an integer of 32 bits (-2147483648 to 2147483647), found \"two\""},
        BadCase{R"({"components": [{"type": "Probe", "speed": true}]})", "/components/0/speed", "a number"},
        BadCase{R"({"components": [{"type": "Probe", "mood": "Sad"}]})", "/components/0/mood", "\"Angry\""},
        BadCase{R"({"components": [{"type": "Probe", "offset": [1, 2]}]})", "/components/0/offset", "3 numbers"},
        BadCase{R"({"components": [{"type": "Probe", "tint": "red"}]})", "/components/0/tint", "a colour"},
        BadCase{R"({"components": [{"type": "Probe", "target": "Nowhere"}]})", "/components/0/target",
                "no node at \"Nowhere\""},
        BadCase{R"({"children": [{"name": "B"}], "components": [{"type": "Probe", "partner": "B"}]})",
                "/components/0/partner", "carrying Probe"},
        BadCase{R"({"components": [{"type": "Probe", "spots": ["/x"]}]})", "/components/0/spots/0", "no node at"},
        BadCase{R"({"components": [{"type": "Nope"}]})", "/components/0/type", "a registered component type"},
        BadCase{R"({"components": [{"type": "Probe", "cuont": 1}]})", "/components/0/cuont", "a field of Probe"},
        BadCase{R"({"colour": 1})", "/colour", "a node key"},
        BadCase{R"({"layer": "Ceiling"})", "/layer", "a layer name"},
        BadCase{R"({"prefab": "Prefabs/DoesNotExist"})", "/prefab", "a template at"},
        BadCase{R"({"children": [3]})", "/children/0", "a node (an object)"}));

TEST(LoaderFiles, SyntaxErrorNamesFileLineAndColumn) {
    const fs::path file = fs::temp_directory_path() / "innkeep_bad_syntax.json";
    { std::ofstream(file) << "{\n  \"name\": \"x\",\n  oops\n}"; }
    try {
        engine::ReadJsonFile(file.string());
        FAIL();
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.File(), file.string());
        // Text that does not parse has no tree to point into, so Pointer() holds a position
        // counted from 1: "oops" follows two spaces on the third line.
        EXPECT_EQ(e.Pointer(), "line 3 column 3");
    }
    fs::remove(file);
}

}  // namespace
