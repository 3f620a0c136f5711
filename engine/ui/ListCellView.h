#pragma once
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/ILayoutIgnorer.h"

namespace engine {

// One row (or column) object of a recycling list view. The list places it and reuses it for
// other data indexes as the list scrolls.
class ListCellView : public MonoBehaviour, public ILayoutIgnorer {
    LUMORA_OBJECT(ListCellView, MonoBehaviour)
public:
    // Cells made from templates with the same identifier are interchangeable.
    std::string cellIdentifier;

    [[nodiscard]] int dataIndex() const noexcept { return dataIndex_; }
    [[nodiscard]] int cellIndex() const noexcept { return cellIndex_; }
    [[nodiscard]] bool active() const noexcept { return active_; }

    // Called when the list asks its visible cells to redraw without reloading.
    virtual void RefreshCellView() {}

    [[nodiscard]] bool ignoreLayout() const override { return true; }

private:
    friend class RecyclingListView;
    int dataIndex_ = -1;
    int cellIndex_ = -1;
    bool active_ = false;
    int templateId_ = 0;
};

}  // namespace engine
