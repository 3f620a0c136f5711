#pragma once
#include <any>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The idle nudge: when the player has tapped no item for `waitTime` seconds of game time, a hand
// points at the hint button. It shows once per countdown; the next item tap starts it again.
class WaitShowTutorial : public engine::MonoBehaviour {
    LUMORA_OBJECT(WaitShowTutorial, engine::MonoBehaviour)
public:
    float waitTime = 0;
    bool showAllLevel = false;
    engine::Ref<engine::GameObject> hand;
    engine::Ref<engine::GameObject> btnHint;
    // Play positions (1-based) that get the nudge when showAllLevel is off.
    std::vector<int> levelShow;
    // Below 0 once the countdown has ended.
    float timeCount = 0;
    bool isShowHint = false;

    void OnClickItem(const std::any& data);
    void ShowHint(const std::any& data);
    void HintDisable(const std::any& data);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
