#pragma once
#include <atomic>
#include <cstdint>

namespace engine {

// A version number of the scene trees' shape and placement, bumped by every change that can
// move, resize, show or hide an object, add, remove, enable or disable a component, or reorder
// siblings. Per-frame passes (layout, pointer raycasts) compare it with the value they last saw
// and skip their work when nothing changed. It is only compared for equality, so it carries no
// state from one world to the next.
class SceneStamp {
public:
    [[nodiscard]] static std::uint64_t Current() noexcept { return value_.load(std::memory_order_relaxed); }
    static void Bump() noexcept { value_.fetch_add(1, std::memory_order_relaxed); }

private:
    static inline std::atomic<std::uint64_t> value_{1};
};

}  // namespace engine
