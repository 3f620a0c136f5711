/*
 * Feeds the level list two levels to a row and slides its panel in and out. The list asks this
 * class for row count, height and content. A chosen level arrives as the ON_SELECT_LEVEL notice,
 * which closes the panel and raises `onSelectLevel`; once the closing time is over, a delayed call
 * brings back the show button and scrolls to the current level.
 */
#include "game/screens/SelectLevelPopUp.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/tween/DOVirtual.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/framework/YarbBase/Observer.h"
#include "game/framework/YarbBase/ObserverName.h"
#include "game/gameplay/DataManager.h"
#include "game/screens/LevelOrder.h"
#include "game/screens/ParentSlotView.h"
#include "game/screens/SelectLevelSlot.h"

using YarbBase::DesignPattern::Observer;
using YarbBase::DesignPattern::ObserverName;

LUMORA_DEFINE_TYPE(SelectLevelPopUp, "SelectLevelPopUp") {
    t.Field("parentSlotView", &SelectLevelPopUp::parentSlotView);
    t.Field("btnShow", &SelectLevelPopUp::btnShow);
    t.Field("scrollRect", &SelectLevelPopUp::scrollRect);
    t.Field("listView", &SelectLevelPopUp::listView);
    t.Field("selectLevelSlot", &SelectLevelPopUp::selectLevelSlot);
    t.Field("animOpen", &SelectLevelPopUp::animOpen);
    t.Method("Show", &SelectLevelPopUp::Show);
    t.Method("Hide", &SelectLevelPopUp::Hide);
}

void SelectLevelPopUp::Start() {
    if (listView) listView->SetDataSource(this);
    Observer::Instance().AddObserver(ObserverName::ON_SELECT_LEVEL,
                                     Observer::CallBackObserver::Bind(this, &SelectLevelPopUp::OnSelectLevel));
    subscribed_ = true;
}

void SelectLevelPopUp::OnDestroy() {
    afterClose_.Kill();
    // Removes the observer only if Start added it, binding the same object and method.
    if (!subscribed_) return;
    Observer::Instance().RemoveObserver(ObserverName::ON_SELECT_LEVEL,
                                        Observer::CallBackObserver::Bind(this, &SelectLevelPopUp::OnSelectLevel));
    subscribed_ = false;
}

void SelectLevelPopUp::Show() {
    if (animOpen) animOpen->DOPlayForward();
    if (btnShow) btnShow->gameObject()->SetActive(false);
}

void SelectLevelPopUp::Hide() {
    if (animOpen) animOpen->DOPlayBackwards();
    // A repeated Hide replaces the pending call, so the work below runs once, counted from the
    // latest Hide.
    afterClose_.Kill();
    engine::Ref<SelectLevelPopUp> self(this);
    // Waits out the animation, or no time without one. The current level is read only then, so a
    // level chosen just before is the one scrolled to.
    afterClose_ = engine::DOVirtual::DelayedCall(animOpen ? animOpen->duration : 0.0f, [self] {
        if (!self) return;
        if (self->btnShow) self->btnShow->gameObject()->SetActive(true);
        if (self->scrollRect) {
            engine::Vector2 at = self->scrollRect->anchoredPosition();
            self->scrollRect->SetAnchoredPosition3D({at.x, self->ScrollYFor(DataManager::CurrentLevel()), 0});
        }
    });
}

float SelectLevelPopUp::ScrollYFor(int p) const {
    const auto* grid = scrollRect ? scrollRect->GetComponent<engine::GridLayoutGroup>() : nullptr;
    const engine::Vector2 spacing = grid ? grid->spacing : engine::Vector2{};
    const engine::Vector2 cell = grid ? grid->cellSize : engine::Vector2{};
    // A row holds two positions, so integer division gives the rows above p, while the gap grows
    // by half for each position. With spacing 10 and cell height 100, p = 5 gives 20 + 200 = 220
    // and p = 6 gives 25 + 200 = 225.
    return spacing.y * static_cast<float>(p - 1) * 0.5f + cell.y * static_cast<float>((p - 1) / 2);
}

void SelectLevelPopUp::OnSelectLevel(const std::any&) {
    Hide();
    onSelectLevel.Invoke();
}

int SelectLevelPopUp::GetNumberOfCells(engine::RecyclingListView&) { return LevelOrder::Count() / 2; }

float SelectLevelPopUp::GetCellViewSize(engine::RecyclingListView&, int) {
    // The tile's height serves for every row; it is 0 without a tile.
    auto* rect = selectLevelSlot ? dynamic_cast<engine::RectTransform*>(selectLevelSlot->transform()) : nullptr;
    return rect ? rect->sizeDelta().y : 0.0f;
}

engine::ListCellView* SelectLevelPopUp::GetCellView(engine::RecyclingListView& list, int dataIndex, int) {
    auto* row = static_cast<ParentSlotView*>(list.GetCellView(parentSlotView.Get()));
    if (!row) return nullptr;
    // Rows count from 0 and positions from 1: row 3 has `first` 6, is named "Cell 6 to 7" and
    // loads positions 7 and 8. A position without a record is left out, so LoadData may get fewer
    // than two.
    const int first = 2 * dataIndex;
    row->gameObject()->SetName("Cell " + std::to_string(first) + " to " + std::to_string(first + 1));
    std::vector<LevelDataObject> records;
    for (int position : {first + 1, first + 2})
        if (const LevelDataObject* record = LevelOrder::RecordAt(position)) records.push_back(*record);
    row->LoadData(records);
    return row;
}
