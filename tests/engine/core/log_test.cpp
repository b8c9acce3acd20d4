// The log file: a run of identical lines is written once with a count, the file rotates
// within its bound, and a file that cannot be written is reported, not fatal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace {

// Drives the log through files in a temporary folder and reads them back. Configure returns an
// empty string on success and a description of the problem otherwise; the tests then log, call
// Flush and compare the file, or the lines Tail keeps in memory. The configuration outlives a
// single test, so TearDown resets it before deleting the folder.
class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("innkeep_log_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        engine::log::Configure({});  // back to the in-memory tail only
        fs::remove_all(dir);
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static int Count(const std::string& rText, const std::string& rPiece) {
        int n = 0;
        // The search resumes one character after each hit, so overlapping matches would count too.
        for (size_t at = rText.find(rPiece); at != std::string::npos; at = rText.find(rPiece, at + 1)) ++n;
        return n;
    }
    fs::path dir;
};

TEST_F(LogFileTest, RepeatedLinesAreFoldedIntoOneWithTheirCount) {
    const fs::path file = dir / "innkeep.log";
    ASSERT_EQ(engine::log::Configure({file.string()}), "");
    // The first of these 50 lines is written and the other 49 become the count.
    for (int i = 0; i < 50; ++i) engine::log::Info("当前客人总数量为: {0}", 60);
    engine::log::Info("Innkeep stopping");
    // Another line came between, so this starts a new run and is written again: twice in the file,
    // but 50 + 1 = 51 times in memory.
    engine::log::Info("当前客人总数量为: {0}", 60);
    engine::log::Flush();
    const std::string text = Read(file);
    EXPECT_EQ(Count(text, "当前客人总数量为: 60"), 2) << text;
    EXPECT_EQ(Count(text, "\u2026 repeated 49 times"), 1) << text;
    // The count comes before the line that ended the run.
    EXPECT_LT(text.find("repeated 49 times"), text.find("Innkeep stopping"));
    // The in-memory tail keeps every line as written.
    EXPECT_EQ(Count([] {
                  std::string all;
                  for (auto& l : engine::log::Tail()) all += l + "\n";
                  return all;
              }(),
                    "当前客人总数量为: 60"),
              51);
}

TEST_F(LogFileTest, TheFileRotatesWithinItsBound) {
    const fs::path file = dir / "innkeep.log";
    engine::log::Options o;
    o.filePath = file.string();
    o.maxFileBytes = 4096;
    // Counts the rotated files only; the current one comes on top, which makes three.
    o.maxFiles = 2;
    ASSERT_EQ(engine::log::Configure(o), "");
    // The number makes each line different, so none are folded. At 28 bytes or more each, 2000
    // lines exceed 56000 bytes, far over the 12288 that three files may hold, so the oldest must
    // be dropped.
    for (int i = 0; i < 2000; ++i) engine::log::Info("guest {} checked in at desk 0", i);
    engine::log::Flush();
    int files = 0;
    uintmax_t bytes = 0;
    for (auto& e : fs::directory_iterator(dir)) {
        ++files;
        bytes += fs::file_size(e.path());
        EXPECT_LE(fs::file_size(e.path()), 4096u) << e.path();
    }
    EXPECT_EQ(files, 3);  // innkeep.log, innkeep.1.log, innkeep.2.log
    EXPECT_LE(bytes, 3u * 4096);
    EXPECT_NE(Read(file).find("guest 1999 checked in"), std::string::npos);
}

TEST_F(LogFileTest, AFileThatCannotBeWrittenIsReportedAndTheLogGoesOn) {
    struct Case {
        std::string path;
        const char* says;
    };
    // /dev/null is not a directory, so nothing can be created beneath it, whatever rights the test
    // runs with.
    const Case cases[] = {{dir.string(), "it is a directory"}, {"/dev/null/innkeep.log", "/dev/null/innkeep.log"}};
    for (const Case& c : cases) {
        const std::string problem = engine::log::Configure({c.path});
        EXPECT_NE(problem.find("cannot write the log file"), std::string::npos) << c.path;
        EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
        engine::log::Info("still logging after {}", c.path);
        // rfind from position 0 can match only at the start, so this checks a prefix of the newest
        // line.
        EXPECT_EQ(engine::log::Tail().back().rfind("still logging after " + c.path, 0), 0u);
    }
}

}  // namespace
