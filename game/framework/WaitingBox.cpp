/*
 * Shows the waiting box and arms a timer that hides it again. Every ShowWaiting goes through
 * TimeOut, which cancels the pending timer before starting another, so at most one is running;
 * HideWaiting and OnDestroy cancel it as well.
 */
#include "game/framework/WaitingBox.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Log.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Scheduler.h"
#include "game/framework/DialogTemplate.h"
#include "game/framework/PathPrefabs.h"

LUMORA_DEFINE_TYPE(WaitingBox, "WaitingBox") {
    t.Method("HideWaiting", &WaitingBox::HideWaiting);
}

WaitingBox* WaitingBox::Setup() {
    WaitingBox* box = DialogTemplate::Setup<WaitingBox>(instance, PathPrefabs::WAITING_BOX, true);
    // HideWaiting only deactivates the box, so one that already exists has to be switched on
    // again.
    if (box) box->gameObject()->SetActive(true);
    return box;
}

void WaitingBox::ShowWaiting() {
    engine::Log::Error("===========================Show Waiting==========================", this);
    gameObject()->SetActive(true);
    TimeOut(20);
}

void WaitingBox::ShowWaiting(float time) {
    // This arms the default 20 seconds, which the next call replaces: ShowWaiting(5) hides after 5
    // seconds, not 20.
    ShowWaiting();
    TimeOut(time);
}

void WaitingBox::ShowWaiting(float time, std::function<void()>) {
    ShowWaiting();
    engine::Log::Info("stop all waitingbox", this);
    TimeOut(time);
}

void WaitingBox::HideWaiting() {
    engine::Log::Error("===========================Hide Waiting==========================", this);
    gameObject()->SetActive(false);
    _waitDispose.Dispose();
    _waitDispose = {};
}

void WaitingBox::TimeOut(float time) {
    _waitDispose.Dispose();
    _waitDispose = engine::Observable<long long>::Timer(time, engine::Scheduler::MainThreadIgnoreTimeScale())
                       .Subscribe([self = engine::Ref<WaitingBox>(this)](long long) {
                           // The box may be destroyed before the timer fires, and the Ref then
                           // tests false.
                           if (!self) return;
                           engine::Log::Info("TimeOut", self.Get());
                           self->HideWaiting();
                       });
}

void WaitingBox::ActionDoOff() {
    BaseBox::ActionDoOff();
    if (moreActionOff) moreActionOff();
}

void WaitingBox::OnDestroy() {
    _waitDispose.Dispose();
    _waitDispose = {};
}
