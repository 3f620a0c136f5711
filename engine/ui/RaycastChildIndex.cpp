#include "engine/ui/RaycastChildIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/SceneStamp.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// An axis-aligned box that starts empty and grows to take in points and rectangles.
struct Box {
    float minX = std::numeric_limits<float>::max();
    float minY = std::numeric_limits<float>::max();
    float maxX = -std::numeric_limits<float>::max();
    float maxY = -std::numeric_limits<float>::max();

    [[nodiscard]] bool empty() const noexcept { return !(minX <= maxX && minY <= maxY); }
    void Add(float x, float y) noexcept {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    void Add(const Box& b) noexcept {
        if (b.empty()) return;
        Add(b.minX, b.minY);
        Add(b.maxX, b.maxY);
    }
    // A rectangle of negative size takes no point, so it adds nothing.
    void Add(const Rect& r) noexcept {
        if (!(r.width >= 0 && r.height >= 0)) return;
        Add(r.x, r.y);
        Add(r.x + r.width, r.y + r.height);
    }
    void ClipTo(const Rect& r) noexcept {
        minX = std::max(minX, r.x);
        minY = std::max(minY, r.y);
        maxX = std::min(maxX, r.x + r.width);
        maxY = std::min(maxY, r.y + r.height);
    }
};

// Where `go`, or anything below it, can take the pointer, added to `out` in its parent's space
// (whose rectangle is `parentRect`). The same steps as the raycast's walk, forwards: a child's
// point p is its parent's lp + turn(scale * p).
void Collect(const GameObject& go, const Rect& parentRect, const RaycastChildIndex::Types& types, Box& out,
             bool& placeable) {
    if (!go.activeInHierarchy()) return;
    const Transform* tr = go.transform();
    if (!tr || !tr->IsRect()) return;
    const auto* rt = static_cast<const RectTransform*>(tr);
    const Vector3 s = rt->localScale();
    if (s.x == 0 || s.y == 0) return;
    const Quaternion q = rt->localRotation();
    if (q.x != 0 || q.y != 0) {
        placeable = false;
        return;
    }
    const Rect own = rt->RectIn(parentRect);
    Box mine;
    bool mask = false;
    const auto& components = go.Components();
    for (std::size_t i = 1; i < components.size(); ++i) {
        const Component* c = components[i].get();
        if (!c->enabled()) continue;
        const TypeInfo& type = c->GetType();
        // Where the graphic takes the pointer, its padding reaching in or out.
        if (type.IsA(*types.graphic)) mine.Add(static_cast<const Graphic*>(c)->RaycastArea(own));
        else if (type.IsA(*types.mask)) mask = true;
    }
    Box below;
    for (const auto& child : go.Children()) {
        Collect(*child, own, types, below, placeable);
        if (!placeable) return;
    }
    if (mask) below.ClipTo(own);
    mine.Add(below);
    if (mine.empty()) return;
    const Vector2 lp = rt->LocalPositionIn(parentRect);
    const bool turned = q.z != 0;
    const float xs[2] = {mine.minX, mine.maxX};
    const float ys[2] = {mine.minY, mine.maxY};
    for (float x : xs)
        for (float y : ys) {
            Vector3 p{x * s.x, y * s.y, 0};
            if (turned) p = q * p;
            out.Add(lp.x + p.x, lp.y + p.y);
        }
}

// The walk divides where this multiplies, so a point on an edge may round either way: the
// boxes grow by a hair, which only ever lets a child in.
Box Padded(Box b) noexcept {
    const float pad = 1e-3f + 1e-5f * (std::fabs(b.minX) + std::fabs(b.maxX) + std::fabs(b.minY) + std::fabs(b.maxY));
    b.minX -= pad;
    b.minY -= pad;
    b.maxX += pad;
    b.maxY += pad;
    return b;
}

constexpr int kMaxCellsAcross = 1024;

}  // namespace

bool RaycastChildIndex::Describes(const GameObject& parent, const Rect& rect) const noexcept {
    return parent_ == &parent && parentRef_.Get() == &parent && structure_ == SceneStamp::Structure() &&
           moves_ == parent.descendantMoves() && rect_ == rect;
}

bool RaycastChildIndex::Refresh(const GameObject& parent, const Rect& rect, const Types& types) {
    if (!Describes(parent, rect)) {
        const bool sameParent = parent_ == &parent && parentRef_.Get() == &parent;
        const bool churning = sameParent && (waiting_ || looks_ < kSteadyLooks);
        looks_ = 0;
        if (churning) {
            waiting_ = true;
            Key(parent, rect);
            return false;
        }
        waiting_ = false;
        return Build(parent, rect, types);
    }
    if (looks_ < kSteadyLooks) ++looks_;
    if (waiting_) {
        if (looks_ < kSteadyLooks) return false;
        waiting_ = false;
        Build(parent, rect, types);
    }
    return usable_;
}

