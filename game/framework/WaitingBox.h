#pragma once
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/Disposable.h"
#include "game/framework/BaseBox.h"

// A box with a waiting indicator that hides itself after a time-out of real time, so that it
// also ends while the game is paused.
class WaitingBox : public BaseBox {
    LUMORA_OBJECT(WaitingBox, BaseBox)
public:
    static inline engine::Ref<engine::GameObject> instance;

    // Fired whenever the box starts closing through its BackObj; it stays set.
    std::function<void()> moreActionOff;
    std::function<void()> actionCloseButton;
    std::function<void()> actionHide;

    // Makes the box when needed and shows it; starts no time-out.
    static WaitingBox* Setup();

    void ShowWaiting();
    void ShowWaiting(float time);
    // The action is kept by no one: the box ends by its time-out.
    void ShowWaiting(float time, std::function<void()> action);
    void HideWaiting();
    // Replaces the pending time-out by one of `time` seconds.
    void TimeOut(float time);

    void ActionDoOff() override;
    void Start() override {}
    void OnDestroy() override;

private:
    engine::Disposable _waitDispose;
};
