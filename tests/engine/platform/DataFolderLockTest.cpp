#include "engine/platform/DataFolderLock.h"

#include <gtest/gtest.h>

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

}  // namespace
