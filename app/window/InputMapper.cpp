/*
 * Turns SDL events into posts on the engine's InputState, with Handle as the single entry. Mouse
 * and direct touch positions pass through ToScreen, so SetViewport has to supply the sizes first;
 * until then both spaces count as one pixel wide and high. Touches from indirect devices branch
 * off to HandlePadFinger, which maps them through PadToScreen around an anchor. The mouse drag and
 * both pinches post under the same touch ids, and the flags mouseDown_, pinch_ and padPinch_
 * record which of them is running.
 */
#include "app/window/InputMapper.h"

#include <algorithm>

#include "engine/input/InputState.h"

using engine::Vector2;

namespace lumora::window {

// Sizes below 1 are raised to 1, because ToScreen divides by the window's size.
void InputMapper::SetViewport(int windowW, int windowH, int screenW, int screenH) noexcept {
    winW_ = static_cast<float>(std::max(1, windowW));
    winH_ = static_cast<float>(std::max(1, windowH));
    screenW_ = static_cast<float>(std::max(1, screenW));
    screenH_ = static_cast<float>(std::max(1, screenH));
}

// With a 540 x 960 window and a 1080 x 1920 screen, the window point (270, 240) becomes (540,
// 1440).
Vector2 InputMapper::ToScreen(float x, float y) const noexcept {
    return {x * screenW_ / winW_, (winH_ - y) * screenH_ / winH_};
}

void InputMapper::UseDevice(bool desktop) {
    input_.SetDeviceType(desktop ? engine::DeviceType::Desktop : engine::DeviceType::Handheld);
}

// Returns -1 for a finger that was not seen going down, unless `create` is set; Handle then drops
// its motion or lift.
int InputMapper::FingerFor(SDL_FingerID id, bool create) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The lowest id that neither another finger nor the mouse holds.
    int candidate = 0;
    // The break skips the increment, so `candidate` is still the free id. With a pinch running and
    // one finger holding 2, the ids 0 to 2 are passed over and 3 is given.
    for (bool taken = true; taken; ++candidate) {
        taken = (mouseDown_ && candidate == kMouseFinger) ||
                ((pinch_ || padPinch_) && (candidate == kMouseFinger || candidate == kPinchFinger));
        for (const auto& [sdl, f] : fingers_) taken = taken || f == candidate;
        if (!taken) break;
    }
    fingers_[id] = candidate;
    return candidate;
}

// Moving the mouse 50 pixels up gives 200 + 100 = 300 between the fingers. From 90 pixels down the
// distance stays at 20, so they never cross.
void InputMapper::PinchTo(Vector2 mouse) {
    float distance = std::max(kPinchMinDistance, kPinchStartDistance + 2 * (mouse.y - pinchCentre_.y));
    input_.PostTouchMove(kMouseFinger, pinchCentre_ - Vector2{distance * 0.5f, 0});
    input_.PostTouchMove(kPinchFinger, pinchCentre_ + Vector2{distance * 0.5f, 0});
}

Vector2 InputMapper::PadToScreen(Vector2 pad) const noexcept {
    // The pad's width spans the screen's width, both ways alike, so spreading the fingers by a
    // share of the pad zooms as much as spreading them by that share of a touch screen would.
    return padAnchor_ + Vector2{(pad.x - padCentre_.x) * screenW_, -(pad.y - padCentre_.y) * screenW_};
}

