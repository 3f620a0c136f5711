/*
 * Posted events wait in pending_ until BeginFrame turns them into one frame's state. BeginFrame
 * first clears the one-frame values, then either drops everything while the game is covered or
 * runs Apply on each waiting event in order. Apply can put a release into deferred_, which is
 * replayed at the start of the next uncovered frame. Last, the first touch overwrites the mouse
 * position and delta, so touches must be settled before that step.
 */
#include "engine/input/InputState.h"

#include <algorithm>

#include "engine/input/ScreenCover.h"

namespace engine {

InputState::InputState(Runtime& runtime) : runtime_(runtime) {
    hook_ = runtime_.AddHook(FramePhase::Input, [this] { BeginFrame(); }, -1000);
    // Ten matches the limit in Apply, so touches_ does not reallocate while events are applied.
    touches_.reserve(10);
    pending_.reserve(16);
    applying_.reserve(16);
    deferred_.reserve(8);
}

// The hook's lambda holds this, so it must not outlive the object.
InputState::~InputState() { runtime_.RemoveHook(hook_); }

void InputState::PostTouchDown(int fingerId, Vector2 p) { pending_.push_back({Kind::TouchDown, fingerId, p, 0}); }
void InputState::PostTouchMove(int fingerId, Vector2 p) { pending_.push_back({Kind::TouchMove, fingerId, p, 0}); }
void InputState::PostTouchUp(int fingerId) { pending_.push_back({Kind::TouchUp, fingerId, {}, 0}); }
void InputState::PostMouseMove(Vector2 p) { pending_.push_back({Kind::MouseMove, 0, p, 0}); }
void InputState::PostMouseButton(int button, bool down) {
    // Apply indexes the button arrays with this number unchecked, so a bad one has to be stopped
    // here.
    if (!Valid(button)) return;
    pending_.push_back({Kind::MouseButton, button, {}, down ? 1.0f : 0.0f});
}
void InputState::PostWheel(float notches) { pending_.push_back({Kind::Wheel, 0, {}, notches}); }
void InputState::PostKey(KeyCode key, bool down) {
    if (!ValidKey(key)) return;
    pending_.push_back({Kind::Key, static_cast<int>(key), {}, down ? 1.0f : 0.0f});
}

void InputState::SetScreenSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

// Skips lifted fingers, so a finger that lifts and lands again in one frame gets a second entry
// beside its ended one.
Touch* InputState::FindTouch(int fingerId) {
    for (auto& t : touches_)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

void InputState::BeginFrame() {
    // Touches that ended last frame are gone now; the rest start the frame as stationary.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    for (int b = 0; b < kMouseButtons; ++b) down_[b] = up_[b] = false;
    keysDown_.reset();
    keysUp_.reset();
    wheel_ = 0;
    mouseDelta_ = {};
    mouseActive_ = false;
    pressesCanceled_ = false;
    if (ScreenCover::Of(runtime_).covered()) {
        Covered();
        return;
    }
    wasCovered_ = false;

    applying_.clear();
    // Old releases go ahead of new events. The swap also leaves deferred_ empty, so Apply can push
    // to it while applying_ is being iterated.
    applying_.swap(deferred_);
    applying_.insert(applying_.end(), pending_.begin(), pending_.end());
    pending_.clear();
    for (const auto& e : applying_) Apply(e);
    applying_.clear();

    // The first touch plays the mouse, so that mouse-reading code works on a phone.
    if (!touches_.empty()) {
        const Touch& first = touches_.front();
        mouseDelta_ = first.position - mouse_;
        mouse_ = first.position;
        mouseActive_ = true;
        // Only a touch that began this frame presses the button. If the first finger lifts while a
        // second stays down, the second moves to the front as stationary and starts no new press.
        if (first.phase == TouchPhase::Began && !held_[0]) {
            down_[0] = held_[0] = true;
            touchDrivesMouse_ = true;
        } else if (first.phase == TouchPhase::Ended && touchDrivesMouse_) {
            up_[0] = true;
            held_[0] = false;
            touchDrivesMouse_ = false;
        }
    } else if (touchDrivesMouse_) {
        held_[0] = false;
        touchDrivesMouse_ = false;
    }
}

void InputState::Covered() {
    // The queues are emptied on every covered frame, so nothing posted under the cover is applied
    // once it goes.
    pending_.clear();
    deferred_.clear();
    if (wasCovered_) return;
    wasCovered_ = true;
    // BeginFrame resets this flag and the early return above skips it later, so it is true for
    // just the first covered frame.
    pressesCanceled_ = true;
    touches_.clear();
    for (bool& b : held_) b = false;
    touchDrivesMouse_ = false;
    keysHeld_.reset();
}

void InputState::Apply(const RawEvent& e) {
    switch (e.kind) {
    case Kind::TouchDown: {
        if (FindTouch(e.code)) return;  // already down: a device glitch, keep the first press
        if (touches_.size() >= 10) return;
        touches_.push_back(Touch{e.code, e.position, {}, e.position, TouchPhase::Began});
        return;
    }
    case Kind::TouchMove: {
        Touch* t = FindTouch(e.code);
        if (!t) return;
        // Several moves in a frame add up: x going 10, 12, 15 gives a delta of 5.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        // Began is kept, or a move in the same frame would hide the press.
        if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
        return;
    }
    case Kind::TouchUp: {
        Touch* t = FindTouch(e.code);
        if (!t) return;
        // A press must be seen for a frame before its release.
        if (t->phase == TouchPhase::Began) deferred_.push_back(e);
        else t->phase = TouchPhase::Ended;
        return;
    }
    case Kind::MouseMove:
        mouseDelta_ += e.position - mouse_;
        mouse_ = e.position;
        mouseActive_ = mousePresent_ = true;
        return;
    case Kind::MouseButton: {
        int b = e.code;
        mouseActive_ = mousePresent_ = true;
        if (e.value > 0) {
            // A repeated press of a held button is ignored, so down_ is true for one frame per
            // press.
            if (!held_[b]) down_[b] = held_[b] = true;
        } else if (held_[b]) {
            // With press and release posted together, down_ shows in this frame and up_ in the
            // next.
            if (down_[b]) deferred_.push_back(e);
            else {
                up_[b] = true;
                held_[b] = false;
            }
        }
        return;
    }
    case Kind::Wheel:
        wheel_ += e.value;
        mouseActive_ = mousePresent_ = true;
        return;
    case Kind::Key: {
        size_t k = static_cast<size_t>(e.code);
        if (e.value > 0) {
            if (!keysHeld_[k]) keysDown_[k] = keysHeld_[k] = true;
        } else if (keysHeld_[k]) {
            if (keysDown_[k]) deferred_.push_back(e);
            else {
                keysUp_[k] = true;
                keysHeld_[k] = false;
            }
        }
        return;
    }
    }
}

}  // namespace engine
