#pragma once
#include "engine/async/Routine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

// A reward with a pop-in and a count-up that doubles the amount shown.
class RewardElement : public engine::MonoBehaviour {
    LUMORA_OBJECT(RewardElement, engine::MonoBehaviour)
public:
    static constexpr float kPopInSeconds = 0.3f;
    static constexpr float kCountStepSeconds = 0.02f;

    engine::Ref<engine::Image> iconImg;
    engine::Ref<engine::Text> valueTxt;
    // Shown after the pop-in, when set.
    engine::Ref<engine::GameObject> rotateObj;
    // The amount given to Init; the doubling changes only the text.
    int value = 0;

    // A value of 0 shows an empty text.
    void Init(engine::Sprite* iconSpr, int value, bool isAnim);
    // Counts the text up to twice `value` in about ten steps (at most the largest int).
    void MakeX2();

private:
    engine::Routine CountUp(int from, int to);
    // The running count-up, stopped by a new Init or count-up so that it never writes over them.
    engine::Coroutine countUp_;
};
