#pragma once
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
template <class T>
struct StructBuilder;
}

// The kind of a reward.
enum class TypeItem { Coin = 0, Gem = 1, Energy = 2 };

// The icon of each kind of reward.
class RewardDatabase : public engine::DataAsset {
    LUMORA_OBJECT(RewardDatabase, engine::DataAsset)
public:
    struct SpriteItem {
        TypeItem itemName = TypeItem::Coin;
        engine::Ref<engine::Sprite> spItem;
        static void LumoraFields(engine::StructBuilder<SpriteItem>& b);
    };
    struct Reward {
        TypeItem item = TypeItem::Coin;
        int amount = 0;
        int weight = 0;
        Reward() = default;
        Reward(TypeItem item, int amount, int weight) : item(item), amount(amount), weight(weight) {}
    };

    std::vector<SpriteItem> spriteItems;

    // The first entry's sprite for the kind; null when none matches.
    [[nodiscard]] engine::Sprite* GetSpriteItem(TypeItem typeItem) const;
};
