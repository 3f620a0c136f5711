/*
 * Passes timeline building on to the current world's TweenManager, which owns the record behind
 * the handle and checks that the sequence may still change. The setters call Tween's own versions
 * and differ only in returning Sequence, so that a chain can go on to Append or Join.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenManager.h"

namespace engine {
namespace {
// An empty handle gives null without looking up a world, so building on it does nothing.
TweenManager* Manager(const Tween& t) { return t.id() ? TweenManager::TryCurrent() : nullptr; }
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    // The time 0 is ignored for End. Appending a 2 s tween and then a 1 s tween puts them at 0 and
    // 2, for a duration of 3.
    if (TweenManager* m = Manager(*this)) m->SequenceInsert(*this, TweenManager::Placement::End, 0, tween);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    // WithLast takes the time of the latest insertion, which is not necessarily the end of the
    // timeline.
    if (TweenManager* m = Manager(*this)) m->SequenceInsert(*this, TweenManager::Placement::WithLast, 0, tween);
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (TweenManager* m = Manager(*this)) m->SequenceInsert(*this, TweenManager::Placement::At, at, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenManager* m = Manager(*this)) m->SequenceAppendInterval(*this, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (TweenManager* m = Manager(*this)) m->SequencePrependInterval(*this, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenManager* m = Manager(*this)) m->SequenceInsertCallback(*this, TweenManager::Placement::End, 0, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (TweenManager* m = Manager(*this)) m->SequenceInsertCallback(*this, TweenManager::Placement::At, at, std::move(callback));
    return *this;
}

Sequence& Sequence::SetEase(Ease ease) {
    Tween::SetEase(ease);
    return *this;
}
Sequence& Sequence::SetDelay(float seconds) {
    // The manager turns this into a prepended interval, so two calls add up instead of the second
    // replacing the first.
    Tween::SetDelay(seconds);
    return *this;
}
Sequence& Sequence::SetLoops(int loops, LoopType type) {
    Tween::SetLoops(loops, type);
    return *this;
}
Sequence& Sequence::SetUpdate(bool unscaled) {
    Tween::SetUpdate(unscaled);
    return *this;
}
Sequence& Sequence::SetId(std::string id) {
    Tween::SetId(std::move(id));
    return *this;
}
Sequence& Sequence::SetTarget(Object* owner) {
    Tween::SetTarget(owner);
    return *this;
}
Sequence& Sequence::SetAutoKill(bool autoKill) {
    Tween::SetAutoKill(autoKill);
    return *this;
}
Sequence& Sequence::OnUpdate(std::function<void()> callback) {
    Tween::OnUpdate(std::move(callback));
    return *this;
}
Sequence& Sequence::OnStepComplete(std::function<void()> callback) {
    Tween::OnStepComplete(std::move(callback));
    return *this;
}
Sequence& Sequence::OnComplete(std::function<void()> callback) {
    Tween::OnComplete(std::move(callback));
    return *this;
}

}  // namespace engine
