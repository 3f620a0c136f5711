#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/TypeMacros.h"

namespace engine {

// A picture asset: its area in the texture (pixels) and its pivot (fraction of that area).
// Loaded by name from the asset manifest.
class Sprite : public Object {
    LUMORA_OBJECT(Sprite, Object)
public:
    Sprite() = default;
    Sprite(std::string name, Rect rect, Vector2 pivot = {0.5f, 0.5f});

    [[nodiscard]] Rect rect() const noexcept { return rect_; }
    void SetRect(Rect r) noexcept { rect_ = r; }
    [[nodiscard]] Vector2 size() const noexcept { return rect_.size(); }
    [[nodiscard]] Vector2 pivot() const noexcept { return pivot_; }
    void SetPivot(Vector2 p) noexcept { pivot_ = p; }
    [[nodiscard]] float pixelsPerUnit() const noexcept { return pixelsPerUnit_; }

private:
    Rect rect_{};
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
};

}  // namespace engine
