#include "engine/platform/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "tests/support/TempContent.h"

namespace {

// Loads the second scene of the build list once it starts, as a splash scene would.
class LoadSceneOnStart : public engine::MonoBehaviour {
    LUMORA_OBJECT(LoadSceneOnStart, engine::MonoBehaviour)
public:
    void Start() override { engine::SceneManager::LoadScene(1); }
};

}  // namespace

LUMORA_DEFINE_TYPE(LoadSceneOnStart, "Test.LoadSceneOnStart") {}

namespace {

int RunLumora(std::vector<std::string> args) {
    std::vector<const char*> argv{"lumora"};
    for (auto& a : args) argv.push_back(a.c_str());
    int code = engine::HeadlessRunner::Run(static_cast<int>(argv.size()), argv.data());
    engine::DataFolder::Set({});
    return code;
}

class HeadlessRunnerTest : public ::testing::Test {
protected:
    engine::LogCapture log;
    lumora_test::TempContent content;
    std::string data = (content.root() / "data").string();
};

TEST_F(HeadlessRunnerTest, BootsTheFirstSceneOfTheBuildListAndRunsItsFrames) {
    content.Write("build.json", R"({"scenes": ["Boot", "Game"]})");
    content.Write("scenes/Boot.json", R"({"objects": [{"name": "Root", "children": [{"name": "Child"}]}]})");
    EXPECT_EQ(RunLumora({"--content", content.root().string(), "--data-dir", data, "--frames", "5", "--offline"}), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Started scene 'Boot'"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(HeadlessRunnerTest, BadContentOrArgumentsEndTheRunWithACode) {
    EXPECT_EQ(RunLumora({"--content", content.root().string(), "--data-dir", data}), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "build.json is missing"));

    content.Write("build.json", R"({"scenes": ["Boot"]})");
    content.Write("scenes/Boot.json", R"({"objects": [{"components": [{"type": "Nope"}]}]})");
    EXPECT_EQ(RunLumora({"--content", content.root().string(), "--data-dir", data}), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "scenes/Boot.json: $.objects[0].components[0].type"));

    EXPECT_EQ(RunLumora({"--frames", "many"}), 2);
}

// The shipped loading scene hands over to a game scene that no longer builds: the run ends
// with a failure code and the message, not with success after idling out its frames.
TEST_F(HeadlessRunnerTest, ShippedLoadingSceneHandingOverToABrokenGameSceneEndsWithACode) {
    std::filesystem::copy(std::filesystem::path(LUMORA_SOURCE_DIR) / "content", content.root(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    content.Write("scenes/Main.json", R"({"objects": [{"components": [{"type": "Nope"}]}]})");
    EXPECT_EQ(RunLumora({"--content", content.root().string(), "--data-dir", data, "--frames", "1200", "--offline"}), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Started scene 'Preload'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Scene 'Main' could not be built"));
}

// The first scene starts, then hands over to a scene that fails to build: the run stops there
// with a failure code instead of idling to the end and reporting success.
TEST_F(HeadlessRunnerTest, ASceneThatFailsToBuildLaterEndsTheRunWithACode) {
    content.Write("build.json", R"({"scenes": ["Boot", "Main"]})");
    content.Write("scenes/Boot.json", R"({"objects": [{"components": [{"type": "Test.LoadSceneOnStart"}]}]})");
    content.Write("scenes/Main.json", R"({"objects": [{"components": [{"type": "Nope"}]}]})");
    EXPECT_EQ(RunLumora({"--content", content.root().string(), "--data-dir", data, "--frames", "600", "--offline"}), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Started scene 'Boot'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Scene 'Main' could not be built"));
}

}  // namespace
