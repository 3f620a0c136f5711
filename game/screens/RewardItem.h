#pragma once
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/RewardDatabase.h"

// One reward: its icon from the game scene's reward database and its amount.
class RewardItem : public engine::MonoBehaviour {
    LUMORA_OBJECT(RewardItem, engine::MonoBehaviour)
public:
    engine::Ref<engine::Image> iconReward_Img;
    engine::Ref<engine::Text> valueReward_Txt;

    // Outside the game scene there is no database: the amount is shown, the icon left empty.
    void Init(const RewardDatabase::Reward& reward);
};
