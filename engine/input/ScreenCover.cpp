/*
 * Keeps one entry per owner, oldest first; the game counts as covered until the last owner hides.
 */
#include "engine/input/ScreenCover.h"

#include <algorithm>

namespace engine {

void ScreenCover::Show(const void* owner, std::string title, double until) {
    const double now = world_.realtime();
    for (auto& e : entries_)
        if (e.owner == owner) {
            // Updated in place, so a repeated Show keeps its position in the stack and does not
            // add to shown_.
            e.title = std::move(title);
            e.since = now;
            e.until = until;
            return;
        }
    entries_.push_back(Entry{owner, std::move(title), now, until});
    ++shown_;
}

void ScreenCover::Hide(const void* owner) {
    std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
}

bool ScreenCover::CoveredBy(const void* owner) const noexcept {
    return std::any_of(entries_.begin(), entries_.end(), [owner](const Entry& e) { return e.owner == owner; });
}

}  // namespace engine
