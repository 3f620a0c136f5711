/*
 * Checks how the launcher reads its command line. Parse hands a list of arguments to
 * ParseCommandLine, and the tests look either at the options that come back or, when there are
 * none, at the exit code and the text meant for standard output and standard error. A table holds
 * the lines that end without options, and separate tests cover combinations, the help text and its
 * copy in the README. The last test starts the built program through a shell, because what it
 * leaves on disk shows only in a real run.
 */
#include "app/LaunchOptions.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/testing/TestWorld.h"
#include "tests/support/TempContent.h"

namespace {

using lumora::app::ParseCommandLine;
using lumora::app::ParsedCommandLine;

// Puts the program name in front, as a real argv has it, so {"--frames"} arrives with a count of
// 2. The pointers in argv lead into args, which therefore has to stay unchanged until
// ParseCommandLine returns. No null pointer closes the array; the count alone marks its end.
ParsedCommandLine Parse(std::vector<std::string> args) {
    std::vector<const char*> argv{"lumora"};
    for (const auto& a : args) argv.push_back(a.c_str());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(LaunchOptions, ReadsEveryOption) {
    lumora_test::TempContent content;
    // --content is refused when its folder does not exist, so the test needs a real one. The saves
    // folder is only named here, not created by the test.
    const std::string data = (content.root() / "saves").string();
    // Some values are deliberately untidy: the language is in lower case, and the keys are parted
    // by a double space and a tab, with blanks at both ends.
    auto parsed = Parse({"--data-dir", data, "--content", content.root().string(), "--seed", "42", "--offline",
                         "--language", "french", "--frames", "120", "--time-step", "0.02", "--scene", "AdsSample",
                         "--keys", " A  space\tEscape ", "--ads", "no-fill", "--remote-config", "failing",
                         "--screenshot", "shot.png", "--size", "960x540"});
    // An assertion rather than an expectation, since the next line dereferences the optional.
    ASSERT_TRUE(parsed.options) << parsed.err;
    const auto& o = *parsed.options;
    EXPECT_EQ(o.run.dataDir, std::filesystem::path(data));
    EXPECT_EQ(o.run.contentDir, content.root());
    EXPECT_EQ(o.run.seed, 42u);
    EXPECT_EQ(o.bot.seed, 42u) << "the seed drives the bot's choices too";
    EXPECT_TRUE(o.run.offline);
    EXPECT_EQ(o.run.language, "French");
    EXPECT_EQ(o.run.frames, 120);
    EXPECT_DOUBLE_EQ(o.run.timeStep, 0.02);
    EXPECT_EQ(o.run.scene, "AdsSample");
    // Blanks of any number only separate the names, the lower-case "space" is still recognised,
    // and the keys keep the order in which they were given.
    EXPECT_EQ(o.run.keys, (std::vector<engine::KeyCode>{engine::KeyCode::A, engine::KeyCode::Space,
                                                         engine::KeyCode::Escape}));
    EXPECT_EQ(o.ads, "no-fill");
    EXPECT_EQ(o.remoteConfig, "failing");
    EXPECT_EQ(o.front.screenshot, "shot.png");
    EXPECT_EQ(o.front.width, 960);
    EXPECT_EQ(o.front.height, 540);

    // These need a line of their own: --window does not go with --screenshot, and the level
    // options are refused without --autoplay.
    auto bot = Parse({"--autoplay", "--level", "6", "--levels", "10", "--max-seconds", "90.5", "--window"});
    ASSERT_TRUE(bot.options) << bot.err;
    EXPECT_TRUE(bot.options->autoplay);
    EXPECT_TRUE(bot.options->front.window);
    EXPECT_EQ(bot.options->bot.level, 6);
    EXPECT_EQ(bot.options->bot.levels, 10);
    EXPECT_DOUBLE_EQ(bot.options->bot.maxSeconds, 90.5);

    // With no arguments at all, parsing succeeds and gives 600 frames of 1/60 second, which is 10
    // seconds of game time.
    auto defaults = Parse({});
    ASSERT_TRUE(defaults.options);
    EXPECT_FALSE(defaults.options->run.offline);
    EXPECT_FALSE(defaults.options->run.scene);
    EXPECT_TRUE(defaults.options->run.keys.empty());
    EXPECT_EQ(defaults.options->run.frames, 600);
    EXPECT_DOUBLE_EQ(defaults.options->run.timeStep, 1.0 / 60.0);
    EXPECT_FALSE(defaults.options->front.wanted());
    EXPECT_EQ(defaults.options->bot.levels, 1);

    auto twice = Parse({"--frames", "5", "--frames", "7"});
    ASSERT_TRUE(twice.options);
    EXPECT_EQ(twice.options->run.frames, 7) << "the last of a repeated option counts";
}

// One row of the table: a command line that yields no options, and how it ends. The name becomes
// part of the test's name, so it has to be unique and made of letters, digits or underscores.
struct Outcome {
    const char* name;
    std::vector<std::string> args;
    // 0 when help or the version was asked for, 2 when the line was refused.
    int exitCode;
    const char* stdoutStart;  // what standard output starts with ("": nothing is printed there)
    // Follows the same rule as stdoutStart: "" demands that nothing is written there.
    const char* stderrStart;
};

// gtest finds this through argument-dependent lookup and uses it to show a row by its name;
// otherwise it would print the bytes of the struct.
void PrintTo(const Outcome& c, std::ostream* os) { *os << c.name; }

class LaunchOptionsOutcome : public ::testing::TestWithParam<Outcome> {};

// A file standing where a folder is asked for.
const std::string& AFile() {
    // The lambda runs once, so the file is written on first use and shared by the rows that need
    // it. The process id keeps test processes running side by side from using the same path.
    static const std::string path = [] {
        auto p = std::filesystem::temp_directory_path() / ("lumora-options-file-" + std::to_string(::getpid()));
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is handed out.
        std::ofstream(p) << "x";
        return p.string();
    }();
    return path;
}

TEST_P(LaunchOptionsOutcome, ExitsWithItsCodeAndSaysWhy) {
    const Outcome& c = GetParam();
    std::vector<std::string> args;
    // The table cannot spell out a path that depends on the process id, so "@file" stands in for
    // it until the row runs.
    for (const auto& a : c.args) args.push_back(a == "@file" ? AFile() : a);
    auto parsed = Parse(args);
    // This holds for --help and --version too: a line that succeeds with exit code 0 still gives
    // no options to run with.
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitCode, c.exitCode);
    // rfind with position 0 can match only at the very start, which makes it a starts-with test
    // that does not search the rest.
    EXPECT_EQ(parsed.out.rfind(c.stdoutStart, 0), 0u) << parsed.out;
    // Every text starts with "", so the prefix test alone would let unexpected output through.
    if (!*c.stdoutStart) {
        EXPECT_EQ(parsed.out, "");
    }
    EXPECT_EQ(parsed.err.rfind(c.stderrStart, 0), 0u) << parsed.err;
    // Without this, a help row would pass even if a complaint were printed beside the help.
    if (!*c.stderrStart) {
        EXPECT_EQ(parsed.err, "");
    }
}

// Expected texts are prefixes, so wording after them may change freely. HelpWinsOverABadOption
// means that a bad value must not end parsing before a later --help is seen. "--frames --offline"
// lacks a value, because an option is not taken as one, whereas "--frames -3" has a value that
// fails as a number. SeedTooLarge is one above 4294967295, the largest 32-bit unsigned number. The
// last group holds options that are valid by themselves but refused for what stands, or does not
// stand, beside them.
INSTANTIATE_TEST_SUITE_P(
    Table, LaunchOptionsOutcome,
    ::testing::Values(
        Outcome{"Help", {"--help"}, 0, "usage: lumora [options]\n\nGame:\n", ""},
        Outcome{"ShortHelp", {"-h"}, 0, "usage: lumora", ""},
        Outcome{"HelpWinsOverABadOption", {"--frames", "many", "--help"}, 0, "usage: lumora", ""},
        Outcome{"Version", {"--version"}, 0, "lumora 1.", ""},
        Outcome{"UnknownOption", {"--fullscreen"}, 2, "", "lumora: unknown option \"--fullscreen\"\nusage: lumora"},
        Outcome{"StrayArgument", {"level1"}, 2, "", "lumora: unexpected argument \"level1\""},
        Outcome{"LevelInfinite", {"--autoplay", "--level", "inf"}, 2, "",
                "lumora: --level needs a whole number of 1 or more, not \"inf\""},
        Outcome{"LevelExponent", {"--autoplay", "--level", "1e10"}, 2, "", "lumora: --level needs a whole number"},
        Outcome{"LevelFraction", {"--autoplay", "--level", "0.5"}, 2, "", "lumora: --level needs a whole number"},
        Outcome{"LevelZero", {"--autoplay", "--level", "0"}, 2, "", "lumora: --level needs a whole number"},
        Outcome{"LevelsNegative", {"--autoplay", "--levels", "-3"}, 2, "", "lumora: --levels needs a whole number"},
        Outcome{"MaxSecondsNan", {"--autoplay", "--max-seconds", "nan"}, 2, "",
                "lumora: --max-seconds needs a finite number"},
        Outcome{"MaxSecondsZero", {"--autoplay", "--max-seconds", "0"}, 2, "",
                "lumora: --max-seconds needs a finite number"},
        Outcome{"FramesMissing", {"--frames"}, 2, "", "lumora: --frames needs a value"},
        Outcome{"FramesBeforeAnOption", {"--frames", "--offline"}, 2, "", "lumora: --frames needs a value"},
        Outcome{"FramesNegative", {"--frames", "-3"}, 2, "", "lumora: --frames needs a whole number"},
        Outcome{"FramesTrailing", {"--frames", "12x"}, 2, "", "lumora: --frames needs a whole number"},
        Outcome{"FramesExponent", {"--frames", "1e10"}, 2, "", "lumora: --frames needs a whole number"},
        Outcome{"FramesFraction", {"--frames", "2.9"}, 2, "", "lumora: --frames needs a whole number"},
        Outcome{"FramesTooMany", {"--frames", "99999999999"}, 2, "", "lumora: --frames needs a whole number"},
        Outcome{"SeedNegative", {"--seed", "-1"}, 2, "", "lumora: --seed needs a whole number from 0 to 4294967295"},
        Outcome{"SeedTooLarge", {"--seed", "4294967296"}, 2, "", "lumora: --seed needs a whole number"},
        Outcome{"TimeStepZero", {"--time-step", "0"}, 2, "", "lumora: --time-step needs seconds"},
        Outcome{"TimeStepNan", {"--time-step", "nan"}, 2, "", "lumora: --time-step needs seconds"},
        Outcome{"TimeStepInfinite", {"--time-step", "inf"}, 2, "", "lumora: --time-step needs seconds"},
        Outcome{"TimeStepOverASecond", {"--time-step", "1.5"}, 2, "", "lumora: --time-step needs seconds"},
        Outcome{"DataDirEmpty", {"--data-dir", ""}, 2, "", "lumora: --data-dir needs a folder"},
        Outcome{"DataDirIsAFile", {"--data-dir", "@file"}, 2, "", "lumora: --data-dir: \""},
        Outcome{"ContentMissing", {"--content", "/nonexistent"}, 2, "",
                "lumora: --content: there is no folder \"/nonexistent\""},
        Outcome{"ContentIsAFile", {"--content", "@file"}, 2, "", "lumora: --content: \""},
        Outcome{"SceneEmpty", {"--scene", ""}, 2, "", "lumora: --scene needs a scene name"},
        Outcome{"SceneMissing", {"--scene"}, 2, "", "lumora: --scene needs a value"},
        Outcome{"KeysBlank", {"--keys", "  "}, 2, "", "lumora: --keys needs at least one key name"},
        Outcome{"KeysUnknown", {"--keys", "A Hyper"}, 2, "", "lumora: --keys: unknown key \"Hyper\""},
        Outcome{"AdsEmpty", {"--ads", ""}, 2, "", "lumora: --ads needs a file or a profile name"},
        Outcome{"RemoteConfigEmpty", {"--remote-config", ""}, 2, "",
                "lumora: --remote-config needs a file or a profile name"},
        Outcome{"ScreenshotEmpty", {"--screenshot", ""}, 2, "", "lumora: --screenshot needs a file name"},
        Outcome{"SizeNoHeight", {"--window", "--size", "100"}, 2, "", "lumora: --size needs WIDTHxHEIGHT"},
        Outcome{"SizeTooSmall", {"--window", "--size", "10x10"}, 2, "", "lumora: --size needs WIDTHxHEIGHT"},
        Outcome{"SizeTooLarge", {"--screenshot", "a.png", "--size", "9000x100"}, 2, "",
                "lumora: --size needs WIDTHxHEIGHT"},
        Outcome{"SizeSigned", {"--window", "--size", "+540x960"}, 2, "", "lumora: --size needs WIDTHxHEIGHT"},
        // Options that only make sense beside others.
        Outcome{"WindowAndScreenshot", {"--window", "--screenshot", "a.png"}, 2, "",
                "lumora: --window and --screenshot do not go together"},
        Outcome{"SizeAlone", {"--size", "540x960"}, 2, "", "lumora: --size is the size of a window or a screenshot"},
        Outcome{"FramesInTheWindow", {"--window", "--frames", "60"}, 2, "", "lumora: --frames counts the frames"},
        Outcome{"FramesWithTheBot", {"--autoplay", "--frames", "60"}, 2, "",
                "lumora: --frames does not go with --autoplay"},
        Outcome{"TimeStepInTheWindow", {"--window", "--time-step", "0.1"}, 2, "",
                "lumora: --time-step sets the manual clock"},
        Outcome{"KeysInTheWindow", {"--window", "--keys", "Escape"}, 2, "", "lumora: --keys presses keys in a headless run"},
        Outcome{"LevelWithoutTheBot", {"--level", "3"}, 2, "", "lumora: --level is for the player bot: add --autoplay"},
        Outcome{"LevelsWithoutTheBot", {"--levels", "3"}, 2, "", "lumora: --levels is for the player bot"},
        Outcome{"MaxSecondsWithoutTheBot", {"--max-seconds", "30"}, 2, "",
                "lumora: --max-seconds is for the player bot"}),
    [](const ::testing::TestParamInfo<Outcome>& info) { return std::string(info.param.name); });

// The counterpart of the table's last group. A third option can lift a refusal: --frames does not
// go with --autoplay alone, but does once --screenshot is there, and --size is accepted beside a
// screenshot. The last line covers the spelling with an equals sign.
TEST(LaunchOptions, OptionsThatGoTogetherRun) {
    const std::vector<std::vector<std::string>> lines = {
        {"--screenshot", "a.png", "--frames", "420", "--size", "540x960"},
        {"--screenshot", "a.png", "--autoplay", "--frames", "900"},
        {"--window", "--autoplay", "--levels", "3"},
        {"--frames", "600", "--offline", "--time-step", "0.05"},
        {"--autoplay", "--level", "6", "--seed", "3", "--ads", "flaky"},
        {"--frames=30", "--seed=7"},
    };
    for (const auto& line : lines) {
        auto parsed = Parse(line);
        // An expectation, so one refused line does not keep the others from being tried.
        EXPECT_TRUE(parsed.options) << parsed.err;
    }
}

TEST(LaunchOptions, AnUnknownLanguageIsLoggedAndTheDefaultKept) {
    // Has to exist before ApplyToWorld runs, since the warning is looked up in this world's log.
    engine::testing::TestWorld world;
    auto parsed = Parse({"--language", "Elvish"});
    // An unknown language does not make the line invalid, unlike an unknown key, which ends with
    // exit code 2.
    ASSERT_TRUE(parsed.options) << parsed.err;
    parsed.options->run.ApplyToWorld();
    EXPECT_EQ(engine::Application::systemLanguage(), engine::SystemLanguage::English);
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning, "unknown language \"Elvish\""));
}

