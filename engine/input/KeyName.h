#pragma once
#include <string_view>

#include "engine/input/KeyCode.h"

namespace engine {

// The key a name stands for: a letter or digit ("A", "7"), or "Space", "Escape" (also "Esc",
// "Back"), "Return" (also "Enter"), "Tab", "Backspace", "Delete", "Up", "Down", "Left", "Right".
// Case does not matter. False for any other name.
[[nodiscard]] bool KeyCodeFromName(std::string_view name, KeyCode& out);

}  // namespace engine
