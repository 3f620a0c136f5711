#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;

// Places the active children in a grid of equal cells inside the padding, row by row (or
// column by column), from a chosen corner. Applied when enabled, every LateUpdate, and on
// SetLayout; the children's anchors go to the upper-left corner and their size to the cell.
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
    std::vector<RectTransform*> cells_;  // scratch, so that a frame's layout allocates nothing
};

}  // namespace engine
