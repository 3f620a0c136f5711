#pragma once
#include <bitset>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/input/DeviceType.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// The input of the current world. Devices (the runner's window, the test input) post raw
// events at any time on the main thread; the Input phase of each frame turns them into the
// frame's state that Input, Screen and the event system read.
class InputState final : public RuntimeModule {
public:
    static constexpr int kMouseButtons = 3;

    explicit InputState(Runtime& runtime);
    ~InputState() override;

    // Raw events, applied at the next Input phase in the order they were posted.
    void PostTouchDown(int fingerId, Vector2 position);
    void PostTouchMove(int fingerId, Vector2 position);
    void PostTouchUp(int fingerId);
    void PostMouseMove(Vector2 position);
    void PostMouseButton(int button, bool down);
    // Wheel notches (positive away from the user); the wheel axis reads 0.1 a notch.
    void PostWheel(float notches);
    void PostKey(KeyCode key, bool down);

    void SetDeviceType(DeviceType type) noexcept { deviceType_ = type; }
    [[nodiscard]] DeviceType deviceType() const noexcept { return deviceType_; }
    void SetScreenSize(int width, int height);
    [[nodiscard]] int screenWidth() const noexcept { return width_; }
    [[nodiscard]] int screenHeight() const noexcept { return height_; }

    // This frame's state.
    [[nodiscard]] const std::vector<Touch>& touches() const noexcept { return touches_; }
    [[nodiscard]] Vector2 mousePosition() const noexcept { return mouse_; }
    [[nodiscard]] Vector2 mouseDelta() const noexcept { return mouseDelta_; }
    [[nodiscard]] float wheelNotches() const noexcept { return wheel_; }
    [[nodiscard]] bool MouseButton(int b) const noexcept { return Valid(b) && held_[b]; }
    [[nodiscard]] bool MouseButtonDown(int b) const noexcept { return Valid(b) && down_[b]; }
    [[nodiscard]] bool MouseButtonUp(int b) const noexcept { return Valid(b) && up_[b]; }
    [[nodiscard]] bool Key(KeyCode k) const noexcept { return ValidKey(k) && keysHeld_[Index(k)]; }
    [[nodiscard]] bool KeyDown(KeyCode k) const noexcept { return ValidKey(k) && keysDown_[Index(k)]; }
    [[nodiscard]] bool KeyUp(KeyCode k) const noexcept { return ValidKey(k) && keysUp_[Index(k)]; }
    [[nodiscard]] bool AnyKey() const noexcept { return keysHeld_.any() || held_[0] || held_[1] || held_[2]; }
    [[nodiscard]] bool AnyKeyDown() const noexcept { return keysDown_.any() || down_[0] || down_[1] || down_[2]; }
    // The mouse moved, a button or the wheel was used this frame (touch-driven or not).
    [[nodiscard]] bool mouseActive() const noexcept { return mouseActive_; }
    // A real mouse (not the first touch) has been used since the world started.
    [[nodiscard]] bool mousePresent() const noexcept { return mousePresent_; }
    // The frame in which something came over the whole game (ScreenCover): every finger, button
    // and key held was let go without a release, so no press of before ends in a click.
    [[nodiscard]] bool pressesCanceled() const noexcept { return pressesCanceled_; }

    // Builds this frame's state from the posted events (the world's Input phase runs it).
    void BeginFrame();

private:
    enum class Kind { TouchDown, TouchMove, TouchUp, MouseMove, MouseButton, Wheel, Key };
    struct RawEvent {
        Kind kind;
        int code;
        Vector2 position;
        float value;
    };
    static bool Valid(int b) noexcept { return b >= 0 && b < kMouseButtons; }
    static bool ValidKey(KeyCode k) noexcept { return static_cast<int>(k) > 0 && static_cast<int>(k) < kKeyCodeCount; }
    static size_t Index(KeyCode k) noexcept { return static_cast<size_t>(k); }
    void Apply(const RawEvent& e);
    Touch* FindTouch(int fingerId);
    // Drops what the devices posted and lets go of everything held: the game is covered.
    void Covered();

    Runtime& runtime_;
    int hook_ = -1;
    DeviceType deviceType_ = DeviceType::Handheld;
    int width_ = 1080, height_ = 1920;

    std::vector<RawEvent> pending_;
    std::vector<RawEvent> applying_;
    std::vector<RawEvent> deferred_;  // releases that came in the same frame as their press

    std::vector<Touch> touches_;
    Vector2 mouse_{}, mouseDelta_{};
    float wheel_ = 0;
    bool held_[kMouseButtons] = {}, down_[kMouseButtons] = {}, up_[kMouseButtons] = {};
    bool mouseActive_ = false, mousePresent_ = false;
    bool touchDrivesMouse_ = false;
    bool wasCovered_ = false, pressesCanceled_ = false;
    std::bitset<kKeyCodeCount> keysHeld_, keysDown_, keysUp_;
};

}  // namespace engine
