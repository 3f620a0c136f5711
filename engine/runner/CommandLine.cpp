/*
 * Reads the runner's arguments into a CommandLine of plain values and later hands those values to
 * the engine. Parse only records what was asked for; ApplyFolders and ApplyToWorld carry it out,
 * one on each side of the creation of the world. An option that was not given stays an empty
 * optional, and the apply step skips it, so the setting already in force remains.
 */
#include "engine/runner/CommandLine.h"

#include <string_view>

#include "engine/content/ContentFolder.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/NumberText.h"
#include "engine/platform/Random.h"


namespace engine {

std::string CommandLine::Usage() {
    return "usage: lumora [--data-dir DIR] [--content DIR] [--seed N] [--offline] [--language NAME]"
           " [--frames N] [--time-step SECONDS] [--scene NAME] [--keys \"A B ...\"] [--help]";
}

// Options are read left to right from argv[1], and a repeated option replaces its earlier value.
// `error` is written only on the paths that return nothing.
std::optional<CommandLine> CommandLine::Parse(int argc, const char* const* argv, std::string& error) {
    CommandLine cl;
    for (int i = 1; i < argc; ++i) {
        std::string_view opt = argv[i] ? argv[i] : "";
        // Takes the next argument as the value and moves `i` onto it, so the loop's own increment
        // lands on the following option: with "--seed 7" at 1 and 2, the loop goes on at 3. The
        // text is taken as it stands, even when it begins with dashes.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc || !argv[i + 1]) {
                error = std::string(opt) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (opt == "--help" || opt == "-h") {
            cl.help = true;
        } else if (opt == "--offline") {
            cl.offline = true;
        } else if (opt == "--data-dir" || opt == "--content") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                error = std::string(opt) + " needs a folder";
                return std::nullopt;
            }
            (opt == "--data-dir" ? cl.dataDir : cl.contentDir) = std::filesystem::path(v);
        } else if (opt == "--seed") {
            std::uint32_t seed = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseWholeNumber(v, seed)) {
                error = "--seed needs a whole number from 0 to 4294967295, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            // Stored as an optional so that a given seed of 0 differs from no seed.
            cl.seed = seed;
        } else if (opt == "--language") {
            if (!value(v)) return std::nullopt;
            // An unknown name is no reason to refuse to start: the world logs it and keeps the
            // default language.
            SystemLanguage lang;
            // A known name is stored in the spelling LanguageName gives; an unknown one stays as
            // typed, so that ApplyToWorld can quote it in its warning.
            cl.language = Application::ParseLanguage(v, lang) ? std::string(Application::LanguageName(lang)) : std::string(v);
        } else if (opt == "--frames") {
            if (!value(v)) return std::nullopt;
            // The count is signed, so a negative number can parse and has to be refused here; 0 is
            // accepted and means that no frames are counted off.
            if (!ParseWholeNumber(v, cl.frames) || cl.frames < 0) {
                error = "--frames needs a whole number of 0 or more, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
        } else if (opt == "--time-step") {
            if (!value(v)) return std::nullopt;
            double step = 0;
            if (!ParsePositiveSeconds(v, step) || step > 1) {
                error = "--time-step needs seconds above 0 and at most 1, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            cl.timeStep = step;
        } else if (opt == "--scene") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                error = "--scene needs a scene name";
                return std::nullopt;
            }
            cl.scene = std::string(v);
        } else if (opt == "--keys") {
            if (!value(v)) return std::nullopt;
            cl.keys.clear();
            size_t pos = 0;
            while (pos < v.size()) {
                size_t start = v.find_first_not_of(" \t", pos);
                if (start == std::string_view::npos) break;
                // For "A  B" the first key spans 0 to 1, the search resumes at 1, and the second
                // spans 3 to 4. Runs of blanks therefore yield no empty names.
                size_t end = v.find_first_of(" \t", start);
                if (end == std::string_view::npos) end = v.size();
                cl.keys.emplace_back(v.substr(start, end - start));
                pos = end;
            }
            // Reached for an empty value and for one made only of spaces and tabs.
            if (cl.keys.empty()) {
                error = "--keys needs at least one key name";
                return std::nullopt;
            }
        } else {
            error = "unknown option \"" + std::string(opt) + "\"";
            return std::nullopt;
        }
    }
    return cl;
}

void CommandLine::ApplyFolders() const {
    if (dataDir) DataFolder::Set(*dataDir);
    if (contentDir) ContentFolder::Set(*contentDir);
}

void CommandLine::ApplyToWorld() const {
    if (offline) Application::SetInternetReachability(NetworkReachability::NotReachable);
    SystemLanguage lang;
    if (language) {
        if (Application::ParseLanguage(*language, lang)) Application::SetSystemLanguage(lang);
        else Log::Warning("--language: unknown language \"" + *language + "\"; keeping the default language");
    }
    // Seeds above 2147483647 wrap to negative ints, 4294967295 becoming -1, so different seeds
    // stay different.
    if (seed) Random::InitState(static_cast<int>(*seed));
}

}  // namespace engine
