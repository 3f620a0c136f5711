#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;
struct ILayoutIgnorer;

// Places the active children in a grid of equal cells inside the padding, row by row (or
// column by column), from a chosen corner. Applied when enabled, on SetLayout, and in
// LateUpdate when the scenes' structure, anything below the group, its size or a setting
// changed since the last layout (a child added, removed, activated, moved or resized); the
// children's anchors go to the upper-left corner and their size to the cell.
class GridLayoutGroup : public MonoBehaviour {
    LUMORA_OBJECT(GridLayoutGroup, MonoBehaviour)
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    RectOffset padding;
    Vector2 cellSize{100, 100};
    Vector2 spacing{};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns and rows for `count` children in the present rectangle.
    void GridSize(int count, int& columns, int& rows) const;
    void SetLayout();

    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Settings {
        RectOffset padding;
        Vector2 cellSize;
        Vector2 spacing;
        Corner startCorner;
        Axis startAxis;
        TextAnchor childAlignment;
        Constraint constraint;
        int constraintCount;
        bool operator==(const Settings&) const = default;
    };
    // What a child's components say about layout, kept until its component list changes, so
    // that a layout pass asks no component for its type.
    struct ChildInfo {
        const GameObject* object = nullptr;
        std::size_t componentCount = 0;
        const Component* lastComponent = nullptr;
        const Component* ignorerComponent = nullptr;
        const ILayoutIgnorer* ignorer = nullptr;
    };
    // What the last layout was made from: the scenes' structure, the children's moves, the
    // group's size and settings. The same inputs give the same layout.
    struct LaidOut {
        std::uint64_t structure = 0;
        std::uint64_t childMoves = 0;
        Vector2 size{};
        Settings settings{};
        bool operator==(const LaidOut&) const = default;
    };
    [[nodiscard]] Settings CurrentSettings() const;
    [[nodiscard]] LaidOut CurrentInputs() const;
    [[nodiscard]] bool IgnoresLayout(std::size_t index, const GameObject& child);

    std::vector<RectTransform*> cells_;  // scratch, so that a frame's layout allocates nothing
    std::vector<ChildInfo> children_;
    LaidOut laidOut_{};
};

}  // namespace engine
