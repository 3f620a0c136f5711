/*
 * Runs the game with a picture, either for a number of frames that end in one saved PNG or live in
 * a window with input, sound and an event loop. Run takes the data folder's lock, starts the SDL
 * helper libraries and picks the path by whether a screenshot file is given. Both paths build a
 * Runtime, set the screen size, attach a Frontend and sound, and only then call Boot to load a
 * scene. An optional driver is asked before frames and can end its own play. Both return a process
 * exit code, 0 for success.
 */
#include "app/window/WindowRunner.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/window/Frontend.h"
#include "app/window/GameScreen.h"
#include "app/window/InputMapper.h"
#include "app/window/SoundOutput.h"
#include "app/window/UrlOpener.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneDocuments.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupHooks.h"
#include "engine/input/InputState.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Log.h"

namespace lumora::window {

namespace {

// The data folder's folder of rasterised art, so that a level drawn once loads faster again.
constexpr const char* kArtCache = "art-cache";

// Boots content into the current world like the headless runner (the first scene of the build
// list, or the one --scene names); false when it cannot start.
bool Boot(const engine::RunOptions& options, engine::Runtime& world) {
    if (!engine::SceneDocuments::Install()) return false;
    engine::StartupHooks::RunBeforeSceneLoad();
    if (options.scene) {
        const auto& list = engine::SceneManager::BuildList();
        if (std::find(list.begin(), list.end(), *options.scene) == list.end()) {
            engine::Log::Error("There is no scene '" + *options.scene + "' in the build list");
            return false;
        }
        // A named load happens at the end of a frame, so one empty frame brings it in.
        engine::SceneManager::LoadScene(*options.scene);
        world.Step(options.timeStep);
    } else {
        engine::SceneManager::LoadFirstScene();
    }
    // The load calls return nothing that is looked at here, so a scene count of zero is the sign
    // that loading failed.
    if (engine::SceneManager::sceneCount() == 0) {
        engine::Log::Error(options.scene ? "The scene '" + *options.scene + "' could not be loaded"
                                         : std::string("The first scene of the build list could not be loaded"));
        return false;
    }
    engine::Log::Info("Started scene '" + engine::SceneManager::GetActiveScene().name() + "'");
    return true;
}

int RunScreenshot(const engine::RunOptions& options, const WindowOptions& front,
                  engine::HeadlessRunner::Driver* driver) {
    // Each side falls back on its own: a width of 720 with no height gives 720 by 1920.
    int w = front.width > 0 ? front.width : 1080, h = front.height > 0 ? front.height : 1920;
    // The clock gets the same step as the Step calls below, so game time follows the frame count
    // and not real time.
    engine::Runtime world(std::make_unique<engine::ManualClock>(options.timeStep));
    options.ApplyToWorld();
    const GameScreen screen = GameScreen::ForOutput(w, h);
    world.Module<engine::InputState>().SetScreenSize(screen.width, screen.height);
    // Declared before the Frontend that uses its renderer, so it is destroyed after it.
    OffscreenTarget target(w, h);
    if (!target.ok()) {
        std::fprintf(stderr, "lumora: no offscreen renderer: %s\n", SDL_GetError());
        return 1;
    }
    Frontend frontend(world, target.renderer(), Frontend::ArtRootOf(engine::ContentFolder::Path()));
    frontend.art().SetDiskCache(engine::DataFolder::Path() / kArtCache);
    // Only the frame that is wanted is drawn.
    frontend.SetDrawEachFrame(false);
    SoundOutput sound(world, SoundOutput::Mode::Silent);
    if (!Boot(options, world)) return 1;
    if (driver) driver->Begin();
    // The game quitting or the driver declining a frame ends the loop early; the picture then
    // shows the last state reached.
    for (int i = 0; i < options.frames && !engine::Application::isQuitting(); ++i) {
        if (driver && !driver->BeforeFrame()) break;
        options.PressKeys(world.Module<engine::InputState>(), i);
        world.Step(options.timeStep);
    }
    // Drawing each frame is off, so this call is what fills the target, and it has to come before
    // SavePng.
    frontend.Draw();
    bool saved = target.SavePng(*front.screenshot);
    if (saved) engine::Log::Info("Screenshot written: " + *front.screenshot);
    engine::Application::Quit();
    // A picture of a level that never loaded is no success.
    bool failed = engine::HeadlessRunner::ReportFailures();
    return saved && !failed ? 0 : 1;
}

int RunWindow(const engine::RunOptions& options, const WindowOptions& front, engine::HeadlessRunner::Driver* driver) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "lumora: no window (%s); without a display run the headless bot: --autoplay\n",
                     SDL_GetError());
        return 1;
    }
    int w = front.width > 0 ? front.width : 540, h = front.height > 0 ? front.height : 960;
    // SDL would otherwise make mouse events out of touches and touches out of mouse events, and
    // one press would arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_Window* window = SDL_CreateWindow("Lumora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "lumora: no window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "lumora: no renderer: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        return 1;
    }
    // Zeroed so that a failed query leaves the name null, logged as "?", and no vsync flag, which
    // turns on the delay in the loop.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    int code = 0;
    {
        // The inner block destroys the Runtime, Frontend and sound before the renderer and window
        // go; code sits outside it to survive.
        engine::Runtime world(std::make_unique<engine::RealClock>());
        options.ApplyToWorld();
        auto& input = world.Module<engine::InputState>();
        InputMapper mapper(input);
        // On a high-density display the two sizes differ: a 540 by 960 window may have a 1080 by
        // 1920 output. The screen is chosen from output pixels, while the mapper also needs the
        // window size, since SDL reports the mouse in window units. Runs once before the scene
        // loads and again at each size change.
        auto fit = [&] {
            int ww = 0, wh = 0, ow = 0, oh = 0;
            SDL_GetWindowSize(window, &ww, &wh);
            SDL_GetRendererOutputSize(renderer, &ow, &oh);
            const GameScreen screen = GameScreen::ForOutput(ow, oh);
            input.SetScreenSize(screen.width, screen.height);
            mapper.SetViewport(ww, wh, screen.width, screen.height);
        };
        fit();
        Frontend frontend(world, renderer, Frontend::ArtRootOf(engine::ContentFolder::Path()));
        frontend.art().SetDiskCache(engine::DataFolder::Path() / kArtCache);
        SoundOutput sound(world, SoundOutput::Mode::Device);
        UrlOpener urls;
        engine::Log::Info(std::string("Window renderer: ") + (info.name ? info.name : "?"));
        if (!Boot(options, world)) {
            code = 1;
        } else {
            if (driver) driver->Begin();
            bool running = true;
            // When the bot is done the game stays up (the win panel, say) until the window closes.
            bool driving = driver != nullptr;
            while (running && !engine::Application::isQuitting()) {
                SDL_Event e;
                while (SDL_PollEvent(&e)) {
                    if (e.type == SDL_QUIT) running = false;
                    else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) fit();
                    else mapper.Handle(e);
                }
                if (!running) break;
                AppPresence& presence = mapper.presence();
                presence.Sync();
                // The order of the tests matters: the driver is asked only when a frame is wanted,
                // so it is not consulted while the game sleeps, and never again once it has
                // declined.
                if (presence.WantsFrame() && driving && !driver->BeforeFrame()) {
                    driving = false;
                    engine::Log::Info("The player bot is done; close the window to quit");
                }
                const bool ran = presence.RunFrame(world, &sound);
                // Polled whether or not a frame ran, so finished openers are also collected during
                // sleep.
                urls.Poll();
                if (ran) {
                    SDL_RenderPresent(renderer);
                    // Without vsync, hold to about 60 frames a second.
                    if (!(info.flags & SDL_RENDERER_PRESENTVSYNC)) SDL_Delay(12);
                } else {
                    // Asleep: a visible window keeps its last picture; nothing runs until an event.
                    if (!presence.background()) {
                        frontend.Draw();
                        SDL_RenderPresent(renderer);
                    }
                    // With a null pointer the event stays in the queue for SDL_PollEvent above.
                    // The 100 ms limit keeps the loop turning about ten times a second, so Sync
                    // and Poll still run without input.
                    SDL_WaitEventTimeout(nullptr, 100);
                }
            }
            // Without a driver the code stays 0 here.
            if (driver) code = driver->ExitCode();
        }
        engine::Application::Quit();
        // Reported failures override the driver's code, even a 0.
        if (engine::HeadlessRunner::ReportFailures()) code = 1;
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return code;
}

}  // namespace

int WindowRunner::Run(const engine::RunOptions& options, const WindowOptions& front,
                      engine::HeadlessRunner::Driver* driver) {
    // Has to come before the data folder's path is read for the lock.
    options.ApplyFolders();
    // One run a data folder, as for the headless runner.
    engine::DataFolderLock folderLock(engine::DataFolder::Path());
    if (!folderLock.held()) {
        std::fprintf(stderr, "lumora: %s\n", folderLock.error().c_str());
        return 1;
    }
    // Not fatal: the game goes on without text.
    if (TTF_Init() != 0) engine::Log::Warning(std::string("No text drawing: ") + TTF_GetError());
    IMG_Init(IMG_INIT_PNG);
    // By the time either returns, its Runtime, renderer and the rest are destroyed, so the
    // libraries can be shut down after it. The folder lock is a local of this function and lasts
    // until it returns.
    int code = front.screenshot ? RunScreenshot(options, front, driver) : RunWindow(options, front, driver);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return code;
}

}  // namespace lumora::window
