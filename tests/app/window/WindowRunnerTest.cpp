// The screenshot mode of the runner, run as a player or a build script runs it: its own process,
// the shipped content (or a damaged copy of it), a fresh data folder.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct ScreenshotCase {
    const char* name;
    bool breakFirstLevel;  // the first position's level file is a folder
    int exitCode;
};
void PrintTo(const ScreenshotCase& c, std::ostream* os) { *os << c.name; }

class ScreenshotRun : public ::testing::TestWithParam<ScreenshotCase> {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "lumora-shot-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
};

// A picture of a game whose level never loaded is no success: a script taking screenshots of
// the content must learn of it from the exit code.
TEST_P(ScreenshotRun, EndsWithAFailureCodeWhenTheLevelDidNotLoad) {
    const ScreenshotCase& c = GetParam();
    const fs::path content = root / "content";
    fs::copy(fs::path(LUMORA_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    if (c.breakFirstLevel) {
        fs::remove(content / "addressables" / "Level 1.json");
        fs::create_directory(content / "addressables" / "Level 1.json");
    }
    // A player who has answered the consent question, so that the level comes up.
    fs::create_directories(root / "data");
    std::ofstream(root / "data" / "prefs.json") << R"({"version": 1, "values": {"CAN_SHOW_CONSENT": {"int": 1}}})";
    const fs::path shot = root / "shot.png";
    const std::string command = std::string("'") + LUMORA_APP + "' --content '" + content.string() + "' --data-dir '" +
                                (root / "data").string() + "' --screenshot '" + shot.string() +
                                "' --frames 600 --size 108x192 2>&1";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string output;
    char line[1024];
    while (std::fgets(line, sizeof line, out)) output += line;
    const int status = pclose(out);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << output.substr(output.size() > 2000 ? output.size() - 2000 : 0);
    EXPECT_TRUE(fs::exists(shot)) << "the picture is still written, to show what went wrong";
    const bool reported = output.find("lumora: No level could be loaded at position 1") != std::string::npos;
    EXPECT_EQ(reported, c.breakFirstLevel);
    if (c.breakFirstLevel) {
        EXPECT_NE(output.find("Level 1.json' is not a regular file (a folder)"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ScreenshotRun,
                         ::testing::Values(ScreenshotCase{"ShippedContent", false, 0},
                                           ScreenshotCase{"FirstLevelUnreadable", true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
