/*
 * Places an object's active child rects in a grid of equal cells by writing their anchors, size
 * and position. SetLayout collects the children that take part, gets column and row counts from
 * GridSize, aligns the resulting block inside the padding and then positions each cell. OnEnable
 * runs a pass at once; LateUpdate runs another only when the snapshot from CurrentInputs differs
 * from laidOut_.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MathReflection.h"
#include "engine/core/Reflection.h"
#include "engine/ui/ILayoutIgnorer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchorNames.h"

namespace engine {

LUMORA_ENUM_NAMES(GridLayoutGroup::Corner, {GridLayoutGroup::Corner::UpperLeft, "UpperLeft"},
                  {GridLayoutGroup::Corner::UpperRight, "UpperRight"}, {GridLayoutGroup::Corner::LowerLeft, "LowerLeft"},
                  {GridLayoutGroup::Corner::LowerRight, "LowerRight"})
LUMORA_ENUM_NAMES(GridLayoutGroup::Axis, {GridLayoutGroup::Axis::Horizontal, "Horizontal"},
                  {GridLayoutGroup::Axis::Vertical, "Vertical"})
LUMORA_ENUM_NAMES(GridLayoutGroup::Constraint, {GridLayoutGroup::Constraint::Flexible, "Flexible"},
                  {GridLayoutGroup::Constraint::FixedColumnCount, "FixedColumnCount"},
                  {GridLayoutGroup::Constraint::FixedRowCount, "FixedRowCount"})

LUMORA_DEFINE_TYPE(GridLayoutGroup, "engine.GridLayoutGroup") {
    t.Field("padding", &GridLayoutGroup::padding);
    t.Field("cellSize", &GridLayoutGroup::cellSize);
    t.Field("spacing", &GridLayoutGroup::spacing);
    t.Field("startCorner", &GridLayoutGroup::startCorner);
    t.Field("startAxis", &GridLayoutGroup::startAxis);
    t.Field("childAlignment", &GridLayoutGroup::childAlignment);
    t.Field("constraint", &GridLayoutGroup::constraint);
    t.Field("constraintCount", &GridLayoutGroup::constraintCount);
}

// Part of the snapshot that LateUpdate compares: a layout field left out here could change without
// causing a pass.
GridLayoutGroup::Settings GridLayoutGroup::CurrentSettings() const {
    return {padding, cellSize, spacing, startCorner, startAxis, childAlignment, constraint, constraintCount};
}

// Remembers, per child index, the first ILayoutIgnorer found, so the dynamic_cast search does not
// run on each pass. The slot is refilled when the child at that index, its component count or its
// last component differs.
bool GridLayoutGroup::IgnoresLayout(std::size_t index, const GameObject& child) {
    if (children_.size() <= index) children_.resize(index + 1);
    ChildInfo& info = children_[index];
    const auto& components = child.Components();
    const Component* last = components.empty() ? nullptr : components.back().get();
    if (info.object != &child || info.componentCount != components.size() || info.lastComponent != last) {
        info = ChildInfo{&child, components.size(), last, nullptr, nullptr};
        for (const auto& c : components)
            if (auto* i = dynamic_cast<const ILayoutIgnorer*>(c.get())) {
                info.ignorerComponent = c.get();
                info.ignorer = i;
                break;
            }
    }
    // Only the lookup is cached; the enabled state and the answer are read afresh on every call.
    return info.ignorer && info.ignorerComponent->enabled() && info.ignorer->ignoreLayout();
}

void GridLayoutGroup::GridSize(int count, int& columns, int& rows) const {
    Transform* own = transform();
    auto* rt = own && own->GetType().IsA(RectTransform::StaticType()) ? static_cast<RectTransform*>(own) : nullptr;
    Rect r = rt ? rt->rect() : Rect{};
    // A count of zero or less becomes 1, which keeps the divisions below valid.
    int fixed = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        columns = fixed;
        // Division rounding up: 7 cells in 3 columns need (7 + 2) / 3 = 3 rows.
        rows = std::max(1, (count + columns - 1) / columns);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
        columns = std::max(1, (count + rows - 1) / rows);
    } else {
        float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
        // n cells have only n - 1 gaps, so one extra spacing makes the width a multiple of stepX:
        // 320 wide with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns. The 0.001 keeps
        // an exact fit from rounding down to 2.
        float width = r.width - padding.horizontal() + spacing.x + 0.001f;
        float height = r.height - padding.vertical() + spacing.y + 0.001f;
        if (startAxis == Axis::Horizontal) {
            // A step of zero or less cannot be divided by, so all cells go in one row.
            columns = stepX > 0 ? std::max(1, static_cast<int>(std::floor(width / stepX))) : count;
            columns = std::max(1, std::min(columns, std::max(count, 1)));
            rows = std::max(1, (count + columns - 1) / columns);
        } else {
            rows = stepY > 0 ? std::max(1, static_cast<int>(std::floor(height / stepY))) : count;
            rows = std::max(1, std::min(rows, std::max(count, 1)));
            columns = std::max(1, (count + rows - 1) / rows);
        }
    }
}

void GridLayoutGroup::SetLayout() {
    GameObject* go = gameObject();
    Transform* own = transform();
    auto* rt = own && own->GetType().IsA(RectTransform::StaticType()) ? static_cast<RectTransform*>(own) : nullptr;
    if (!go || !rt) return;
    auto& cells = cells_;
    cells.clear();
    const auto& children = go->Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const GameObject& child = *children[i];
        // The index counts inactive children too, so it matches the slots IgnoresLayout keeps.
        if (!child.activeSelf() || IgnoresLayout(i, child)) continue;
        Transform* t = child.transform();
        if (t && t->GetType().IsA(RectTransform::StaticType())) cells.push_back(static_cast<RectTransform*>(t));
    }
    // The pointers are used only within this call.
    int n = static_cast<int>(cells.size());
    if (n == 0) return;
    int columns = 1, rows = 1;
    GridSize(n, columns, rows);
    // Columns/rows actually used along the start axis.
    int usedColumns = startAxis == Axis::Horizontal ? std::min(columns, n) : (n + rows - 1) / rows;
    int usedRows = startAxis == Axis::Horizontal ? (n + columns - 1) / columns : std::min(rows, n);
    Rect r = rt->rect();
    // Measures the used cells, not the full constraint: 3 cells in 5 fixed columns, filled
    // horizontally, are aligned as a block 3 wide.
    Vector2 needed{usedColumns * cellSize.x + (usedColumns - 1) * spacing.x,
                   usedRows * cellSize.y + (usedRows - 1) * spacing.y};
    Vector2 room{r.width - padding.horizontal(), r.height - padding.vertical()};
    int a = static_cast<int>(childAlignment);
    // Reads the alignment as three columns by three rows: value 5 gives alignX 1 and alignY 0.5,
    // the right edge at middle height. When the cells need more than the room, the offset turns
    // negative and the block overflows the padding.
    float alignX = (a % 3) * 0.5f, alignY = (a / 3) * 0.5f;
    Vector2 start{padding.left + (room.x - needed.x) * alignX, padding.top + (room.y - needed.y) * alignY};
    bool right = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool bottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis == Axis::Horizontal) {
            x = i % columns;
            y = i / columns;
        } else {
            x = i / rows;
            y = i % rows;
        }
        // Mirrors within the used columns, so with 3 in use the first cell goes to column 2 and a
        // partly filled last row starts at the right.
        if (right) x = usedColumns - 1 - x;
        if (bottom) y = usedRows - 1 - y;
        RectTransform* cell = cells[static_cast<size_t>(i)];
        // Anchoring to the parent's top left corner makes positions independent of its size.
        // Values are set only where they differ, so a settled grid writes nothing.
        Vector2 corner{0, 1};
        if (cell->anchorMin() != corner) cell->SetAnchorMin(corner);
        if (cell->anchorMax() != corner) cell->SetAnchorMax(corner);
        if (cell->sizeDelta() != cellSize) cell->SetSizeDelta(cellSize);
        Vector2 pivot = cell->pivot();
        // Finds the pivot point, with y negated because it grows upwards from the top anchor. For
        // start 0,0, cells 100 by 50, spacing 10 and a centred pivot, column 0 of row 1 lands at
        // 50, -(60 + 25) = -85.
        Vector2 pos{start.x + x * (cellSize.x + spacing.x) + cellSize.x * pivot.x,
                    -(start.y + y * (cellSize.y + spacing.y) + cellSize.y * (1 - pivot.y))};
        if (cell->anchoredPosition() != pos) cell->SetAnchoredPosition(pos);
    }
}

GridLayoutGroup::LaidOut GridLayoutGroup::CurrentInputs() const {
    const GameObject* go = gameObject();
    const Transform* own = transform();
    const auto* rt = own && own->IsRect() ? static_cast<const RectTransform*>(own) : nullptr;
    return {SceneStamp::Structure(), go ? go->descendantMoves() : 0, rt ? rt->rect().size() : Vector2{},
            CurrentSettings()};
}

void GridLayoutGroup::OnEnable() {
    SetLayout();
    // Lets the first LateUpdate skip its pass if nothing has changed since.
    laidOut_ = CurrentInputs();
}

void GridLayoutGroup::LateUpdate() {
    // A layout reads only its children and its own size: moves elsewhere, even in its own tree
    // (the picture zooming beside the slot bar) or of the group itself (scrolled), call for no
    // pass.
    if (laidOut_ == CurrentInputs()) return;
    SetLayout();
    // Taken after the pass, so that the pass's own moves do not call for another.
    laidOut_ = CurrentInputs();
}

}  // namespace engine
