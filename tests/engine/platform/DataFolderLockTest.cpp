#include "engine/platform/DataFolderLock.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/DataFolder.h"
#include "engine/runner/HeadlessRunner.h"
#include "engine/testing/TestWorld.h"
#include "tests/support/TempContent.h"

namespace {

TEST(DataFolderLock, OneHolderAtATimeAndFreedWhenTheHolderEnds) {
    engine::testing::TestWorld world;
    auto folder = world.dataFolder() / "saves";
    {
        engine::DataFolderLock first(folder);
        ASSERT_TRUE(first.held()) << first.error();
        engine::DataFolderLock second(folder);
        EXPECT_FALSE(second.held());
        EXPECT_NE(second.error().find("another game is already running on the data folder"), std::string::npos)
            << second.error();
    }
    engine::DataFolderLock later(folder);
    EXPECT_TRUE(later.held()) << later.error();
}

// A second game started on a data folder in use stops before it touches any saved file.
TEST(DataFolderLock, ASecondGameOnTheSameFolderExitsWithoutRunning) {
    engine::LogCapture log;
    lumora_test::TempContent content;
    content.Write("build.json", R"({"scenes": ["Boot"]})");
    content.Write("scenes/Boot.json", R"({"objects": [{"name": "Root"}]})");
    std::string data = (content.root() / "data").string();
    engine::RunOptions options;
    options.contentDir = content.root();
    options.dataDir = data;
    options.frames = 2;
    options.offline = true;
    int code = 0;
    {
        engine::DataFolderLock running(data);
        ASSERT_TRUE(running.held());
        code = engine::HeadlessRunner::Run(options);
    }
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Started scene"));
    EXPECT_EQ(engine::HeadlessRunner::Run(options), 0);
    engine::DataFolder::Set({});
}

// A folder that cannot be made says why (a read-only mount, a file in the way), instead of the
// "No such file or directory" of the lock file that then could not be opened.
TEST(DataFolderLock, AFolderThatCannotBeMadeReportsTheRealError) {
    engine::testing::TestWorld world;
    std::ofstream(world.dataFolder() / "taken") << "a file where a folder should go";
    const auto folder = world.dataFolder() / "taken" / "saves";
    engine::DataFolderLock lock(folder);
    EXPECT_FALSE(lock.held());
    EXPECT_NE(lock.error().find("cannot create the data folder '" + folder.string() + "': Not a directory"),
              std::string::npos)
        << lock.error();
}

// A run killed while it wrote a save or a download leaves a temporary beside the file; with the
// folder taken no one else can be writing it, so the next launch removes what is left. Files that
// only look alike, and this process's own, stay.
TEST(DataFolderLock, TakingTheFolderSweepsTheTemporariesOfKilledRuns) {
    engine::testing::TestWorld world;
    const auto folder = world.dataFolder() / "saves";
    std::filesystem::create_directories(folder / "bundles");
    const std::string self = std::to_string(::getpid());
    const std::vector<std::string> stale{"prefs.json.tmp.999999.3", "bundles/0123456789abcdef.bundle.tmp.424242.1"};
    const std::vector<std::string> kept{"prefs.json",        "prefs.json.corrupt", "notes.tmp.txt",
                                        "prefs.json.tmp.12", "bundles/0123456789abcdef.bundle",
                                        "prefs.json.tmp." + self + ".1"};
    for (const auto& name : stale) std::ofstream(folder / name) << "partial";
    for (const auto& name : kept) std::ofstream(folder / name) << "kept";
    {
        engine::DataFolderLock lock(folder);
        ASSERT_TRUE(lock.held()) << lock.error();
    }
    for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
}

// A second game that finds the folder taken leaves the first one's temporaries alone.
TEST(DataFolderLock, AGameThatDoesNotGetTheFolderSweepsNothing) {
    engine::testing::TestWorld world;
    const auto folder = world.dataFolder() / "saves";
    engine::DataFolderLock running(folder);
    ASSERT_TRUE(running.held());
    std::ofstream(folder / "prefs.json.tmp.999999.3") << "being written";
    engine::DataFolderLock second(folder);
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(std::filesystem::exists(folder / "prefs.json.tmp.999999.3"));
}

}  // namespace
