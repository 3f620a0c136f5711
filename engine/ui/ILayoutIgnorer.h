#pragma once

namespace engine {

// A component that keeps its object out of its parent's layout group (the list view places its
// cells itself).
struct ILayoutIgnorer {
    virtual ~ILayoutIgnorer() = default;
    [[nodiscard]] virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
