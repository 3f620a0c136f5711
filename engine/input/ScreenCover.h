#pragma once
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

// What the platform puts over the whole game, as a phone's ad SDK opens its full-screen ad in
// a screen of its own: while anything covers the game, the game gets no touch, mouse or key
// (the input state drops them and lets go of what was held without a release), and the front
// end draws the cover over the game. Main thread only.
class ScreenCover final : public RuntimeModule {
public:
    struct Entry {
        const void* owner = nullptr;
        std::string title;
        // Real time of the world at which it went up, and at which it is expected to go (0:
        // not known).
        double since = 0;
        double until = 0;
    };

    explicit ScreenCover(Runtime& world) : world_(world) {}

    [[nodiscard]] static ScreenCover& Of(Runtime& world) { return world.Module<ScreenCover>(); }
    [[nodiscard]] static ScreenCover& Current() { return Of(Runtime::Current()); }

    // One cover an owner; showing again replaces the owner's title and times.
    void Show(const void* owner, std::string title, double until = 0);
    void Hide(const void* owner);
    [[nodiscard]] bool covered() const noexcept { return !entries_.empty(); }
    [[nodiscard]] bool CoveredBy(const void* owner) const noexcept;
    // In the order they went up: the last is on top.
    [[nodiscard]] const std::vector<Entry>& entries() const noexcept { return entries_; }
    // How many times the game was covered, for tests and summaries.
    [[nodiscard]] int shown() const noexcept { return shown_; }

private:
    Runtime& world_;
    std::vector<Entry> entries_;
    int shown_ = 0;
};

}  // namespace engine
