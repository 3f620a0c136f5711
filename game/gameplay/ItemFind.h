#pragma once
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

// One hidden item of a level picture: a button inside the zoomed content, tappable only once
// the picture is zoomed in far enough. It joins the level's item list when it wakes.
class ItemFind : public engine::MonoBehaviour {
    LUMORA_OBJECT(ItemFind, engine::MonoBehaviour)
public:
    float zoomValueAllowSeeItem = 0;
    engine::Ref<engine::Button> button;

    // The parent's local x scale (the zoom applied to the picture) reaches a third of the
    // item's threshold.
    [[nodiscard]] bool CanSeeItem() const;
    void SetActiveButton(bool active);

    void Awake() override;
};
