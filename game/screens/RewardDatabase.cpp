/*
 * Maps a reward kind to its icon through a list of entries open to reflection, searched from the
 * front.
 */
#include "game/screens/RewardDatabase.h"

#include "engine/core/Reflection.h"

LUMORA_ENUM_NAMES(TypeItem, {TypeItem::Coin, "Coin"}, {TypeItem::Gem, "Gem"}, {TypeItem::Energy, "Energy"})

void RewardDatabase::SpriteItem::LumoraFields(engine::StructBuilder<SpriteItem>& b) {
    b.Field("itemName", &SpriteItem::itemName).Field("spItem", &SpriteItem::spItem);
}

LUMORA_DEFINE_TYPE(RewardDatabase, "RewardDatabase") { t.Field("spriteItems", &RewardDatabase::spriteItems); }

engine::Sprite* RewardDatabase::GetSpriteItem(TypeItem typeItem) const {
    // With duplicate kinds the first entry wins, even if its sprite is empty.
    for (const auto& entry : spriteItems)
        if (entry.itemName == typeItem) return entry.spItem.Get();
    return nullptr;
}
