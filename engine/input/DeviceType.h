#pragma once

namespace engine {

// What kind of machine runs the game; the runner sets it, headless runs default to Handheld.
enum class DeviceType { Other, Handheld, Desktop };

}  // namespace engine
