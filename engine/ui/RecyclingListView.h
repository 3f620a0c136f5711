#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/IRecyclingListDataSource.h"
#include "engine/ui/ListCellView.h"

namespace engine {

class RectTransform;
class ScrollRect;

// A scrolling list that holds cell objects only for the cells in view. It sits beside a scroll
// view; its data source (a component) gives the count, sizes and filled cells. Cells leaving
// the view are deactivated and handed out again by GetCellView. The list owns its content's
// size and its cells' places (top down, or left to right).
class RecyclingListView : public MonoBehaviour {
    LUMORA_OBJECT(RecyclingListView, MonoBehaviour)
public:
    enum class Direction { Vertical, Horizontal };

    Ref<ScrollRect> scrollRect;
    Direction scrollDirection = Direction::Vertical;
    float spacing = 0;
    float paddingStart = 0;
    float paddingEnd = 0;

    // The source must be an engine object (a component) that implements the interface; setting
    // it loads the list.
    void SetDataSource(IRecyclingListDataSource* source);
    [[nodiscard]] IRecyclingListDataSource* dataSource() const;

    // Asks the data source again for everything and rebuilds the visible cells.
    void ReloadData();
    // A cell object made from `cellTemplate`: a recycled one when there is one, else a new copy
    // under the content. Data sources call it from their GetCellView.
    ListCellView* GetCellView(ListCellView* cellTemplate);
    // Redraws the visible cells (RefreshCellView) without asking the data source.
    void RefreshActiveCellViews();

    [[nodiscard]] int numberOfCells() const noexcept { return static_cast<int>(sizes_.size()); }
    [[nodiscard]] int startDataIndex() const noexcept { return first_; }
    [[nodiscard]] int endDataIndex() const noexcept { return last_; }
    // Distance scrolled from the start of the list.
    [[nodiscard]] float scrollPosition() const;
    void SetScrollPosition(float position);
    [[nodiscard]] float ScrollSize() const;
    // Start of a cell along the scroll axis.
    [[nodiscard]] float GetCellPosition(int dataIndex) const;
    [[nodiscard]] ListCellView* GetCellViewAtDataIndex(int dataIndex) const;
    // Cell objects made so far (visible and recycled).
    [[nodiscard]] int createdCellCount() const noexcept { return created_; }

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void OnScrolled(Vector2 normalized);
    void RefreshVisible(bool force);
    void Recycle(ListCellView* cell);
    void Place(ListCellView& cell, int dataIndex);
    [[nodiscard]] RectTransform* contentRect() const;
    [[nodiscard]] float viewSize() const;
    [[nodiscard]] int IndexAt(float position) const;

    Ref<Object> source_;
    std::vector<float> sizes_;
    std::vector<float> offsets_;
    std::vector<Ref<ListCellView>> active_;
    std::vector<Ref<ListCellView>> recycled_;
    int first_ = -1, last_ = -1;
    int created_ = 0;
    int listenerId_ = 0;
    Ref<ScrollRect> listening_;
};

}  // namespace engine