// Returns true on every path. A lone finger is only recorded, and a pinch starts on the touch that
// makes exactly two.
bool InputMapper::HandlePadFinger(const SDL_Event& e) {
    const SDL_FingerID id = e.tfinger.fingerId;
    const Vector2 at{e.tfinger.x, e.tfinger.y};
    const bool inPinch = padPinch_ && (id == padIds_[0] || id == padIds_[1]);
    if (e.type == SDL_FINGERDOWN) {
        padFingers_[id] = at;
        if (padPinch_ || padFingers_.size() != 2 || mouseDown_ || pinch_) return true;
        // The map is ordered by finger id, so the lower id becomes touch 0, whichever finger
        // landed first.
        auto it = padFingers_.begin();
        padIds_[0] = it->first;
        Vector2 a = it->second;
        ++it;
        padIds_[1] = it->first;
        Vector2 b = it->second;
        padCentre_ = (a + b) * 0.5f;
        // Before any mouse event there is no pointer to centre on, so the middle of the screen
        // stands in.
        padAnchor_ = hasPointer_ ? pointer_ : Vector2{screenW_ * 0.5f, screenH_ * 0.5f};
        padPinch_ = true;
        UseDevice(false);
        input_.PostTouchDown(kMouseFinger, PadToScreen(a));
        input_.PostTouchDown(kPinchFinger, PadToScreen(b));
        return true;
    }
    auto it = padFingers_.find(id);
    if (it == padFingers_.end()) return true;  // never seen down
    it->second = at;
    if (inPinch) input_.PostTouchMove(id == padIds_[0] ? kMouseFinger : kPinchFinger, PadToScreen(at));
    if (e.type == SDL_FINGERUP) {
        padFingers_.erase(it);
        if (inPinch) {
            // Either finger lifting ends the pinch; a finger left resting starts none.
            input_.PostTouchUp(kMouseFinger);
            input_.PostTouchUp(kPinchFinger);
            padPinch_ = false;
        }
    }
    return true;
}

bool InputMapper::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEMOTION: {
        // SDL also reports touches as mouse events; taking both would post the same touch twice.
        if (e.motion.which == SDL_TOUCH_MOUSEID) return false;  // a touch's echo
        Vector2 p = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        pointer_ = p;
        hasPointer_ = true;
        if (pinch_) PinchTo(p);
        else if (mouseDown_) input_.PostTouchMove(kMouseFinger, p);
        else input_.PostMouseMove(p);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return false;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        Vector2 p = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        pointer_ = p;
        hasPointer_ = true;
        if (e.button.button != SDL_BUTTON_LEFT) {
            int b = e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (b < 0) return false;
            input_.PostMouseMove(p);
            input_.PostMouseButton(b, down);
            return true;
        }
        if (down) {
            // A further press during a drag or pinch is swallowed, since touch 0 is already down.
            if (mouseDown_ || pinch_ || padPinch_) return true;
            // Ctrl counts only at the press. Letting go of it midway leaves the pinch running
            // until the button is released.
            if (SDL_GetModState() & KMOD_CTRL) {
                pinch_ = true;
                pinchCentre_ = p;
                UseDevice(false);
                input_.PostTouchDown(kMouseFinger, p - Vector2{kPinchStartDistance * 0.5f, 0});
                input_.PostTouchDown(kPinchFinger, p + Vector2{kPinchStartDistance * 0.5f, 0});
            } else {
                mouseDown_ = true;
                input_.PostTouchDown(kMouseFinger, p);
            }
        } else if (pinch_) {
            PinchTo(p);
            input_.PostTouchUp(kMouseFinger);
            input_.PostTouchUp(kPinchFinger);
            pinch_ = false;
        } else if (mouseDown_) {
            input_.PostTouchMove(kMouseFinger, p);
            input_.PostTouchUp(kMouseFinger);
            mouseDown_ = false;
        }
        return true;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
        // The precise value carries fractions of a notch; the whole count serves when it is zero.
        float notches = e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        // A purely sideways scroll ends here, before it could switch the device type to desktop.
        if (notches == 0) return true;
        UseDevice(true);
        input_.PostWheel(notches);
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const SDL_TouchDeviceType kind = touchType_(e.tfinger.touchId);
        if (kind == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || kind == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE)
            return HandlePadFinger(e);
        int finger = FingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (finger < 0) return true;
        // SDL gives finger positions as shares of the window, so they are scaled to window units
        // before ToScreen.
        Vector2 p = ToScreen(e.tfinger.x * winW_, e.tfinger.y * winH_);
        if (e.type == SDL_FINGERDOWN) {
            UseDevice(false);
            input_.PostTouchDown(finger, p);
        } else if (e.type == SDL_FINGERMOTION) {
            input_.PostTouchMove(finger, p);
        } else {
            input_.PostTouchMove(finger, p);
            input_.PostTouchUp(finger);
            // Frees the touch id for the next finger that lands.
            fingers_.erase(e.tfinger.fingerId);
        }
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (e.key.repeat) return true;
        SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
            input_.PostKey(engine::KeyCode::Escape, e.type == SDL_KEYDOWN);
            return true;
        }
        return false;
    }
    case SDL_WINDOWEVENT: return presence_.Handle(e);
    default:
        return false;
    }
}

}  // namespace lumora::window
