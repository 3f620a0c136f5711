/*
 * Drives a progress bar through a level change and then removes the box. Show starts a slow
 * partial fill, the LOAD_LEVEL_COMPLETE notice makes CompleteLoad run the bar to full, and the end
 * of that tween either destroys the box or calls Hide. Hide fades the box, deactivates it through
 * the base dialog and leaves a listener that destroys it at a later scene unload. The tween
 * callbacks hold a Ref and test it, because the box can be gone before they run.
 */
#include "game/screens/LoadingBox.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/DOTween.h"
#include "game/framework/DialogTemplate.h"
#include "game/framework/PathPrefabs.h"
#include "game/framework/YarbBase/Observer.h"
#include "game/framework/YarbBase/ObserverName.h"

using YarbBase::DesignPattern::Observer;
using YarbBase::DesignPattern::ObserverName;

LUMORA_DEFINE_TYPE(LoadingBox, "LoadingBox") {
    t.Field("loadNewScene", &LoadingBox::loadNewScene);
    t.Field("canvasGroup", &LoadingBox::canvasGroup);
    t.Field("progressBar", &LoadingBox::progressBar);
}

LoadingBox* LoadingBox::Setup() {
    auto* box = DialogTemplate::Setup<LoadingBox>(instance, PathPrefabs::LOADING_BOX);
    if (box) box->gameObject()->SetActive(false);
    return box;
}

// Subscribes here rather than in Show, so the notice is heard even when the box is activated
// without a call to Show. The flag lets OnDestroy undo only a subscription that was made.
void LoadingBox::Awake() {
    engine::Object::DontDestroyOnLoad(gameObject());
    BaseDialog::Awake();
    Observer::Instance().AddObserver(ObserverName::LOAD_LEVEL_COMPLETE,
                                     Observer::CallBackObserver::Bind(this, &LoadingBox::CompleteLoad));
    subscribed_ = true;
}

// Tweens, the observer entry and the unload listener all live outside this object, so each is
// released here; otherwise they would go on calling into a destroyed box. The observer is removed
// with a freshly built binding, which must name the same object and method as the one in Awake.
void LoadingBox::OnDestroy() {
    BaseDialog::OnDestroy();
    fill_.Kill();
    fade_.Kill();
    if (subscribed_) {
        Observer::Instance().RemoveObserver(ObserverName::LOAD_LEVEL_COMPLETE,
                                            Observer::CallBackObserver::Bind(this, &LoadingBox::CompleteLoad));
        subscribed_ = false;
    }
    if (unloadListener_) {
        engine::SceneManager::sceneUnloaded().Remove(unloadListener_);
        unloadListener_ = 0;
    }
}

void LoadingBox::SetBar(float value) {
    if (progressBar) progressBar->SetValue(value);
}

void LoadingBox::Show() {
    gameObject()->SetActive(true);
    fill_.Kill();
    engine::Ref<LoadingBox> self(this);
    fill_ = engine::DOTween::To<float>([] { return 0.0f; },
                                       [self](float v) {
                                           if (self) self->SetBar(v);
                                       },
                                       kOpenFill, kOpenSeconds)
                .SetTarget(this);
}

// Kills the opening fill first, so two tweens never write the bar at once. The new one starts from
// the value the bar has reached: if loading ends at 0.4, it runs from 0.4 to 1 in one second
// instead of jumping. Without a bar it still runs from 0, because its end is what closes the box.
void LoadingBox::CompleteLoad(const std::any&) {
    fill_.Kill();
    engine::Ref<LoadingBox> self(this);
    const float from = progressBar ? progressBar->value() : 0.0f;
    fill_ = engine::DOTween::To<float>([from] { return from; },
                                       [self](float v) {
                                           if (self) self->SetBar(v);
                                       },
                                       1.0f, kCompleteSeconds)
                .SetTarget(this)
                .OnComplete([self] {
                    if (!self) return;
                    self->SetBar(1.0f);
                    if (self->loadNewScene) engine::Object::Destroy(self->gameObject());
                    else self->Hide();
                });
}

void LoadingBox::Hide() {
    fade_.Kill();
    engine::Ref<LoadingBox> self(this);
    fade_ = engine::DOTween::To<float>([] { return 1.0f; },
                                       [self](float v) {
                                           if (self && self->canvasGroup) self->canvasGroup->alpha = v;
                                       },
                                       0.0f, kFadeSeconds)
                .SetTarget(this)
                .OnComplete([self] {
                    if (!self) return;
                    // The qualified call reaches the base version; a plain Hide() would dispatch
                    // back to this override and start the fade again.
                    self->BaseDialog::Hide();
                    self->ReleaseAtNextUnload();
                });
}

void LoadingBox::ReleaseAtNextUnload() {
    // A faded box has outlived its level change; the next level change shows its own scene's
    // box, so this one goes with the next unload instead of piling up over the run.
    if (unloadListener_) return;
    engine::Ref<LoadingBox> self(this);
    unloadListener_ = engine::SceneManager::sceneUnloaded().Add([self](engine::Scene) {
        // A box that has been shown again by the time of the unload is active and is kept; the
        // listener stays registered for the next unload.
        if (self && !self->gameObject()->activeSelf()) engine::Object::Destroy(self->gameObject());
    });
}
