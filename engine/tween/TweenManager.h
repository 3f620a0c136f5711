#pragma once
#include <deque>
#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class GameObject;
class Transform;

enum class TransformProperty { Position, LocalPosition, LocalScale, Rotation, LocalRotation };

// The tweens of one world. Every tween advances once a frame in FramePhase::Tweens, by the
// frame's game delta or, when set to unscaled, its unscaled delta. The pass walks the tweens
// that existed when it began: tweens made during it start on the next pass, tweens killed
// during it are skipped. Slots are reused, so a steady frame allocates nothing.
class TweenManager final : public RuntimeModule {
public:
    explicit TweenManager(Runtime& runtime);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current world's manager, made on first use.
    [[nodiscard]] static TweenManager& Current();
    // The current world's manager when one exists; handles use it so that they never make one.
    [[nodiscard]] static TweenManager* TryCurrent() noexcept;

    // A value read through `getter` when the tween starts, written through `setter` every update.
    template <detail::TweenableValue T>
    Tween To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
        return Create(detail::TweenKind::Value, detail::Accessor<T>{std::move(getter), std::move(setter)}, nullptr,
                      false, detail::TweenValue::Of(T{}), detail::TweenValue::Of(end), duration);
    }
    // From a fixed start value instead of a getter.
    template <detail::TweenableValue T>
    Tween FromTo(T from, T end, float duration, std::function<void(T)> setter) {
        return Create(detail::TweenKind::Value, detail::Accessor<T>{nullptr, std::move(setter)}, nullptr, true,
                      detail::TweenValue::Of(from), detail::TweenValue::Of(end), duration);
    }
    // Replaces the setter of a value tween; false (and an error) when the value types differ.
    template <detail::TweenableValue T>
    bool SetValueSetter(const Tween& tween, std::function<void(T)> setter) {
        detail::TweenRecord* r = Find(tween);
        if (!r) return false;
        auto* a = std::get_if<detail::Accessor<T>>(&r->accessor);
        if (!a) return ReportSetterMismatch(*r);
        a->set = std::move(setter);
        return true;
    }
    // Owned by the transform. Rotations take Euler angles and turn each axis the short way.
    Tween TransformTo(Transform* transform, TransformProperty property, Vector3 end, float duration);
    // Completes (running `callback`) once `delay` has passed.
    Tween DelayedCall(float delay, std::function<void()> callback);
    Sequence CreateSequence();

    // Kills the tweens owned by `owner` (not those inside sequences); returns how many.
    int Kill(const Object* owner, bool complete = false);
    // Kills the tweens owned by the object or by any of its components.
    int KillOnObject(const GameObject* object, bool complete = false);
    int KillId(std::string_view id, bool complete = false);
    // By handle id (a tween's id()).
    bool KillUid(int uid, bool complete = false);
    int KillAll(bool complete = false);

    // Tweens alive outside sequences, completed-and-kept ones included.
    [[nodiscard]] int ActiveCount() const noexcept;
    // Tests: ids are counted afresh from `last` (they run out after 2^31 tweens, far beyond any
    // test); returns the last id handed out before, to put back.
    static int SetLastIdForTesting(int last) noexcept;

    // Handle support.
    [[nodiscard]] detail::TweenRecord* Find(const Tween& tween) noexcept;
    void KillTween(const Tween& tween, bool complete);
    void CompleteTween(const Tween& tween);
    void RestartTween(const Tween& tween);
    void SetDelay(const Tween& tween, float seconds);
    void SetLoops(const Tween& tween, int loops, LoopType type);
    void SetEase(const Tween& tween, Ease ease);
    // Playing state changes; false and a warning for tweens inside a sequence.
    [[nodiscard]] detail::TweenRecord* Controllable(const Tween& tween, const char* operation);

    // Sequence building: at the end of the timeline, at the start of the step added last, or at
    // a given time.
    enum class Placement { End, WithLast, At };
    void SequenceInsert(const Sequence& sequence, Placement placement, double at, const Tween& tween);
    void SequenceInsertCallback(const Sequence& sequence, Placement placement, double at,
                                std::function<void()> callback);
    void SequenceAppendInterval(const Sequence& sequence, double seconds);
    void SequencePrependInterval(const Sequence& sequence, double seconds);

private:
    Tween Create(detail::TweenKind kind, detail::AnyAccessor accessor, Transform* transform, bool hasFrom,
                 detail::TweenValue from, detail::TweenValue end, float duration);
    detail::TweenRecord* Building(const Sequence& sequence, const char* operation);
    [[nodiscard]] double PlaceAt(const detail::TweenRecord& s, Placement placement, double at, const char* operation);
    bool ReportSetterMismatch(const detail::TweenRecord& r);
    int Allocate();
    [[nodiscard]] int NextUid() const noexcept;
    void RunPass();
    void Compact();
    void MarkKilled(int slot);
    void KillRoot(int slot);
    bool Startup(int slot);
    void Advance(int slot, double dt);
    void RenderCycle(int slot, double pos, bool fire);
    void RenderTimeline(int slot, double to, bool fire);
    void RenderNested(int slot, double elapsed, bool fire);
    void Rewind(int slot);
    void Apply(int slot, double share);
    void CompleteSlot(int slot);
    void KillSlot(int slot, bool complete);
    [[nodiscard]] bool Alive(int slot, int uid) const noexcept;
    [[nodiscard]] double Span(const detail::TweenRecord& r) const noexcept;
    void Fire(int slot, std::function<void()> detail::TweenRecord::*callback);

    Runtime& runtime_;
    int hook_ = 0;
    std::deque<detail::TweenRecord> records_;  // stable addresses while callbacks add tweens
    std::vector<int> active_;                  // slots in creation order
    std::vector<int> free_;
    bool dirty_ = false;
};

}  // namespace engine
