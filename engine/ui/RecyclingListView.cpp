/*
 * Keeps a moving window of live cells over a list of any length. ReloadData asks the source for
 * the count and sizes and turns them into running start offsets. Scrolling then only shifts the
 * window: RefreshVisible finds its ends by binary search, recycles the cells that fell out and
 * asks the source for those that came in. A source normally answers through GetCellView, which
 * tries the recycled pool before copying the template. sizes_ and offsets_ must stay parallel, as
 * both are indexed by data index.
 */
#include "engine/ui/RecyclingListView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

LUMORA_ENUM_NAMES(RecyclingListView::Direction, {RecyclingListView::Direction::Vertical, "Vertical"},
                  {RecyclingListView::Direction::Horizontal, "Horizontal"})

LUMORA_DEFINE_TYPE(RecyclingListView, "engine.RecyclingListView") {
    t.Field("scrollRect", &RecyclingListView::scrollRect);
    t.Field("scrollDirection", &RecyclingListView::scrollDirection);
    t.Field("spacing", &RecyclingListView::spacing);
    t.Field("paddingStart", &RecyclingListView::paddingStart);
    t.Field("paddingEnd", &RecyclingListView::paddingEnd);
}

void RecyclingListView::Awake() {
    if (!scrollRect) scrollRect = Ref<ScrollRect>(GetComponent<ScrollRect>());
}

void RecyclingListView::OnEnable() {
    ScrollRect* s = scrollRect.Get();
    // listening_ remembers the scroll view already subscribed to, so enabling again doesn't add a
    // second listener to it.
    if (s && listening_.Get() != s) {
        listenerId_ = s->onValueChanged.AddListener(this, &RecyclingListView::OnScrolled);
        listening_ = Ref<ScrollRect>(s);
    }
}

void RecyclingListView::SetDataSource(IRecyclingListDataSource* source) {
    auto* object = dynamic_cast<Object*>(source);
    // Only an Object can be held in source_, so a foreign implementation is refused and the old
    // source stays. Null passes this test and empties the list through ReloadData.
    if (source && !object) {
        Log::Error("A list's data source must be an engine object (a component)", this);
        return;
    }
    source_ = Ref<Object>(object);
    ReloadData();
}

IRecyclingListDataSource* RecyclingListView::dataSource() const {
    return dynamic_cast<IRecyclingListDataSource*>(source_.Get());
}

RectTransform* RecyclingListView::contentRect() const {
    ScrollRect* s = scrollRect.Get();
    return s ? s->content.Get() : nullptr;
}

float RecyclingListView::viewSize() const {
    ScrollRect* s = scrollRect.Get();
    RectTransform* v = s ? s->viewRect() : nullptr;
    // With a size of 0 the window shrinks to the one cell at the scroll position.
    if (!v) return 0;
    Rect r = v->rect();
    return scrollDirection == Direction::Vertical ? r.height : r.width;
}

float RecyclingListView::ScrollSize() const {
    float total = paddingStart + paddingEnd;
    for (float s : sizes_) total += s;
    // There is one gap fewer than cells: three cells of 40, spacing 10 and padding 5 at both ends
    // give 10 + 120 + 20 = 150.
    if (!sizes_.empty()) total += spacing * static_cast<float>(sizes_.size() - 1);
    return total;
}

float RecyclingListView::GetCellPosition(int dataIndex) const {
    // The 0 for a bad index can also be a real start, so callers that need to tell them apart must
    // check the count.
    if (dataIndex < 0 || dataIndex >= numberOfCells()) return 0;
    return offsets_[static_cast<size_t>(dataIndex)];
}

float RecyclingListView::scrollPosition() const {
    RectTransform* c = contentRect();
    if (!c) return 0;
    // Scrolling on moves vertical content up (y grows) but horizontal content left (x falls), so x
    // is negated to keep the distance positive.
    return scrollDirection == Direction::Vertical ? c->anchoredPosition().y : -c->anchoredPosition().x;
}

