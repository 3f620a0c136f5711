/*
 * Answers input queries by forwarding each one to the InputState module of the current Runtime. It
 * holds no state itself, so answers change when that module starts a frame or another world
 * becomes current.
 */
#include "engine/input/Input.h"

#include "engine/input/InputState.h"

namespace engine {
namespace {
// Fetched anew on each call; a reference kept across calls could belong to a world that is no
// longer current.
InputState& State() { return Runtime::Current().Module<InputState>(); }
}  // namespace

int Input::touchCount() { return static_cast<int>(State().touches().size()); }

Touch Input::GetTouch(int index) {
    const auto& t = State().touches();
    if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
    return t[static_cast<size_t>(index)];
}

bool Input::touchSupported() { return State().deviceType() == DeviceType::Handheld; }

Vector3 Input::mousePosition() { return Vector3(State().mousePosition()); }
// Vertical only and in raw notches: 2 notches read as y = 2 here but as 0.2 from GetAxis.
Vector2 Input::mouseScrollDelta() { return {0, State().wheelNotches()}; }
// A desktop reports a mouse even before the first mouse event arrives.
bool Input::mousePresent() { return State().mousePresent() || State().deviceType() == DeviceType::Desktop; }
bool Input::GetMouseButton(int b) { return State().MouseButton(b); }
bool Input::GetMouseButtonDown(int b) { return State().MouseButtonDown(b); }
bool Input::GetMouseButtonUp(int b) { return State().MouseButtonUp(b); }

float Input::GetAxis(std::string_view name) {
    auto& s = State();
    if (name == "Mouse ScrollWheel") return s.wheelNotches() * kWheelAxisPerNotch;
    if (name == "Mouse X") return s.mouseDelta().x * kMouseAxisPerPixel;
    if (name == "Mouse Y") return s.mouseDelta().y * kMouseAxisPerPixel;
    return 0;
}

bool Input::GetKey(KeyCode k) { return State().Key(k); }
bool Input::GetKeyDown(KeyCode k) { return State().KeyDown(k); }
bool Input::GetKeyUp(KeyCode k) { return State().KeyUp(k); }
bool Input::anyKey() { return State().AnyKey(); }
bool Input::anyKeyDown() { return State().AnyKeyDown(); }

}  // namespace engine
