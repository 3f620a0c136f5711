/*
 * Passes the options that are set to the engine's static services, folders separately from world
 * settings, and feeds listed keys in by frame; unset options change nothing.
 */
#include "engine/runner/RunOptions.h"

#include "engine/content/ContentFolder.h"
#include "engine/input/InputState.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

namespace engine {

void RunOptions::ApplyFolders() const {
    if (dataDir) DataFolder::Set(*dataDir);
    if (contentDir) ContentFolder::Set(*contentDir);
}

void RunOptions::ApplyToWorld() const {
    if (offline) Application::SetInternetReachability(NetworkReachability::NotReachable);
    SystemLanguage lang;
    if (language) {
        if (Application::ParseLanguage(*language, lang)) Application::SetSystemLanguage(lang);
        else Log::Warning("--language: unknown language \"" + *language + "\"; keeping the default language");
    }
    // Seeds above 2147483647 wrap to negative, so 4294967295 becomes -1.
    if (seed) Random::InitState(static_cast<int>(*seed));
}

void RunOptions::PressKeys(InputState& input, int frame) const {
    const int n = static_cast<int>(keys.size());
    // Release goes first so a key listed twice in a row comes up before its second press; with two
    // keys, frame 2 only releases the second.
    if (frame >= 1 && frame - 1 < n) input.PostKey(keys[static_cast<size_t>(frame - 1)], false);
    if (frame >= 0 && frame < n) input.PostKey(keys[static_cast<size_t>(frame)], true);
}

}  // namespace engine