// Every option is in the help, in its group, and the groups come in order.
TEST(LaunchOptions, TheHelpListsEveryOptionByGroupWithItsDefault) {
    const std::string help = lumora::app::HelpText();
    // "--level N" carries its placeholder because "--level" alone would also be found in
    // "--levels". "-h, --help" is written as one entry since the search expects two spaces right
    // before the text.
    const std::vector<std::pair<const char*, std::vector<const char*>>> groups = {
        {"Game", {"--content", "--data-dir", "--language", "--offline", "--seed", "--scene"}},
        {"Player bot", {"--autoplay", "--level N", "--levels", "--max-seconds"}},
        {"Simulated services", {"--remote-config", "--ads"}},
        {"Window", {"--window", "--screenshot", "--size"}},
        {"Diagnostics", {"--frames", "--time-step", "--keys", "-h, --help", "--version"}},
    };
    // Even the first heading has to lie beyond 0, and it does: the usage line and a blank line
    // come before it, which puts "Game" at 24.
    size_t last = 0;
    for (size_t g = 0; g < groups.size(); ++g) {
        // The line break before and the colon after pick out the heading itself, not the same word
        // inside a description.
        size_t start = help.find(std::string("\n") + groups[g].first + ":\n");
        ASSERT_NE(start, std::string::npos) << groups[g].first;
        EXPECT_GT(start, last) << groups[g].first << " comes in order";
        // A group reaches to the next heading, and the last one to the end of the text. If the
        // next heading is missing, end becomes npos and this group's check is loose, but the
        // following round then stops at the assertion.
        size_t end = g + 1 < groups.size() ? help.find(std::string("\n") + groups[g + 1].first + ":\n") : help.size();
        for (const char* option : groups[g].second) {
            // The two leading spaces look for an option at the head of its entry, not one
            // mentioned within a sentence. The search runs on past the group, so an option listed
            // only in a later one is found beyond end and fails.
            size_t at = help.find(std::string("  ") + option, start);
            EXPECT_TRUE(at != std::string::npos && at < end) << option << " in " << groups[g].first;
        }
        last = start;
    }
    // The same 600 that ReadsEveryOption expects from an empty line, so changing the default means
    // changing both tests and the help.
    EXPECT_NE(help.find("(default: 600)"), std::string::npos);
    EXPECT_NE(help.find("(default: fill)"), std::string::npos);
}