void RecyclingListView::SetScrollPosition(float position) {
    RectTransform* c = contentRect();
    if (!c) return;
    // The inner max keeps the upper bound from going below zero when the content is shorter than
    // the view, since std::clamp needs an ordered range.
    position = std::clamp(position, 0.0f, std::max(0.0f, ScrollSize() - viewSize()));
    Vector2 p = c->anchoredPosition();
    if (scrollDirection == Direction::Vertical) p.y = position;
    else p.x = -position;
    c->SetAnchoredPosition(p);
    // Left-over velocity would carry the content away from the position just set.
    if (ScrollRect* s = scrollRect.Get()) s->StopMovement();
    RefreshVisible(false);
}

ListCellView* RecyclingListView::GetCellViewAtDataIndex(int dataIndex) const {
    for (const auto& r : active_)
        if (ListCellView* c = r.Get(); c && c->dataIndex_ == dataIndex) return c;
    return nullptr;
}

ListCellView* RecyclingListView::GetCellView(ListCellView* cellTemplate) {
    if (!cellTemplate) {
        Log::Error("GetCellView needs a cell template", this);
        return nullptr;
    }
    for (auto it = recycled_.begin(); it != recycled_.end(); ++it) {
        ListCellView* c = it->Get();
        if (!c) continue;
        // Without an identifier only copies of this very template match; with one, cells of
        // different templates that share it are interchangeable.
        bool same = cellTemplate->cellIdentifier.empty() ? c->templateId_ == cellTemplate->GetInstanceID()
                                                           : c->cellIdentifier == cellTemplate->cellIdentifier;
        if (!same) continue;
        // The cell leaves the pool before it is handed over, so the next call can't return it
        // again.
        recycled_.erase(it);
        c->gameObject()->SetActive(true);
        return c;
    }
    RectTransform* parent = contentRect();
    ListCellView* copy = Object::Instantiate(cellTemplate, parent);
    if (!copy) return nullptr;
    // The copy carries its template's id so that the pool search can match it later.
    copy->templateId_ = cellTemplate->GetInstanceID();
    copy->gameObject()->SetActive(true);
    ++created_;
    return copy;
}

// Leaves active_ alone, because callers run this while walking that list and drop the entries
// themselves.
void RecyclingListView::Recycle(ListCellView* cell) {
    if (!cell) return;
    cell->active_ = false;
    cell->dataIndex_ = cell->cellIndex_ = -1;
    cell->gameObject()->SetActive(false);
    recycled_.emplace_back(cell);
}

void RecyclingListView::ReloadData() {
    // Old cells enter the pool first, so the refresh at the end can reuse them instead of making
    // copies.
    for (auto& r : active_) Recycle(r.Get());
    active_.clear();
    first_ = last_ = -1;
    sizes_.clear();
    offsets_.clear();
    IRecyclingListDataSource* ds = dataSource();
    if (!ds) return;
    int n = std::max(0, ds->GetNumberOfCells(*this));
    // Padding 5, spacing 10 and sizes 40 and 60 give starts 5 and 55. Negative sizes count as 0,
    // which with a spacing of zero or more keeps the starts ascending, as the search in IndexAt
    // requires.
    float at = paddingStart;
    for (int i = 0; i < n; ++i) {
        float size = std::max(0.0f, ds->GetCellViewSize(*this, i));
        sizes_.push_back(size);
        offsets_.push_back(at);
        at += size + spacing;
    }
    if (RectTransform* c = contentRect()) {
        bool vertical = scrollDirection == Direction::Vertical;
        // The content hangs from the top (or left) edge with its pivot on that edge and stretches
        // across the other axis, so an anchored position of zero shows the start of the list.
        Vector2 anchorMin = vertical ? Vector2{0, 1} : Vector2{0, 0};
        Vector2 anchorMax = vertical ? Vector2{1, 1} : Vector2{0, 1};
        Vector2 pivot = vertical ? Vector2{0.5f, 1} : Vector2{0, 0.5f};
        if (c->anchorMin() != anchorMin) c->SetAnchorMin(anchorMin);
        if (c->anchorMax() != anchorMax) c->SetAnchorMax(anchorMax);
        if (c->pivot() != pivot) c->SetPivot(pivot);
        Vector2 size = c->sizeDelta();
        if (vertical) size = {0, ScrollSize()};
        else size = {ScrollSize(), 0};
        c->SetSizeDelta(size);
        float maxScroll = std::max(0.0f, ScrollSize() - viewSize());
        // A list that became shorter can leave the view beyond its new end.
        if (scrollPosition() > maxScroll) SetScrollPosition(maxScroll);
    }
    RefreshVisible(true);
}

