/*
 * Turns argv into a LaunchOptions, or into an exit code and a text to print. Declare ties the
 * options to the fields of one LaunchOptions through callbacks that hold references, so that
 * struct must live as long as the parser is used. HelpText and ParseCommandLine both build their
 * parser with Declare, which keeps the help in step with what is accepted. ParseCommandLine
 * answers help and version first, then looks for missing values, parses, and last checks the
 * options against one another.
 */
#include "app/LaunchOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/input/KeyName.h"
#include "engine/platform/Application.h"
#include "engine/platform/NumberText.h"

#ifndef LUMORA_VERSION
#define LUMORA_VERSION "0"
#endif

namespace lumora::app {

namespace {

// A value the option's own rule refuses; its text names the option.
struct OptionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The groups of --help, in the order they are printed.
constexpr const char* kGame = "Game";
constexpr const char* kBot = "Player bot";
constexpr const char* kServices = "Simulated services";
constexpr const char* kWindow = "Window";
constexpr const char* kDiagnostics = "Diagnostics";
// HelpText prints the groups listed here and no others, so an option put in a group missing from
// this list would be accepted but left out of the help.
constexpr const char* kGroups[] = {kGame, kBot, kServices, kWindow, kDiagnostics};
constexpr size_t kHelpWidth = 100;

std::string Quoted(std::string_view v) { return "\"" + std::string(v) + "\""; }

// Splits at the first small x and wants 16 to 8192 on both sides: "540x960" gives w 540 and h 960,
// "8x960" is refused. w and h are written after the last check, so a refused text leaves them as
// they were.
bool ParseSize(std::string_view text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    int lw = 0, lh = 0;
    if (!engine::ParseWholeNumber(text.substr(0, x), lw) || !engine::ParseWholeNumber(text.substr(x + 1), lh)) return false;
    if (lw < 16 || lh < 16 || lw > 8192 || lh > 8192) return false;
    w = lw;
    h = lh;
    return true;
}

// Splits at runs of blanks and tabs; a blank text gives an empty list. In "A  Escape" the first
// word ends at 1, the next starts at 3 and, with no blank after it, runs to the end.
std::vector<std::string> Words(std::string_view v) {
    std::vector<std::string> words;
    size_t pos = 0;
    while (pos < v.size()) {
        size_t start = v.find_first_not_of(" \t", pos);
        if (start == std::string_view::npos) break;
        size_t end = v.find_first_of(" \t", start);
        if (end == std::string_view::npos) end = v.size();
        words.emplace_back(v.substr(start, end - start));
        pos = end;
    }
    return words;
}

// An option with a value: `apply` checks the text and stores it, or throws OptionError. When an
// option is given twice the last one counts.
CLI::Option* Value(CLI::App& app, const std::string& name, const std::string& type, const std::string& help,
                   const std::string& fallback, std::function<void(const std::string&)> apply) {
    auto* option = app.add_option_function<std::string>(name, std::move(apply), help);
    option->type_name(type)->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // default_str sets the text that HelpText shows and stores nothing: without the option, apply
    // does not run and the field keeps its initial value.
    if (!fallback.empty()) option->default_str(fallback);
    return option;
}

// Every option, declared once: its name, value, rule, help text, default and group.
void Declare(CLI::App& app, LaunchOptions& o) {
    app.set_help_flag();  // --help is declared below with the rest, and printed our way
    engine::RunOptions& run = o.run;
    // name is captured by value because the closure runs during the parse, after this call has
    // returned; into stays a reference, as it names a field of o.
    auto folder = [](const std::string& name, std::optional<std::filesystem::path>& into, bool mustExist) {
        return [name, &into, mustExist](const std::string& v) {
            if (v.empty()) throw OptionError(name + " needs a folder");
            // With an error code, status does not throw. A path that cannot be examined counts as
            // not there: --content refuses it, while --data-dir, whose folder need not exist yet,
            // accepts it.
            std::error_code ec;
            auto status = std::filesystem::status(v, ec);
            if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
                throw OptionError(name + ": " + Quoted(v) + " is not a folder");
            if (mustExist && !std::filesystem::exists(status))
                throw OptionError(name + ": there is no folder " + Quoted(v));
            into = std::filesystem::path(v);
        };
    };

    Value(app, "--content", "DIR", "the game's content folder", "content", folder("--content", run.contentDir, true))
        ->group(kGame);
    Value(app, "--data-dir", "DIR", "where progress and settings are kept; one running game a folder",
          "$XDG_DATA_HOME/lumora", folder("--data-dir", run.dataDir, false))
        ->group(kGame);
    Value(app, "--language", "NAME", "stands in for the system language (English, French, Japanese, ...)",
          "the system's",
          [&run](const std::string& v) {
              // An unknown name is no reason to refuse to start: the world logs it and keeps the
              // default language.
              engine::SystemLanguage lang;
              run.language = engine::Application::ParseLanguage(v, lang)
                                 ? std::string(engine::Application::LanguageName(lang))
                                 : v;
          })
        ->group(kGame);
    app.add_flag("--offline", run.offline, "no internet connection")->group(kGame);
    Value(app, "--seed", "N",
          "seeds the game's random numbers, the player bot's choices and the simulated ad services (0 to 4294967295)",
          "", [&o](const std::string& v) {
              std::uint32_t seed = 0;
              if (!engine::ParseWholeNumber(v, seed))
                  throw OptionError("--seed needs a whole number from 0 to 4294967295, not " + Quoted(v));
              // One seed serves the game and the bot, and Launch passes run.seed on to the ad
              // profile. The field is an optional, so --seed 0 counts as given.
              o.run.seed = seed;
              o.bot.seed = seed;
          })
        ->group(kGame);
    Value(app, "--scene", "NAME", "starts this scene of the build list instead of the first", "",
          [&run](const std::string& v) {
              if (v.empty()) throw OptionError("--scene needs a scene name");
              run.scene = v;
          })
        ->group(kGame);

    app.add_flag("--autoplay", o.autoplay, "a player bot plays through injected touches (pinch, pan, tap) to the win")
        ->group(kBot);
    auto positive = [](const std::string& name, int& into) {
        return [name, &into](const std::string& v) {
            // The number is parsed straight into the field, so a refused 0 may be left there. It
            // does not reach a run, since ParseCommandLine returns no options after an error.
            if (!engine::ParseWholeNumber(v, into) || into < 1)
                throw OptionError(name + " needs a whole number of 1 or more, not " + Quoted(v));
        };
    };
    Value(app, "--level", "N", "the play position to start at", "the unlock frontier", positive("--level", o.bot.level))
        ->group(kBot);
    Value(app, "--levels", "K", "levels to win in a row, through the level end", std::to_string(o.bot.levels),
          positive("--levels", o.bot.levels))
        ->group(kBot);
    // The 600 is help text and sets nothing; the limit without the option is the initial value of
    // maxSeconds, so the two have to be changed together.
    Value(app, "--max-seconds", "S", "simulated seconds the bot has for each level", "600",
          [&o](const std::string& v) {
              if (!engine::ParsePositiveSeconds(v, o.bot.maxSeconds))
                  throw OptionError("--max-seconds needs a finite number of seconds above 0, not " + Quoted(v));
          })
        ->group(kBot);

    // Whether the file or profile exists is found out when Launch loads it. An empty text is
    // refused here because Launch takes an empty field to mean that the option was not given.
    auto profile = [](const std::string& name, std::string& into) {
        return [name, &into](const std::string& v) {
            if (v.empty()) throw OptionError(name + " needs a file or a profile name");
            into = v;
        };
    };
    Value(app, "--remote-config", "FILE|PROFILE",
          "the remote-configuration server: a file, or a shipped profile (default, unset, failing, throttled)",
          "default", profile("--remote-config", o.remoteConfig))
        ->group(kServices);
    Value(app, "--ads", "FILE|PROFILE",
          "the ad services: a file shaped like content/sdk/ads/fill.json, or a shipped profile (fill, no-fill, "
          "flaky, slow)",
          "fill", profile("--ads", o.ads))
        ->group(kServices);

    app.add_flag("--window", o.front.window, "plays in a resizable window (needs a display)")->group(kWindow);
    Value(app, "--screenshot", "FILE", "draws the last frame offscreen into a PNG file (no display needed)", "",
          [&o](const std::string& v) {
              if (v.empty()) throw OptionError("--screenshot needs a file name");
              o.front.screenshot = v;
          })
        ->group(kWindow);
    Value(app, "--size", "WxH", "the window's or the screenshot's size in pixels, 16 to 8192 each",
          "540x960 for the window, 1080x1920 for a screenshot",
          [&o](const std::string& v) {
              if (!ParseSize(v, o.front.width, o.front.height))
                  throw OptionError("--size needs WIDTHxHEIGHT (16 to 8192 each), not " + Quoted(v));
          })
        ->group(kWindow);

    Value(app, "--frames", "N", "frames to run headless, or before the screenshot", std::to_string(run.frames),
          [&run](const std::string& v) {
              if (!engine::ParseWholeNumber(v, run.frames) || run.frames < 0)
                  throw OptionError("--frames needs a whole number of 0 or more, not " + Quoted(v));
          })
        ->group(kDiagnostics);
    Value(app, "--time-step", "S", "seconds of game time a frame on the manual clock, above 0 and at most 1", "1/60",
          [&run](const std::string& v) {
              double step = 0;
              if (!engine::ParsePositiveSeconds(v, step) || step > 1)
                  throw OptionError("--time-step needs seconds above 0 and at most 1, not " + Quoted(v));
              run.timeStep = step;
          })
        ->group(kDiagnostics);
    Value(app, "--keys", "\"A B ...\"", "keys pressed one a frame from the first frame on, headless or before a screenshot (Escape is the back key)",
          "", [&run](const std::string& v) {
              // The list is replaced, not added to. "A Escape" stores two keys in that order; a
              // text of blanks gives no words and is refused after the loop.
              run.keys.clear();
              for (const std::string& name : Words(v)) {
                  engine::KeyCode key = engine::KeyCode::None;
                  if (!engine::KeyCodeFromName(name, key)) throw OptionError("--keys: unknown key " + Quoted(name));
                  run.keys.push_back(key);
              }
              if (run.keys.empty()) throw OptionError("--keys needs at least one key name");
          })
        ->group(kDiagnostics);
    // Declared so that the help lists them and the parser knows them as flags; ParseCommandLine
    // acts on both before it parses.
    app.add_flag("-h,--help")->description("prints this help and exits")->group(kDiagnostics);
    app.add_flag("--version")->description("prints the version and exits")->group(kDiagnostics);
}

// Options that only make sense beside others; the first rule broken, or nothing.
std::optional<std::string> CheckTogether(const CLI::App& app, const LaunchOptions& o) {
    // Asks whether the option was on the line, not what it holds, so --frames with its default
    // number still counts as given. count throws for an undeclared name, so the names used here
    // must match those in Declare.
    auto given = [&](const char* name) { return app.count(name) > 0; };
    if (o.front.window && o.front.screenshot) return "--window and --screenshot do not go together";
    if (given("--size") && !o.front.wanted()) return "--size is the size of a window or a screenshot: add --window or --screenshot";
    if (given("--frames") && o.front.window)
        return "--frames counts the frames of a headless run or before a screenshot; the window runs until it is closed";
    // A screenshot lifts this rule: --autoplay --frames 300 --screenshot out.png passes, and the
    // same line without the screenshot is refused.
    if (given("--frames") && o.autoplay && !o.front.screenshot)
        return "--frames does not go with --autoplay: the bot plays until it wins (see --max-seconds)";
    if (given("--time-step") && o.front.window)
        return "--time-step sets the manual clock of a headless run or a screenshot; the window runs on the real clock";
    if (given("--keys") && o.front.window)
        return "--keys presses keys in a headless run or before a screenshot; in the window press them yourself";
    for (const char* bot : {"--level", "--levels", "--max-seconds"})
        if (given(bot) && !o.autoplay) return std::string(bot) + " is for the player bot: add --autoplay";
    return std::nullopt;
}

// A value option given last, or right before another option, has no value: say so by its name
// rather than in the parser's words.
std::optional<std::string> MissingValue(const CLI::App& app, int argc, const char* const* argv) {
    // Starts after argv[0], the program's name. In --seed --offline the text after --seed is
    // another option, so the message names --seed; in --seed 7 --offline the 7 is stepped over and
    // --offline passes as a flag.
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i] ? argv[i] : "";
        // A text with = brings its value along, as in --seed=7.
        if (a.substr(0, 2) != "--" || a.find('=') != std::string_view::npos) continue;
        const CLI::Option* option = nullptr;
        try {
            option = app.get_option(std::string(a));
        } catch (const CLI::OptionNotFound&) {
            // An unknown name is left for the parse, which reports it.
            continue;
        }
        if (option->get_items_expected_min() == 0) continue;  // a flag
        std::string_view next = i + 1 < argc && argv[i + 1] ? argv[i + 1] : "";
        // A lone --, a text with a single dash such as -5, and an empty text all pass as values
        // here; the option's own rule judges them later.
        if (i + 1 >= argc || (next.substr(0, 2) == "--" && next.size() > 2)) return std::string(a) + " needs a value";
        ++i;
    }
    return std::nullopt;
}

