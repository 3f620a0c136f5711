/*
 * Runs the game without a window from command line to exit code. It applies the folder options,
 * locks the data folder, builds the world, installs content and loads the first scene, then steps
 * frames at a fixed time step. A driver, when given, decides before each frame whether to go on;
 * otherwise the frame count does.
 */
#include "engine/platform/HeadlessRunner.h"

#include <cstdio>
#include <string>

#include "engine/content/SceneDocuments.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupHooks.h"
#include "engine/platform/Application.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Log.h"

namespace engine {

int HeadlessRunner::Run(int argc, const char* const* argv, Driver* driver) {
    std::string error;
    auto options = CommandLine::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "lumora: %s\n%s\n", error.c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s\n", CommandLine::Usage().c_str());
        return 0;
    }
    options->ApplyFolders();
    // Declared before the world and so destroyed after it: the folder stays locked through the
    // final save and the world's teardown.
    DataFolderLock folderLock(DataFolder::Path());
    if (!folderLock.held()) {
        std::fprintf(stderr, "lumora: %s\n", folderLock.error().c_str());
        return 1;
    }
    Runtime world(std::make_unique<ManualClock>(options->timeStep));
    options->ApplyToWorld();
    if (!SceneDocuments::Install()) return 1;
    StartupHooks::RunBeforeSceneLoad();
    SceneManager::LoadFirstScene();
    if (SceneManager::sceneCount() == 0) {
        Log::Error("The first scene of the build list could not be loaded");
        return 1;
    }
    Log::Info("Started scene '" + SceneManager::GetActiveScene().name() + "'");
    // A scene that fails to build leaves the game with nothing to show: the run ends there.
    auto sceneFailed = [&] { return world.sceneBuildFailures() > 0; };
    // With a driver the frames option is not consulted. BeforeFrame is asked last, so it is not
    // called once a scene has failed or the game is quitting.
    if (driver) {
        driver->Begin();
        while (!sceneFailed() && !Application::isQuitting() && driver->BeforeFrame()) world.Step(options->timeStep);
    } else {
        for (int i = 0; i < options->frames && !sceneFailed() && !Application::isQuitting(); ++i)
            world.Step(options->timeStep);
    }
    // Gives a run that merely used up its frames the same quit callbacks and save. If the game
    // already quit by itself, this does nothing.
    Application::Quit();
    if (sceneFailed()) {
        std::fprintf(stderr, "lumora: a scene could not be built; see the log above\n");
        return 1;
    }
    return driver ? driver->ExitCode() : 0;
}

}  // namespace engine
