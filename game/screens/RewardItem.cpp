/*
 * Shows a reward's amount as text and looks its icon up in the game controller's database by kind.
 */
#include "game/screens/RewardItem.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/platform/Log.h"
#include "game/gameplay/GameController.h"

LUMORA_DEFINE_TYPE(RewardItem, "RewardItem") {
    t.Field("iconReward_Img", &RewardItem::iconReward_Img);
    t.Field("valueReward_Txt", &RewardItem::valueReward_Txt);
}

void RewardItem::Init(const RewardDatabase::Reward& reward) {
    // Set first, so the amount shows even when the icon cannot be found.
    if (valueReward_Txt) valueReward_Txt->SetText(std::to_string(reward.amount));
    if (!iconReward_Img) return;
    GameController* game = GameController::Instance();
    if (!game || !game->rewardDatabase) {
        engine::Log::Error(ToString() + ": no reward database in this scene, the icon stays empty", this);
        // Clears an icon left by an earlier Init.
        iconReward_Img->sprite = nullptr;
        return;
    }
    iconReward_Img->sprite = game->rewardDatabase->GetSpriteItem(reward.item);
}