int RecyclingListView::IndexAt(float position) const {
    // Last cell whose start is at or before `position`.
    auto it = std::upper_bound(offsets_.begin(), offsets_.end(), position);
    // upper_bound gives the first start past the position, and the cell before it is the answer:
    // starts 5, 55, 105 and position 60 give 2 - 1 = 1. A position inside the leading padding
    // gives 0.
    return std::max(0, static_cast<int>(it - offsets_.begin()) - 1);
}

void RecyclingListView::Place(ListCellView& cell, int dataIndex) {
    auto* rt = dynamic_cast<RectTransform*>(cell.transform());
    if (!rt) return;
    // Offsets count from the content's edge, so a cell made elsewhere has to move under the
    // content first.
    if (rt->parent() != static_cast<Transform*>(contentRect())) rt->SetParent(contentRect(), false);
    float offset = offsets_[static_cast<size_t>(dataIndex)];
    float size = sizes_[static_cast<size_t>(dataIndex)];
    if (scrollDirection == Direction::Vertical) {
        rt->SetAnchorMin({0, 1});
        rt->SetAnchorMax({1, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetSizeDelta({0, size});
        // Down is negative y: a cell that starts at 55 sits at -55.
        rt->SetAnchoredPosition({0, -offset});
    } else {
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 1});
        rt->SetPivot({0, 0.5f});
        rt->SetSizeDelta({size, 0});
        rt->SetAnchoredPosition({offset, 0});
    }
}

void RecyclingListView::RefreshVisible(bool force) {
    IRecyclingListDataSource* ds = dataSource();
    int n = numberOfCells();
    if (!ds || n == 0) {
        for (auto& r : active_) Recycle(r.Get());
        active_.clear();
        first_ = last_ = -1;
        return;
    }
    float from = scrollPosition();
    float to = from + viewSize();
    int first = IndexAt(from);
    int last = IndexAt(to);
    // A cell that ends before the view starts is out of it.
    if (offsets_[static_cast<size_t>(first)] + sizes_[static_cast<size_t>(first)] < from && first < last) ++first;
    // Scroll events and every LateUpdate end up here, so an unchanged window must cost little.
    if (!force && first == first_ && last == last_) return;
    // Cells still inside the window keep their object and are not filled again; entries whose
    // object is gone are dropped.
    std::erase_if(active_, [&](const Ref<ListCellView>& r) {
        ListCellView* c = r.Get();
        if (!c) return true;
        if (c->dataIndex_ >= first && c->dataIndex_ <= last) return false;
        Recycle(c);
        return true;
    });
    first_ = first;
    last_ = last;
    for (int i = first; i <= last; ++i) {
        if (GetCellViewAtDataIndex(i)) continue;
        ListCellView* cell = ds->GetCellView(*this, i, i);
        if (!cell) {
            Log::Error("The list's data source gave no cell for index " + std::to_string(i), this);
            continue;
        }
        cell->dataIndex_ = cell->cellIndex_ = i;
        cell->active_ = true;
        if (!cell->gameObject()->activeSelf()) cell->gameObject()->SetActive(true);
        // A cell in use must not stay in the pool, or it could be handed out twice, even if the
        // source kept it itself and bypassed GetCellView. Dead entries are swept out as well.
        std::erase_if(recycled_, [cell](const Ref<ListCellView>& r) { return r.Get() == cell || !r; });
        Place(*cell, i);
        active_.emplace_back(cell);
    }
}

void RecyclingListView::RefreshActiveCellViews() {
    for (auto& r : active_)
        if (ListCellView* c = r.Get()) c->RefreshCellView();
}

void RecyclingListView::OnScrolled(Vector2) { RefreshVisible(false); }

// Polling each frame also catches a window that changed without a scroll event.
void RecyclingListView::LateUpdate() { RefreshVisible(false); }

}  // namespace engine
