#pragma once
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Sprite;
class VectorImage;
}  // namespace engine
class ItemFindSlot;

// One hidden item of a level picture: a button inside the zoomed content, tappable only once
// the picture is zoomed in far enough. It joins the level's item list when it wakes; tapped, it
// hides and sends a particle to its slot in the bar.
class ItemFind : public engine::MonoBehaviour {
    LUMORA_OBJECT(ItemFind, engine::MonoBehaviour)
public:
    engine::Ref<engine::VectorImage> icon;
    float zoomValueAllowPickItem = 0;
    float zoomValueAllowSeeItem = 0;
    engine::Ref<ItemFindSlot> itemFindSlot;
    bool wasFound = false;
    engine::Ref<engine::Button> button;

    static constexpr double kMissileDelay = 0.2;
    static constexpr double kMissileReturnDelay = 0.25;

    // The parent's local x scale (the zoom applied to the picture) reaches a third of the
    // item's threshold.
    [[nodiscard]] bool CanSeeItem() const;
    // The same rule for a parent scale read once for many items.
    [[nodiscard]] static bool CanSeeAt(float parentScaleX, float zoomValueAllowSeeItem) noexcept {
        return parentScaleX >= zoomValueAllowSeeItem / 3;
    }
    [[nodiscard]] engine::Sprite* IconItem() const;
    void SetActiveButton(bool active);
    // Finds the item: tells the level, hides it, and after a moment flies a particle to its slot.
    void OnClickItem();

    void Awake() override;

private:
    void LaunchMissile();
};