// The README shows the help text as the program prints it, so the two cannot drift apart.
TEST(LaunchOptions, TheReadmeCarriesTheHelpTextAsPrinted) {
    // If the file cannot be opened, the text stays empty and the search below fails, so a missing
    // README is reported as well.
    std::ifstream in(std::string(LUMORA_SOURCE_DIR) + "/README.md");
    std::stringstream readme;
    readme << in.rdbuf();
    // The fences belong to the searched text, so an extra line at either end of the block fails
    // too. The closing fence follows directly, so the help has to end in a line break for the
    // fence to start a line.
    EXPECT_NE(readme.str().find("```\n" + lumora::app::HelpText() + "```\n"), std::string::npos)
        << "README.md should carry, in a fenced block, exactly:\n"
        << lumora::app::HelpText();
}

// Returns what the command writes to standard output; a caller that wants standard error too has
// to redirect it within the command. When the pipe cannot be opened, code is left untouched, so
// callers should start it at a value that means failure.
std::string RunCaptured(const std::string& command, int& code) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    // Called only after reading to the end, as pclose waits for the command and a command with a
    // full pipe would wait for its reader.
    int status = pclose(pipe);
    // pclose returns a wait status, not the exit code itself. A shell ended by a signal has no
    // exit code and gives -1.
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// Run outside a checkout with a fresh home: the help and the version come alone (nothing on
// standard error either), and no data folder is made.
TEST(LaunchOptions, HelpAndVersionTouchNothingOutsideACheckout) {
    // Both options share this folder, and the emptiness check relies on it starting out empty.
    lumora_test::TempContent home;
    for (const std::string option : {"--help", "--version"}) {
        int code = -1;
        const std::string dir = home.root().string();
        // The working directory, HOME and XDG_DATA_HOME all lead into the temporary folder, so a
        // file made through one of them shows up in the check below. The redirection merges
        // standard error into the captured text, where a stray message breaks the exact
        // comparison.
        std::string out = RunCaptured("cd '" + dir + "' && HOME='" + dir + "' XDG_DATA_HOME='" + dir + "/xdg' '" +
                                          LUMORA_APP + "' " + option + " 2>&1",
                                      code);
        EXPECT_EQ(code, 0) << option;
        // The version is compared in full here, while the table checks only "lumora 1.", so a new
        // version number has to be entered in this line.
        EXPECT_EQ(out, option == "--help" ? lumora::app::HelpText() : std::string("lumora 1.0.0\n")) << option;
        EXPECT_TRUE(std::filesystem::is_empty(home.root())) << option << " made something in the home folder";
    }
}

}  // namespace
