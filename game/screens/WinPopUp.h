#pragma once
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTweenAnimation.h"

// The win panel of the game scene. Its next and restart buttons are bound in the scene to the
// HUD; it only plays its animations again from the start each time it is shown.
class WinPopUp : public engine::MonoBehaviour {
    LUMORA_OBJECT(WinPopUp, engine::MonoBehaviour)
public:
    engine::Ref<engine::Transform> center;
    std::vector<engine::Ref<engine::DOTweenAnimation>> panelAnimations;

    void OnEnable() override;
};
