#pragma once
#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// One corner of a UI mesh.
struct UIVertex {
    Vector3 position{};
    Color color = Color::white();
    Vector2 uv0{};
};

// A UI mesh under construction: quads of four vertices each, in the order given.
class VertexHelper {
public:
    void Clear() noexcept { vertices_.clear(); }
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad) { vertices_.insert(vertices_.end(), quad.begin(), quad.end()); }
    [[nodiscard]] int currentVertCount() const noexcept { return static_cast<int>(vertices_.size()); }
    [[nodiscard]] int quadCount() const noexcept { return currentVertCount() / 4; }
    [[nodiscard]] const std::vector<UIVertex>& vertices() const noexcept { return vertices_; }

private:
    std::vector<UIVertex> vertices_;
};

}  // namespace engine
