#pragma once
#include <any>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldStatic.h"
#include "engine/tween/DOTweenAnimation.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/IRecyclingListDataSource.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/RectTransform.h"

class ParentSlotView;
class SelectLevelSlot;

// The level list: a panel that slides in over the level and shows every entry of the play order
// as a tile, two to a row, in a recycling list. Choosing a level closes it.
class SelectLevelPopUp : public engine::MonoBehaviour, public engine::IRecyclingListDataSource {
    LUMORA_OBJECT(SelectLevelPopUp, engine::MonoBehaviour)
public:
    engine::Ref<ParentSlotView> parentSlotView;
    engine::Ref<engine::Button> btnShow;
    // The list's content; its grid layout gives the row height and spacing of the scroll position.
    engine::Ref<engine::RectTransform> scrollRect;
    engine::Ref<engine::RecyclingListView> listView;
    engine::Ref<SelectLevelSlot> selectLevelSlot;
    engine::Ref<engine::DOTweenAnimation> animOpen;

    // Raised once the panel has started closing on a chosen level; its listeners belong to the
    // current world.
    static inline engine::WorldStatic<engine::Event<>> onSelectLevel;

    void Start() override;
    void OnDestroy() override;
    void Show();
    void Hide();
    void OnSelectLevel(const std::any& data);

    int GetNumberOfCells(engine::RecyclingListView& list) override;
    float GetCellViewSize(engine::RecyclingListView& list, int dataIndex) override;
    engine::ListCellView* GetCellView(engine::RecyclingListView& list, int dataIndex, int cellIndex) override;

    // Where the content stands after closing, for position p.
    [[nodiscard]] float ScrollYFor(int p) const;

private:
    engine::Tween afterClose_;
    bool subscribed_ = false;
};
