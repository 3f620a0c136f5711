/*
 * Fills a reward tile with an icon and amount, optionally popping it in by scale, and can later
 * animate the text up to double. Init stores the amount that MakeX2 counts from, so it has to run
 * first. The count-up is a coroutine whose handle is kept, which lets either method cancel the one
 * in progress.
 */
#include "game/screens/RewardElement.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Sequence.h"

LUMORA_DEFINE_TYPE(RewardElement, "RewardElement") {
    t.Field("iconImg", &RewardElement::iconImg);
    t.Field("valueTxt", &RewardElement::valueTxt);
    t.Field("rotateObj", &RewardElement::rotateObj);
    t.Field("value", &RewardElement::value);
    t.Method("MakeX2", &RewardElement::MakeX2);
}

void RewardElement::Init(engine::Sprite* iconSpr, int newValue, bool isAnim) {
    StopCoroutine(countUp_);
    countUp_ = {};
    value = newValue;
    if (iconImg) {
        iconImg->gameObject()->SetActive(true);
        iconImg->sprite = iconSpr;
    }
    if (valueTxt) {
        valueTxt->gameObject()->SetActive(true);
        valueTxt->SetText(value == 0 ? std::string() : std::to_string(value));
    }
    if (!isAnim) {
        transform()->SetLocalScale({1, 1, 1});
        return;
    }
    transform()->SetLocalScale({0, 0, 0});
    // Drops a tween still acting on this transform, so that it cannot compete with the new pop-in.
    engine::DOKill(transform());
    engine::DOScale(transform(), 1.0f, kPopInSeconds)
        .SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete([self = engine::Ref<RewardElement>(this)] {
            if (self && self->rotateObj) self->rotateObj->SetActive(true);
        });
}

void RewardElement::MakeX2() {
    if (value <= 0) return;
    StopCoroutine(countUp_);
    // Compares with half the int range before multiplying, so the product cannot overflow; larger
    // values are held at the largest int.
    const int doubled = value > std::numeric_limits<int>::max() / 2 ? std::numeric_limits<int>::max() : value * 2;
    // Starts from value, which stays unchanged, so a second call replays the same count instead of
    // doubling again.
    countUp_ = StartCoroutine(CountUp(value, doubled));
}

engine::Routine RewardElement::CountUp(int from, int to) {
    // In 64 bits: the last step may pass the largest int before it is held at `to`.
    long long delta = (static_cast<long long>(to) - from) / 10;
    // Below a difference of 10 the division gives 0 and the loop would never end. From 7 to 14 it
    // steps by 1; from 50 to 100 it steps by 5, ten times.
    if (delta == 0) delta = 1;
    long long current = from;
    while (current < to) {
        current = std::min<long long>(current + delta, to);
        if (valueTxt) {
            engine::Transform* label = valueTxt->transform();
            engine::Sequence pulse = engine::DOTween::Sequence();
            pulse.Append(engine::DOScale(label, 1.1f, 0.01f));
            pulse.Append(engine::DOScale(label, 1.0f, 0.01f));
            valueTxt->SetText(std::to_string(current));
        }
        co_await engine::WaitForSeconds{kCountStepSeconds};
    }
}
