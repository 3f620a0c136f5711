/*
 * Tracks health against a maximum and shows it in two fills. The setters hand new values to
 * EditValue, OnUpdate draws the exact fill, and Update moves the smooth fill toward the current
 * health over several frames. LateUpdate then sets the bar's rotation and position.
 */
#include "game/gameplay/HealthBar.h"

#include "engine/core/Reflection.h"
#include "engine/time/Time.h"
#include "engine/ui/Camera.h"

LUMORA_DEFINE_TYPE(HealthBar, "HealthBar") {
    t.Field("ui", &HealthBar::ui);
    t.Field("healthBar", &HealthBar::healthBar);
    t.Field("realHP", &HealthBar::realHP);
    t.Field("target", &HealthBar::target);
    t.Field("startWithFull", &HealthBar::startWithFull);
    t.Field("needFollowCamera", &HealthBar::needFollowCamera);
}

// 30 of 120 gives 0.25; the test avoids a division by zero while no maximum is set.
float HealthBar::Share(float current) const noexcept { return maxValue > 0 ? current / maxValue : 0.0f; }

void HealthBar::Awake() {
    if (startWithFull) currentsValue = maxValue;
}

void HealthBar::PlusMax(int value) {
    maxValue += static_cast<float>(value);
    // Raising the maximum keeps the missing amount: 40 of 100 plus 20 becomes 60 of 120. A
    // negative value can leave the health above the new maximum: at 100 of 100, -20 takes the
    // other branch with 80.
    if (currentsValue <= maxValue) {
        currentsValue += static_cast<float>(value);
        EditValue(currentsValue);
    } else {
        EditValue(maxValue);
    }
}

void HealthBar::SetMaxHP(float newHP) {
    maxValue = newHP;
    currentsValue = newHP;
    EditValue(newHP);
}

void HealthBar::SetCurrentHP(float value) { EditValue(value); }

void HealthBar::ChangeHP(float changeHP) {
    // A positive change is damage and a negative one heals: 50 with -10 becomes 60.
    currentsValue -= changeHP;
    EditValue(currentsValue);
    if (currentsValue < 1) {
        currentsValue = 0;
        if (dieEvent) dieEvent();
    }
    if (currentsValue >= maxValue) {
        if (healthBar) healthBar->SetFillAmount(0);
        if (realHP) realHP->SetFillAmount(0);
        EditValue(maxValue);
        if (fullEvent) fullEvent();
    }
}

void HealthBar::OnUpdate(float value) {
    if (!realHP) return;
    // The fill comes from currentsValue; the parameter only decides whether the bar is shown
    // empty.
    realHP->SetFillAmount(Share(currentsValue));
    if (value <= 1) realHP->SetFillAmount(0);
}

void HealthBar::Update() {
    if (!healthBar) return;
    // The smooth bar aims one unit below the health, so it empties a little ahead of the exact one.
    float aim = Share(currentsValue - 1);
    // Covers deltaTime * 10 of the remaining gap per frame. At 0.02 seconds that is a fifth, so a
    // fill of 1.0 aiming at 0.5 goes to 0.9 and then 0.82.
    healthBar->SetFillAmount(engine::Mathf::Lerp(healthBar->fillAmount(), aim, engine::Time::deltaTime() * 10));
}

void HealthBar::LateUpdate() {
    if (needFollowCamera) {
        // Copying the camera's rotation keeps the bar parallel to the screen, which turning it
        // toward the camera's position would not.
        if (engine::Camera* cam = engine::Camera::main()) transform()->SetRotation(cam->transform()->rotation());
    }
    if (target) transform()->SetPosition(target->position());
}
