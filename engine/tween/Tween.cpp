/*
 * Implements the tween handle, a uid and slot pair that is looked up again in the current world's
 * TweenManager on every call. Plain settings are written straight into the record, while ease,
 * delay, loops, killing and restarting go through the manager because they need checks or
 * redrawing. Playback controls pass through Controllable, which refuses tweens nested in a
 * sequence.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenManager.h"

namespace engine {

// Null for an empty handle, when there is no current manager, or when the slot no longer holds
// this live tween.
detail::TweenRecord* Tween::Record() const {
    TweenManager* m = uid_ ? TweenManager::TryCurrent() : nullptr;
    return m ? m->Find(*this) : nullptr;
}

bool Tween::IsActive() const { return Record() != nullptr; }

bool Tween::IsPlaying() const {
    const detail::TweenRecord* r = Record();
    // A tween still waiting out its delay counts as playing.
    return r && r->playing && (r->phase == detail::TweenPhase::Delay || r->phase == detail::TweenPhase::Running);
}

bool Tween::IsComplete() const {
    const detail::TweenRecord* r = Record();
    // A nested tween never enters the Completed phase; RenderNested records its end in
    // nestedComplete instead.
    return r && (r->phase == detail::TweenPhase::Completed || r->nestedComplete);
}

float Tween::Duration(bool includeLoops) const {
    const detail::TweenRecord* r = Record();
    if (!r) return 0;
    if (!includeLoops) return static_cast<float>(r->duration);
    if (r->loops < 0) return -1;
    // The delay is left out: a 0.5 s tween with 4 loops gives 2.
    return static_cast<float>(r->duration * r->loops);
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenManager* m = TweenManager::TryCurrent()) m->SetEase(*this, ease);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenManager* m = TweenManager::TryCurrent()) m->SetDelay(*this, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenManager* m = TweenManager::TryCurrent()) m->SetLoops(*this, loops, type);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    // RunPass reads this flag each frame, so it may be switched while the tween runs.
    if (auto* r = Record()) r->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (auto* r = Record()) r->id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(Object* owner) {
    if (auto* r = Record()) {
        r->owner = owner;
        // Kept apart from the owner reference so that RunPass can tell a destroyed owner from no
        // owner at all.
        r->hasOwner = owner != nullptr;
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto* r = Record()) r->autoKill = autoKill;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto* r = Record()) r->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (auto* r = Record()) r->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* r = Record()) r->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (TweenManager* m = uid_ ? TweenManager::TryCurrent() : nullptr) m->KillTween(*this, complete);
}

void Tween::Complete() {
    if (TweenManager* m = uid_ ? TweenManager::TryCurrent() : nullptr) m->CompleteTween(*this);
}

void Tween::Restart() {
    if (TweenManager* m = uid_ ? TweenManager::TryCurrent() : nullptr) m->RestartTween(*this);
}

void Tween::Pause() {
    TweenManager* m = uid_ ? TweenManager::TryCurrent() : nullptr;
    if (auto* r = m ? m->Controllable(*this, "Pause") : nullptr) r->playing = false;
}

void Tween::Play() {
    TweenManager* m = uid_ ? TweenManager::TryCurrent() : nullptr;
    if (auto* r = m ? m->Controllable(*this, "Play") : nullptr) r->playing = true;
}

// Turns a tween that was running backwards around from where it stands. A completed one stays at
// its end; Restart plays it again.
void Tween::PlayForward() {
    TweenManager* m = uid_ ? TweenManager::TryCurrent() : nullptr;
    if (auto* r = m ? m->Controllable(*this, "PlayForward") : nullptr) {
        r->backwards = false;
        r->playing = true;
    }
}

void Tween::PlayBackwards() {
    TweenManager* m = uid_ ? TweenManager::TryCurrent() : nullptr;
    if (auto* r = m ? m->Controllable(*this, "PlayBackwards") : nullptr) {
        r->backwards = true;
        r->playing = true;
        // RunPass skips completed tweens, so one kept with auto-kill off must return to Running
        // before it can move back from its end.
        if (r->phase == detail::TweenPhase::Completed) r->phase = detail::TweenPhase::Running;
    }
}

}  // namespace engine
