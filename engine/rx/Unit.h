#pragma once

namespace engine {

// The value of a stream that only says "it happened" (clicks, ticks of an event without data).
struct Unit {
    friend constexpr bool operator==(Unit, Unit) noexcept { return true; }
};

}  // namespace engine
