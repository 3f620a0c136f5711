#pragma once

namespace engine {

class ListCellView;
class RecyclingListView;

// What a recycling list view asks of its data: how many cells, each cell's size along the
// scroll axis, and a filled cell view for a data index (taken from the list's GetCellView).
struct IRecyclingListDataSource {
    virtual ~IRecyclingListDataSource() = default;
    virtual int GetNumberOfCells(RecyclingListView& list) = 0;
    virtual float GetCellViewSize(RecyclingListView& list, int dataIndex) = 0;
    virtual ListCellView* GetCellView(RecyclingListView& list, int dataIndex, int cellIndex) = 0;
};

}  // namespace engine
