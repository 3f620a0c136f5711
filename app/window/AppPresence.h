#pragma once
#include <SDL.h>

namespace engine {
class Runtime;
}

namespace lumora::window {

class SoundOutput;

// The window as a phone's system sees the app. Minimised or hidden is the background: the
// application loses focus, then pauses; on its return it resumes, then, a frame later, regains
// focus (the order in which the app-open ad and the ad reloads expect them). Focus coming and
// going on its own is only focus. The world runs its frames while the application is awake (not
// paused, and focused or allowed to run in the background), plus one frame for each of these
// changes to reach the game; asleep, it stands still and its sound is held where it is.
class AppPresence {
public:
    // Window events (focus, minimise, restore, hide, show); false for any other event.
    bool Handle(const SDL_Event& e);
    // Hands the window's state to the application's focus and pause, in the phone's order.
    void Sync();
    // Whether the next frame should run: the application is awake, or a change waits for its frame.
    [[nodiscard]] bool WantsFrame() const;
    // Not paused, and focused or running in the background (as the game last heard it).
    [[nodiscard]] static bool Awake();

    // One pass of the window's loop: Sync, then one frame of `world` when wanted; the time the
    // world stood still is not counted into that frame. The sound is held while the application
    // is asleep. True when a frame ran.
    bool RunFrame(engine::Runtime& world, SoundOutput* sound);

    [[nodiscard]] bool background() const noexcept { return minimized_ || hidden_; }

private:
    bool windowFocused_ = true;
    bool minimized_ = false;
    bool hidden_ = false;
    // What was last handed to the application.
    bool postedFocus_ = true;
    bool postedPaused_ = false;
    bool ranLastPass_ = true;
};

}  // namespace lumora::window