std::string ErrorText(const std::string& message) {
    return "lumora: " + message + "\nusage: lumora [options]; 'lumora --help' lists them\n";
}

}  // namespace

std::string HelpText() {
    CLI::App app;
    // Gives Declare fields to bind and initial values to quote as defaults; nothing is parsed into
    // it.
    LaunchOptions scratch;
    Declare(app, scratch);
    std::string text = "usage: lumora [options]\n";
    auto options = app.get_options();
    size_t width = 0;
    auto left = [](const CLI::Option* opt) {
        std::string name = opt->get_name(false, true);  // every name of the option, "-h, --help"
        // "-h,--help" becomes "-h --help", is split in two and joined again as "-h, --help". An
        // option that takes a value gets its type added, as in "--seed N".
        std::replace(name.begin(), name.end(), ',', ' ');
        std::string out;
        for (const std::string& part : CLI::detail::split(name, ' '))
            if (!part.empty()) out += (out.empty() ? "" : ", ") + part;
        if (opt->get_items_expected_min() != 0) out += " " + opt->get_type_name();
        return out;
    };
    for (const CLI::Option* opt : options) width = std::max(width, left(opt).size());
    for (const char* group : kGroups) {
        text += std::string("\n") + group + ":\n";
        for (const CLI::Option* opt : options) {
            if (opt->get_group() != group) continue;
            std::string line = "  " + left(opt);
            // Two blanks of indent and at least two before the description: if the widest left
            // column has 30 characters, descriptions start after 34.
            line.resize(width + 4, ' ');
            std::string about = opt->get_description();
            if (!opt->get_default_str().empty()) about += " (default: " + opt->get_default_str() + ")";
            // Wrapped at word ends to a terminal's width, each further line under the first.
            size_t column = line.size();
            for (const std::string& word : CLI::detail::split(about, ' ')) {
                // The first test asks whether the line already holds a word, so a word too long
                // for the width does not leave an empty line before it. With 95 columns used, a
                // word of 4 just fits (95 + 1 + 4 = 100) and one of 5 goes to the next line.
                if (column > width + 4 && column + 1 + word.size() > kHelpWidth) {
                    text += line + "\n";
                    line.assign(width + 4, ' ');
                    column = line.size();
                } else if (column > width + 4) {
                    line += ' ';
                    ++column;
                }
                line += word;
                column += word.size();
            }
            text += line + "\n";
        }
    }
    return text;
}

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
    // main takes a result without options as "print and exit", so options are filled in as the
    // last step, once nothing has been refused.
    ParsedCommandLine result;
    LaunchOptions options;
    CLI::App app;
    Declare(app, options);
    auto fail = [&](const std::string& message) {
        result.exitCode = 2;
        result.err = ErrorText(message);
        return result;
    };
    // Asked for help or the version, nothing else on the line matters.
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i] ? argv[i] : "";
        // Looked for ahead of the checks, so lumora --bogus --help prints the help and keeps exit
        // code 0.
        if (a == "--help" || a == "-h") {
            result.out = HelpText();
            return result;
        }
        if (a == "--version") {
            result.out = std::string("lumora ") + LUMORA_VERSION + "\n";
            return result;
        }
    }
    if (auto missing = MissingValue(app, argc, argv)) return fail(*missing);
    try {
        // The callbacks run in here, and an OptionError from one is no CLI error, so it has its
        // own handler. ExtrasError is a kind of ParseError and must be caught before it, or the
        // wording below would not be used.
        app.parse(argc, argv);
    } catch (const OptionError& e) {
        return fail(e.what());
    } catch (const CLI::ExtrasError&) {
        std::vector<std::string> extra = app.remaining();
        // The first leftover decides the message: --sped 5 gives unknown option "--sped", a stray
        // word such as fast gives unexpected argument "fast".
        std::string first = extra.empty() ? std::string() : extra.front();
        return fail(first.rfind("-", 0) == 0 ? "unknown option " + Quoted(first) : "unexpected argument " + Quoted(first));
    } catch (const CLI::ParseError& e) {
        return fail(e.what());
    }
    if (auto broken = CheckTogether(app, options)) return fail(*broken);
    // The parser's callbacks still refer to this local, so nothing may be parsed after the move.
    result.options = std::move(options);
    return result;
}

}  // namespace lumora::app
