/*
 * Checks how CommandLine::Parse turns an argument list into options and how it refuses bad input.
 * On refusal the returned optional is empty and the error string holds the reason; on success,
 * options not given keep their defaults. An unknown language is not a refusal: parsing succeeds,
 * and after ApplyToWorld the language is English and the log holds a warning.
 */
#include "engine/runner/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/testing/TestWorld.h"

namespace {

using engine::CommandLine;

// Adds the program name that a real argv holds in its first slot, so tests list only the options.
// No null entry follows the last argument, so the count alone marks the end.
std::optional<CommandLine> Parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "lumora");
    return CommandLine::Parse(static_cast<int>(args.size()), args.data(), error);
}

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    auto cl = Parse({"--data-dir", "saves", "--content", "pack", "--seed", "42", "--offline", "--language", "french",
                     "--frames", "120", "--time-step", "0.02"},
                    error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->dataDir, std::filesystem::path("saves"));
    EXPECT_EQ(cl->contentDir, std::filesystem::path("pack"));
    EXPECT_EQ(cl->seed, 42u);
    EXPECT_TRUE(cl->offline);
    // The name is matched whatever its case and stored in its standard spelling.
    EXPECT_EQ(cl->language, "French");
    EXPECT_EQ(cl->frames, 120);
    EXPECT_DOUBLE_EQ(cl->timeStep, 0.02);

    auto defaults = Parse({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_FALSE(defaults->offline);
    EXPECT_DOUBLE_EQ(defaults->timeStep, 1.0 / 60.0);
}

TEST(CommandLine, ReadsTheStartSceneAndTheKeysToPress) {
    std::string error;
    // Runs of spaces and tabs separate the keys and give no empty names, even at the ends; each
    // name keeps its case.
    auto cl = Parse({"--scene", "AdsSample", "--keys", " A  space\tEscape "}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->scene, "AdsSample");
    EXPECT_EQ(cl->keys, (std::vector<std::string>{"A", "space", "Escape"}));
    auto defaults = Parse({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_FALSE(defaults->scene);
    EXPECT_TRUE(defaults->keys.empty());
}

TEST(CommandLine, RefusesBadInputWithAReason) {
    struct Case {
        std::vector<const char*> args;
        const char* reason;
    };
    // "12x", "2.9" and "1e10" begin with valid digits, so the whole text has to be checked, not
    // just its start. 4294967296 is 2^32, one more than a 32-bit unsigned seed can hold. NaN makes
    // every ordered comparison false, so a test for "zero or less" alone would let it through.
    const Case cases[] = {
        {{"--frames"}, "needs a value"},
        {{"--frames", "-3"}, "--frames needs a whole number"},
        {{"--frames", "12x"}, "--frames needs a whole number"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--time-step", "0"}, "--time-step needs seconds"},
        {{"--time-step", "nan"}, "--time-step needs seconds"},
        {{"--time-step", "inf"}, "--time-step needs seconds"},
        {{"--frames", "1e10"}, "--frames needs a whole number"},
        {{"--frames", "2.9"}, "--frames needs a whole number"},
        {{"--frames", "99999999999"}, "--frames needs a whole number"},
        {{"--seed", "4294967296"}, "--seed needs a whole number"},
        {{"--data-dir", ""}, "needs a folder"},
        {{"--fullscreen"}, "unknown option"},
        {{"--scene", ""}, "--scene needs a scene name"},
        {{"--scene"}, "needs a value"},
        {{"--keys", "  "}, "--keys needs at least one key name"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case keeps an earlier reason from satisfying a later check.
        std::string error;
        EXPECT_FALSE(Parse(c.args, error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(CommandLine, UnknownLanguageIsLoggedAndTheDefaultKept) {
    engine::testing::TestWorld world;
    std::string error;
    auto cl = Parse({"--language", "Elvish"}, error);
    ASSERT_TRUE(cl) << error;
    cl->ApplyToWorld();
    EXPECT_EQ(engine::Application::systemLanguage(), engine::SystemLanguage::English);
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning, "unknown language \"Elvish\""));
}

}  // namespace
