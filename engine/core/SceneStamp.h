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
    // Changes of the trees' shape only (not moves): a pass that also watches the moves of the
    // trees it reads (GameObject::treeMoves) can skip the moves of every other tree.
    [[nodiscard]] static std::uint64_t Structure() noexcept { return structure_.load(std::memory_order_relaxed); }
    static void Bump() noexcept {
        value_.fetch_add(1, std::memory_order_relaxed);
        structure_.fetch_add(1, std::memory_order_relaxed);
    }
    // A move, resize or turn of one object; its tree's own count is bumped by the transform.
    static void BumpMove() noexcept { value_.fetch_add(1, std::memory_order_relaxed); }

private:
    static inline std::atomic<std::uint64_t> value_{1};
    static inline std::atomic<std::uint64_t> structure_{1};
};

}  // namespace engine
