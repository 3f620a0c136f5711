#include "engine/runner/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Launch.h"
#include "app/LaunchOptions.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "tests/support/TempContent.h"

namespace lumora_test {

// Logs every key of the game's key table that goes down or up, with the frame it happened in.
class KeyJournal : public engine::MonoBehaviour {
    LUMORA_OBJECT(KeyJournal, engine::MonoBehaviour)
public:
    void Update() override {
        for (int k = 1; k < engine::kKeyCodeCount; ++k) {
            auto key = static_cast<engine::KeyCode>(k);
            std::string frame = std::to_string(engine::Time::frameCount());
            if (engine::Input::GetKeyDown(key)) engine::Log::Info("down " + std::to_string(k) + " @" + frame);
            if (engine::Input::GetKeyUp(key)) engine::Log::Info("up " + std::to_string(k) + " @" + frame);
        }
    }
};

LUMORA_DEFINE_TYPE(KeyJournal, "LumoraTest.KeyJournal") {}

}  // namespace lumora_test

namespace {

// Loads the second scene of the build list once it starts, as a splash scene would.
class LoadSceneOnStart : public engine::MonoBehaviour {
    LUMORA_OBJECT(LoadSceneOnStart, engine::MonoBehaviour)
public:
    void Start() override { engine::SceneManager::LoadScene(1); }
};

// Reports that it could not do its job, as a level spawner does when no level loads.
class FailOnStart : public engine::MonoBehaviour {
    LUMORA_OBJECT(FailOnStart, engine::MonoBehaviour)
public:
    void Start() override { engine::Application::ReportFailure("the level could not be loaded"); }
};

}  // namespace

LUMORA_DEFINE_TYPE(LoadSceneOnStart, "Test.LoadSceneOnStart") {}
LUMORA_DEFINE_TYPE(FailOnStart, "Test.FailOnStart") {}

namespace {

// The executable's way in: its command line read, then the run it asks for.
int RunLumora(std::vector<std::string> args) {
    std::vector<const char*> argv{"lumora"};
    for (auto& a : args) argv.push_back(a.c_str());
    auto parsed = lumora::app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    if (!parsed.options) return parsed.exitCode;
    int code = lumora::app::Launch(*parsed.options);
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

TEST_F(HeadlessRunnerTest, StartsANamedSceneAndPressesTheKeysOneAFrame) {
    content.Write("build.json", R"({"scenes": ["Boot", "Keys"]})");
    content.Write("scenes/Boot.json", R"({"objects": [{"name": "Root"}]})");
    content.Write("scenes/Keys.json", R"({"objects": [{"name": "Journal", "components": [{"type": "LumoraTest.KeyJournal"}]}]})");
    const std::string a = std::to_string(static_cast<int>(engine::KeyCode::A));
    const std::string space = std::to_string(static_cast<int>(engine::KeyCode::Space));
    // Headless, and offscreen before a screenshot: the keys are pressed the same way in both.
    const std::string shot = (content.root() / "shot.png").string();
    for (const std::vector<std::string>& front : {std::vector<std::string>{}, {"--screenshot", shot, "--size", "54x96"}}) {
        std::vector<std::string> args{"--content", content.root().string(), "--data-dir", data, "--frames", "4",
                                      "--scene", "Keys", "--keys", "a Space"};
        args.insert(args.end(), front.begin(), front.end());
        log.Clear();
        ASSERT_EQ(RunLumora(args), 0) << args.back();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Started scene 'Keys'"));
        // The scene comes in at the end of frame 1; the first key goes down in frame 2.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "down " + a + " @2")) << args.back();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "up " + a + " @3")) << args.back();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "down " + space + " @3")) << args.back();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "up " + space + " @4")) << args.back();
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(shot));

    EXPECT_EQ(RunLumora({"--content", content.root().string(), "--data-dir", data, "--scene", "Nowhere"}), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "There is no scene 'Nowhere' in the build list"));
    EXPECT_EQ(RunLumora({"--content", content.root().string(), "--data-dir", data, "--keys", "A Hyper"}), 2);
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

// A run whose game reported that it could not do something (no level, no save) goes on to its
// end but does not end as a success.
TEST_F(HeadlessRunnerTest, AFailureTheGameReportsEndsTheRunWithACode) {
    content.Write("build.json", R"({"scenes": ["Boot"]})");
    content.Write("scenes/Boot.json", R"({"objects": [{"components": [{"type": "Test.FailOnStart"}]}]})");
    EXPECT_EQ(RunLumora({"--content", content.root().string(), "--data-dir", data, "--frames", "10", "--offline"}), 1);
    content.Write("scenes/Boot.json", R"({"objects": [{"name": "Root"}]})");
    EXPECT_EQ(RunLumora({"--content", content.root().string(), "--data-dir", data, "--frames", "10", "--offline"}), 0)
        << "failures belong to the run that reported them";
}

}  // namespace
