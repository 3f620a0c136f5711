/*
 * Runs the game without a display loop of its own: it prepares the folders, world and first scene,
 * then steps frames until the limit, a quit, a failed scene or the driver ends the run. The order
 * of setup matters, since the folders must be chosen before they are locked and the world must
 * exist before options are applied to it. The result is a process exit code.
 */
#include "engine/runner/HeadlessRunner.h"

#include <cstdio>
#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/SceneDocuments.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupHooks.h"
#include "engine/input/InputState.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Log.h"

namespace engine {

int HeadlessRunner::Run(const RunOptions& options, Driver* driver) {
    options.ApplyFolders();
    // Declared before the world, so it is destroyed after it and the folder stays locked while the
    // world is torn down.
    DataFolderLock folderLock(DataFolder::Path());
    if (!folderLock.held()) {
        std::fprintf(stderr, "lumora: %s\n", folderLock.error().c_str());
        return 1;
    }
    Runtime world(std::make_unique<ManualClock>(options.timeStep));
    options.ApplyToWorld();
    if (!SceneDocuments::Install()) return 1;
    StartupHooks::RunBeforeSceneLoad();
    int frame = 0;
    // Key i goes down before frame i and up before frame i + 1.
    auto step = [&] {
        // The counter moves only here. The extra frame that brings in a named scene steps the
        // world directly and uses up no key.
        options.PressKeys(world.Module<InputState>(), frame++);
        world.Step(options.timeStep);
    };
    if (options.scene) {
        const auto& list = SceneManager::BuildList();
        if (std::find(list.begin(), list.end(), *options.scene) == list.end()) {
            Log::Error("There is no scene '" + *options.scene + "' in the build list");
            return 1;
        }
        // A named load happens at the end of a frame, so one empty frame brings it in.
        SceneManager::LoadScene(*options.scene);
        world.Step(options.timeStep);
    } else {
        SceneManager::LoadFirstScene();
    }
    // Both ways of loading are checked here by their effect: no scene present means the load
    // failed.
    if (SceneManager::sceneCount() == 0) {
        Log::Error(options.scene ? "The scene '" + *options.scene + "' could not be loaded"
                                  : std::string("The first scene of the build list could not be loaded"));
        return 1;
    }
    Log::Info("Started scene '" + SceneManager::GetActiveScene().name() + "'");
    // A scene that fails to build leaves the game with nothing to show: the run ends there.
    auto sceneFailed = [&] { return world.sceneBuildFailures() > 0; };
    if (driver) {
        // BeforeFrame is asked last, so the driver is not consulted once a scene has failed or the
        // game is quitting. With a driver, options.frames is not used.
        driver->Begin();
        while (!sceneFailed() && !Application::isQuitting() && driver->BeforeFrame()) step();
    } else {
        for (int i = 0; i < options.frames && !sceneFailed() && !Application::isQuitting(); ++i) step();
    }
    Application::Quit();
    if (sceneFailed()) {
        std::fprintf(stderr, "lumora: a scene could not be built; see the log above\n");
        return 1;
    }
    // Read after Quit, so failures recorded while quitting count too. They take precedence over
    // the driver's exit code.
    if (ReportFailures()) return 1;
    return driver ? driver->ExitCode() : 0;
}

// Prints each recorded failure to stderr and returns true if there was at least one.
bool HeadlessRunner::ReportFailures() {
    const std::vector<std::string> failures = Application::Failures();
    for (const std::string& failure : failures) std::fprintf(stderr, "lumora: %s\n", failure.c_str());
    return !failures.empty();
}

}  // namespace engine
