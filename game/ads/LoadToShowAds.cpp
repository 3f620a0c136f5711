/*
 * Plays the celebration as tweens and timers on the main-thread scheduler, all started by Show.
 * The background dims during the first second and clears between 2.0 and 3.0 s, the picture fades
 * out from 1.0 s, and the caller's action runs at 1.2 s. Input stays blocked past that action,
 * until about 3.0 s.
 */
#include "game/ads/LoadToShowAds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/media/ParticleSystem.h"
#include "engine/rx/Scheduler.h"
#include "engine/tween/DOTweenAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"

LUMORA_DEFINE_TYPE(LoadToShowAds, "LoadToShowAds") {
    t.Field("blockRaycast", &LoadToShowAds::blockRaycast);
    t.Field("awesomeImage", &LoadToShowAds::awesomeImage);
    t.Field("bg", &LoadToShowAds::bg);
    t.Field("anim", &LoadToShowAds::anim);
    t.Field("confeties", &LoadToShowAds::confeties);
}

namespace {

// A missing image gives an empty tween, so Show can assign and later kill its handles without
// checking them.
engine::Tween Fade(engine::Image* image, float alpha, float seconds) {
    return image ? engine::DOFade(image, alpha, seconds) : engine::Tween{};
}

}  // namespace

void LoadToShowAds::Show(std::function<void()> actionComplete) {
    // Fades left from an earlier run would otherwise keep changing the same images against the new
    // ones.
    tweenFade2.Kill();
    tweenFade1.Kill();
    tweenFade3.Kill();
    tweenFade4.Kill();
    if (blockRaycast) blockRaycast->SetEnabled(true);
    if (awesomeImage) awesomeImage->transform()->SetLocalScale({0, 0, 0});
    tweenFade1 = Fade(awesomeImage.Get(), 1, 0.1f);
    tweenFade3 = Fade(bg.Get(), 0.8f, 1.0f);
    for (auto& a : anim)
        if (a) a->DORestart();
    for (auto& c : confeties)
        if (c) c->Play();

    engine::Ref<LoadToShowAds> self(this);
    const engine::Scheduler game = engine::Scheduler::MainThread();
    game.Schedule(2.0, [self] {
            if (self) self->tweenFade4 = Fade(self->bg.Get(), 0, 1.0f);
        }).AddTo(this);
    // The action waits 1.0 + 0.2 = 1.2 s. If this object is gone when the first timer fires, the
    // action is not called.
    game.Schedule(1.0, [self, done = std::move(actionComplete)] {
            if (!self) return;
            engine::Scheduler::MainThread()
                .Schedule(0.2, [done] {
                    if (done) done();
                })
                .AddTo(self.Get());
            auto unblockLater = [self](double seconds) {
                if (!self) return;
                engine::Scheduler::MainThread()
                    .Schedule(seconds, [self] {
                        if (self && self->blockRaycast) self->blockRaycast->SetEnabled(false);
                    })
                    .AddTo(self.Get());
            };
            // Without a picture there is no fade to wait for; input still comes back on time.
            if (!self->awesomeImage) {
                unblockLater(2.0);
                return;
            }
            // The fade ends at 1.0 + 1.0 = 2.0 s and input returns 1.0 s later, at 3.0 s; the
            // branch without a picture reaches the same moment with 1.0 + 2.0.
            self->tweenFade2 = engine::DOFade(self->awesomeImage.Get(), 0, 1.0f).OnComplete([unblockLater] {
                unblockLater(1.0);
            });
        }).AddTo(this);
}
