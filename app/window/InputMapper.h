#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>

#include "app/window/AppPresence.h"
#include "engine/core/Math.h"

namespace engine {
class InputState;
}

namespace lumora::window {

// Turns the window's SDL events into the world's raw input, through the same InputState calls
// the player bot and the test input make: the left mouse button is touch 0 (press, drag,
// release), the wheel is the wheel axis, a touch screen's fingers are touches where they touch,
// two fingers on a trackpad are a two-finger pinch around the pointer (one finger there only
// moves the pointer), Ctrl + left drag is a two-finger pinch around the press point, Escape (and
// a phone's back key) is the back key, and focus, minimise and hide go to the window's presence
// (AppPresence), which makes them the application's focus and pause. The device type follows the
// last input: the wheel means a desktop (the zoom view zooms by wheel there), fingers and the
// pinches mean a handheld (it pinches there). SDL's own multi-finger gesture events are left
// alone: they are worked out from the same finger events, so taking both would pinch twice.
class InputMapper {
public:
    // Finger ids the Ctrl pinch uses; real touches take the lowest free ids.
    static constexpr int kMouseFinger = 0;
    static constexpr int kPinchFinger = 1;
    // Fingers of the Ctrl pinch start this far apart (screen pixels) on a horizontal line through
    // the press point; dragging up spreads them (zoom in), dragging down brings them together.
    static constexpr float kPinchStartDistance = 200;
    static constexpr float kPinchMinDistance = 20;

    explicit InputMapper(engine::InputState& input) : input_(input) {}

    // What kind of device a touch id is (SDL's own lookup unless a test sets another).
    using TouchTypeLookup = SDL_TouchDeviceType (*)(SDL_TouchID);
    void SetTouchTypeLookup(TouchTypeLookup lookup) noexcept { touchType_ = lookup ? lookup : SDL_GetTouchDeviceType; }

    // The window's size in SDL coordinates and the game's screen size in pixels.
    void SetViewport(int windowW, int windowH, int screenW, int screenH) noexcept;
    // Handles one event; false when it is not an input or window event this mapper uses.
    bool Handle(const SDL_Event& e);
    [[nodiscard]] bool pinching() const noexcept { return pinch_ || padPinch_; }
    [[nodiscard]] AppPresence& presence() noexcept { return presence_; }

    // Window coordinates (y down) to screen pixels (y up).
    [[nodiscard]] engine::Vector2 ToScreen(float x, float y) const noexcept;

private:
    void PinchTo(engine::Vector2 mouse);
    int FingerFor(SDL_FingerID id, bool create);
    void UseDevice(bool desktop);
    bool HandlePadFinger(const SDL_Event& e);
    // A point on the trackpad (0..1, y down) where the pad pinch puts it on the screen.
    [[nodiscard]] engine::Vector2 PadToScreen(engine::Vector2 pad) const noexcept;

    engine::InputState& input_;
    AppPresence presence_;
    float winW_ = 1, winH_ = 1, screenW_ = 1, screenH_ = 1;
    bool mouseDown_ = false;
    bool pinch_ = false;
    engine::Vector2 pinchCentre_{};
    std::map<SDL_FingerID, int> fingers_;
    TouchTypeLookup touchType_ = SDL_GetTouchDeviceType;
    // The pointer's last place (screen pixels), where a trackpad pinch centres.
    engine::Vector2 pointer_{};
    bool hasPointer_ = false;
    // Fingers resting on a trackpad (their place on the pad) and the pinch the first two make.
    std::map<SDL_FingerID, engine::Vector2> padFingers_;
    bool padPinch_ = false;
    SDL_FingerID padIds_[2]{};
    engine::Vector2 padCentre_{};  // on the pad, when the pinch began
    engine::Vector2 padAnchor_{};  // on the screen
};

}  // namespace lumora::window
