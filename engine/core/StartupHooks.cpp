/*
 * Keeps one process-wide list of start-up callbacks and runs it in registration order, logging a
 * std::exception from one hook and going on to the next.
 */
#include "engine/core/StartupHooks.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {
namespace {
// Function-local, so the list is constructed on first use, even by another file's static
// initialiser.
std::vector<StartupHooks::Hook>& Hooks() {
    static std::vector<StartupHooks::Hook> hooks;
    return hooks;
}
}  // namespace

bool StartupHooks::AddBeforeSceneLoad(Hook hook) {
    if (hook) Hooks().push_back(hook);
    return true;
}

void StartupHooks::RunBeforeSceneLoad() {
    for (Hook h : Hooks()) {
        try {
            h();
        } catch (const std::exception& e) {
            Log::Exception(std::string("A start-up hook threw: ") + e.what());
        }
    }
}

}  // namespace engine
