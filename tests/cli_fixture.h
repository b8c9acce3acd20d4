#pragma once
// Shared fixture for tests that run the innkeep executable: each test gets a folder of its own
// under the temporary directory, a Run that captures the exit code and everything printed, and
// helpers to name and read files in that folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

struct CliResult {
    int code;  // -1: killed by a signal
    std::string output;
};

class CliFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';  // parameterised tests
        dir = std::filesystem::temp_directory_path() /
              ("innkeep_cli_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // A test may have taken its own rights away to check a read-only save.
        std::error_code ec;
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ec);
        std::filesystem::remove_all(dir, ec);
    }

    /// Runs the game with rArgs (stdin closed); what it printed stays in out.txt as well.
    CliResult Run(const std::string& rArgs) {
        const std::string out = (dir / "out.txt").string();
        const std::string cmd = std::string(INNKEEP_BINARY) + " " + rArgs + " >" + out + " 2>&1 </dev/null";
        const int status = std::system(cmd.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out)};
    }
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    /// rName inside the test's folder.
    std::string P(const std::string& rName) const { return (dir / rName).string(); }
    std::string Save() const { return P("save.db"); }

    std::filesystem::path dir;
};
