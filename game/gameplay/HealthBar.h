#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/framework/ProcessController.h"

// A world-space health bar: one fill shows the exact health, the other follows it smoothly.
// It stands on its target and faces the way the main camera looks.
class HealthBar : public TesselBase::Base::Controller::ProcessController {
    LUMORA_OBJECT(HealthBar, TesselBase::Base::Controller::ProcessController)
public:
    using Die = std::function<void()>;
    using Full = std::function<void()>;

    Die dieEvent;
    Full fullEvent;
    engine::Ref<engine::Transform> ui;
    engine::Ref<engine::Image> healthBar;
    engine::Ref<engine::Image> realHP;
    engine::Ref<engine::Transform> target;
    bool startWithFull = false;
    bool needFollowCamera = true;

    [[nodiscard]] float max() const noexcept { return maxValue; }
    [[nodiscard]] float HP() const noexcept { return currentsValue; }

    void Awake() override;
    void Start() override {}
    void SetTarget(engine::Transform* newTarget) { target = newTarget; }
    void PlusMax(int value);
    void SetMaxHP(float newHP);
    void SetCurrentHP(float value);
    void ChangeHP(float changeHP);
    void OnUpdate(float value) override;
    void Update() override;
    void LateUpdate() override;

private:
    // current / maximum, 0 without a positive maximum.
    [[nodiscard]] float Share(float current) const noexcept;
};