void RaycastChildIndex::Key(const GameObject& parent, const Rect& rect) {
    parent_ = &parent;
    parentRef_ = Ref<GameObject>(const_cast<GameObject*>(&parent));
    structure_ = SceneStamp::Structure();
    moves_ = parent.descendantMoves();
    rect_ = rect;
}

bool RaycastChildIndex::Build(const GameObject& parent, const Rect& rect, const Types& types) {
    Key(parent, rect);
    usable_ = false;
    columns_ = rows_ = 0;
    cellStart_.assign(1, 0);
    cellChildren_.clear();

    const auto& children = parent.Children();
    const std::size_t n = children.size();
    bounds_.resize(n);
    hittable_.assign(n, 0);
    Box area;
    std::size_t hittable = 0;
    bool placeable = true;
    for (std::size_t i = 0; i < n; ++i) {
        Box b;
        Collect(*children[i], rect, types, b, placeable);
        if (!placeable) return false;
        if (b.empty()) continue;
        b = Padded(b);
        bounds_[i] = {b.minX, b.minY, b.maxX - b.minX, b.maxY - b.minY};
        hittable_[i] = 1;
        ++hittable;
        area.Add(b);
    }
    usable_ = true;
    if (!hittable) return true;
    area_ = {area.minX, area.minY, area.maxX - area.minX, area.maxY - area.minY};

    // About one cell a child, shaped like the area; coarser while children spanning many cells
    // would fill the grid with copies.
    const double aspect = area_.height > 0 ? area_.width / area_.height : 1.0;
    const double across = std::sqrt(static_cast<double>(hittable) * aspect);
    int columns = across >= 1 ? static_cast<int>(std::min(std::round(across), double{kMaxCellsAcross})) : 1;
    int rows = std::clamp(static_cast<int>((hittable + static_cast<std::size_t>(columns) - 1) / columns), 1,
                          kMaxCellsAcross);
    if (area_.width <= 0) columns = 1;
    if (area_.height <= 0) rows = 1;
    for (;;) {
        columns_ = columns;
        rows_ = rows;
        std::size_t entries = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (!hittable_[i]) continue;
            const Rect& b = bounds_[i];
            const int x0 = Column(b.x), x1 = Column(b.x + b.width), y0 = Row(b.y), y1 = Row(b.y + b.height);
            entries += static_cast<std::size_t>(x1 - x0 + 1) * static_cast<std::size_t>(y1 - y0 + 1);
        }
        if (entries <= 4 * hittable + 64 || (columns == 1 && rows == 1)) break;
        columns = std::max(1, columns / 2);
        rows = std::max(1, rows / 2);
    }

    const std::size_t cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    cellStart_.assign(cells + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (!hittable_[i]) continue;
        const Rect& b = bounds_[i];
        for (int y = Row(b.y), y1 = Row(b.y + b.height); y <= y1; ++y)
            for (int x = Column(b.x), x1 = Column(b.x + b.width); x <= x1; ++x)
                ++cellStart_[static_cast<std::size_t>(y) * columns_ + x + 1];
    }
    for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    cellChildren_.resize(cellStart_[cells]);
    // Filled child by child, so each cell lists its children in sibling order; the counts are
    // walked back down as the cursor.
    std::vector<std::uint32_t>& cursor = cursor_;
    cursor.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t i = 0; i < n; ++i) {
        if (!hittable_[i]) continue;
        const Rect& b = bounds_[i];
        for (int y = Row(b.y), y1 = Row(b.y + b.height); y <= y1; ++y)
            for (int x = Column(b.x), x1 = Column(b.x + b.width); x <= x1; ++x)
                cellChildren_[cursor[static_cast<std::size_t>(y) * columns_ + x]++] = static_cast<std::uint32_t>(i);
    }
    return true;
}

namespace {
// The cell along one axis; clamped before the conversion, which a far or odd value would
// otherwise overflow.
int CellAlong(float at, float start, float span, int cells) noexcept {
    if (cells <= 1 || !(span > 0)) return 0;
    const float f = std::floor((at - start) / span * static_cast<float>(cells));
    if (!(f >= 0)) return 0;
    if (f >= static_cast<float>(cells - 1)) return cells - 1;
    return static_cast<int>(f);
}
}  // namespace

int RaycastChildIndex::Column(float x) const noexcept { return CellAlong(x, area_.x, area_.width, columns_); }

int RaycastChildIndex::Row(float y) const noexcept { return CellAlong(y, area_.y, area_.height, rows_); }

std::span<const std::uint32_t> RaycastChildIndex::At(Vector2 point) const noexcept {
    if (!columns_ || !rows_) return {};
    if (!(point.x >= area_.x && point.x <= area_.x + area_.width && point.y >= area_.y &&
          point.y <= area_.y + area_.height))
        return {};
    const std::size_t cell = static_cast<std::size_t>(Row(point.y)) * columns_ + Column(point.x);
    return {cellChildren_.data() + cellStart_[cell], cellStart_[cell + 1] - cellStart_[cell]};
}

}  // namespace engine
