#pragma once
#include <any>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldStatic.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class SkeletonAnimation;
class Text;
}  // namespace engine
class ItemFind;
class ItemFindSlot;
class ZoomHand;

// The component on the root of every level template. It runs one play of one level: puts the
// items in slot order, fills the slot bar, titles the level, keeps the found count, asks for an
// interstitial every second find, shows the hint hand and starts the win sequence.
class LevelManager : public engine::MonoBehaviour {
    LUMORA_OBJECT(LevelManager, engine::MonoBehaviour)
public:
    int layerAmount = 0;
    int zoomMaxValue = 0;
    bool isLevelBonus = false;
    bool needRandomFirstPlay = false;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    std::vector<engine::Ref<ItemFindSlot>> itemFindSlots;
    // The items of the level in play, in the order they woke; one list a world, read as a static.
    static inline engine::WorldStatic<std::vector<engine::Ref<ItemFind>>> itemFinds;
    engine::Ref<engine::Text> levelTile;
    engine::Ref<engine::Text> itemFillAmountText;
    engine::Ref<engine::Image> itemFillImage;
    float moveDuration = 10;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::RectTransform> viewTranform;
    engine::Ref<engine::RectTransform> itemSlotParent;
    engine::Ref<engine::GameObject> itemSlots;
    engine::Ref<ItemFindSlot> slot;
    // The hint hand shown now, if any.
    engine::Ref<ZoomHand> currentHint;
    int itemFoundAmount = 0;
    std::vector<engine::Ref<ItemFind>> randomItems;
    std::vector<engine::Ref<ItemFind>> items;
    // Finds since the last in-level ad request was closed.
    int itemFindAmount = 0;
    engine::Vector3 firstScale{1, 1, 1};
    engine::Tween levelView;
    // An in-level ad request waits for its closed callback.
    bool isShowAds = false;
    bool won = false;
    std::vector<std::string> animation;
    bool loop = false;

    static constexpr const char* kAdPlacement = "CLICK_FIND_2_ITEM";
    static constexpr float kFillDuration = 0.5f;

    [[nodiscard]] static int ItemAmount() noexcept { return static_cast<int>(itemFinds.size()); }

    void OnClickItem(const std::any& data);
    void OnFindItem(const std::any& data);
    void ShowHint(const std::any& data);
    // Shows the hint hand on the item, replacing the one shown before.
    void TargetShowHint(ItemFind* itemFind);
    // The first item of the slot order not yet found; null once all are.
    [[nodiscard]] ItemFind* GetItemNeedFind() const;
    void Play();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetTitle(int id);
    // True when the slot order is to be shuffled for the level with this id at this position.
    [[nodiscard]] bool ShuffleOrder(int id, int position) const;
    void OrderItems(bool shuffled);
    void BuildSlots();
    void ShowProgress();
    void RequestInterstitial();
    void Win();
};
