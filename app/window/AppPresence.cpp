#include "app/window/AppPresence.h"

#include "app/window/SoundOutput.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"

namespace lumora::window {

bool AppPresence::Handle(const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: windowFocused_ = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: windowFocused_ = false; break;
    case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
    // A maximised window comes back from the taskbar maximised.
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: minimized_ = false; break;
    case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
    case SDL_WINDOWEVENT_SHOWN:
        hidden_ = false;
        minimized_ = false;
        break;
    default: return false;
    }
    Sync();
    return true;
}

void AppPresence::Sync() {
    const bool wantPaused = background();
    // An app in the background has no focus, whatever the window manager says of the window.
    const bool wantFocus = windowFocused_ && !wantPaused;
    if (wantPaused != postedPaused_) {
        // Both in one frame: the application delivers the focus before the pause.
        if (wantPaused && postedFocus_) {
            engine::Application::SetFocus(false);
            postedFocus_ = false;
        }
        engine::Application::SetPaused(wantPaused);
        postedPaused_ = wantPaused;
    }
    // Focus comes back only once the game has heard the app resume.
    if (wantFocus != postedFocus_ && !(wantFocus && engine::Application::isPaused())) {
        engine::Application::SetFocus(wantFocus);
        postedFocus_ = wantFocus;
    }
}

bool AppPresence::Awake() {
    return !engine::Application::isPaused() &&
           (engine::Application::isFocused() || engine::Application::runInBackground());
}

bool AppPresence::WantsFrame() const {
    return Awake() || postedPaused_ != engine::Application::isPaused() ||
           postedFocus_ != engine::Application::isFocused();
}

bool AppPresence::RunFrame(engine::Runtime& world, SoundOutput* sound) {
    Sync();
    const bool run = WantsFrame();
    if (run) {
        // The world stood still since the last pass; that time is not its frame's.
        if (!ranLastPass_) (void)world.clock().NextDelta();
        world.Tick();
    }
    ranLastPass_ = run;
    if (sound) sound->SetPaused(!Awake());
    return run;
}

}  // namespace lumora::window
