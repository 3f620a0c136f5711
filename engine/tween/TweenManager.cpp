/*
 * Keeps each tween as a record in a reusable slot and moves the playing ones on once per frame.
 * Creating a tween fills a record and returns a handle made of slot and uid; Find leads back to
 * the record only while the uid matches and the tween is not killed. The frame hook calls RunPass,
 * and from there Advance and RenderCycle lead to Apply for a single tween, or to RenderTimeline
 * and RenderNested for a sequence. User code run on the way may kill or create tweens, so killing
 * only marks a record, Alive is asked again afterwards, and Compact frees the slots when the pass
 * ends.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"

namespace engine {

using detail::TweenKind;
using detail::TweenPhase;
using detail::TweenRecord;
using detail::TweenValue;

namespace {
// Shared by every world, so that a handle kept from an earlier world never matches a tween.
// Ids stay positive ints (the id the tween libraries hand out); once the last one has been
// given, counting starts again at 1, past the ids that tweens of this world still hold.
std::uint32_t g_lastUid = 0;
// Set once the count has passed the largest int. Until then each new id is larger than the ones
// before it, so NextUid can skip its search through the records.
bool g_uidsWrapped = false;

// A tween with tiny cycles and a long frame would otherwise walk every cycle one by one.
constexpr int kMaxCyclesPerUpdate = 1000;
// Durations arrive as floats and frame times as doubles: 0.05f is a little more than 0.05, and
// a tween of 0.05 s must still end in one 0.05 s frame.
constexpr double kTimeEpsilon = 1e-6;

// One entry per living manager, added by the constructor and removed by the destructor, so the raw
// pointers last as long as their entries. TryCurrent searches it.
std::vector<std::pair<const Runtime*, TweenManager*>>& Managers() {
    static std::vector<std::pair<const Runtime*, TweenManager*>> managers;
    return managers;
}

// Runs user code so that no exception leaves the pass: it is logged and turned into false. Getter
// and setter calls kill the tween on false, while callbacks ignore the result, so a throwing
// callback does not stop its tween.
template <class F>
bool Guard(F&& f, const char* what, const Object* context) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Log::Exception(std::string(what) + " threw: " + e.what(), context);
    } catch (...) {
        Log::Exception(std::string(what) + " threw an unknown error", context);
    }
    return false;
}

// NaN, infinity and negative values become 0, so the time arithmetic further on can count on
// finite lengths of zero or more.
double Seconds(float value, const char* what) {
    if (std::isfinite(value) && value >= 0) return value;
    Log::Error(std::string("A tween's ") + what + " must be a finite number of seconds, zero or more; got " +
               std::to_string(value) + ". Using 0.");
    return 0;
}

// The turn from one angle to another the short way, in -180..180 degrees.
double ShortestTurn(double from, double to) {
    // fmod keeps the sign of the difference, hence a correction on both sides. From 350 to 10 the
    // difference is -340, which becomes a turn of 20; from 10 to 350 it is 340, which becomes -20.
    double d = std::fmod(to - from, 360.0);
    if (d > 180) d -= 360;
    else if (d < -180) d += 360;
    return d;
}

Vector3 ReadTransform(const Transform& t, TweenKind kind) {
    switch (kind) {
        case TweenKind::Position: return t.position();
        case TweenKind::LocalPosition: return t.localPosition();
        case TweenKind::LocalScale: return t.localScale();
        case TweenKind::Rotation: return t.eulerAngles();
        case TweenKind::LocalRotation: return t.localEulerAngles();
        default: return {};
    }
}

void WriteTransform(Transform& t, TweenKind kind, Vector3 v) {
    switch (kind) {
        case TweenKind::Position: t.SetPosition(v); break;
        case TweenKind::LocalPosition: t.SetLocalPosition(v); break;
        case TweenKind::LocalScale: t.SetLocalScale(v); break;
        case TweenKind::Rotation: t.SetEulerAngles(v); break;
        case TweenKind::LocalRotation: t.SetLocalEulerAngles(v); break;
        default: break;
    }
}

bool IsTransformKind(TweenKind kind) {
    return kind == TweenKind::Position || kind == TweenKind::LocalPosition || kind == TweenKind::LocalScale ||
           kind == TweenKind::Rotation || kind == TweenKind::LocalRotation;
}

// Drops the callbacks, accessor and references at once instead of when the slot is next used, so
// that whatever they captured is not kept alive by a dead tween. A uid of 0 marks the slot as
// empty for Find.
void Release(TweenRecord& r) {
    r.uid = 0;
    r.onUpdate = nullptr;
    r.onStepComplete = nullptr;
    r.onComplete = nullptr;
    r.accessor = std::monostate{};
    r.owner.Reset();
    r.transform.Reset();
    r.items.clear();
    r.id.clear();
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// The module

TweenManager::TweenManager(Runtime& runtime) : runtime_(runtime) {
    // Room for 256 tweens up front, so that the lists seldom grow during play.
    active_.reserve(256);
    free_.reserve(256);
    // The hook captures this, so the destructor has to remove it before the manager goes away.
    hook_ = runtime_.AddHook(FramePhase::Tweens, [this] { RunPass(); });
    Managers().emplace_back(&runtime_, this);
}

TweenManager::~TweenManager() {
    runtime_.RemoveHook(hook_);
    auto& m = Managers();
    m.erase(std::remove_if(m.begin(), m.end(), [this](const auto& e) { return e.second == this; }), m.end());
}

TweenManager& TweenManager::Current() { return Runtime::Current().Module<TweenManager>(); }

TweenManager* TweenManager::TryCurrent() noexcept {
    const Runtime* rt = Runtime::TryCurrent();
    if (!rt) return nullptr;
    // Searches the list by runtime, so a world without a manager yields null.
    for (const auto& [world, manager] : Managers())
        if (world == rt) return manager;
    return nullptr;
}

int TweenManager::SetLastIdForTesting(int last) noexcept {
    const int previous = static_cast<int>(g_lastUid);
    g_lastUid = last > 0 ? static_cast<std::uint32_t>(last) : 0;
    // Clearing the flag makes ids count as fresh again. The returned previous value lets the
    // caller put the counter back.
    g_uidsWrapped = false;
    return previous;
}

int TweenManager::NextUid() const noexcept {
    for (;;) {
        // The largest int itself is still given out; the call after it starts over at 1, because
        // the counter is raised before use. 0 is skipped since it means no tween.
        if (g_lastUid >= static_cast<std::uint32_t>(std::numeric_limits<int>::max())) {
            g_lastUid = 0;
            g_uidsWrapped = true;
        }
        const int uid = static_cast<int>(++g_lastUid);
        if (!g_uidsWrapped) return uid;
        bool held = false;
        // Killed records keep their uid until Compact releases them, so their ids also count as
        // held here.
        for (const TweenRecord& r : records_)
            if (r.uid == uid) {
                held = true;
                break;
            }
        if (!held) return uid;
    }
}

int TweenManager::Allocate() {
    int slot;
    if (!free_.empty()) {
        // The slot freed last is reused first. Old handles to it fail in Find because the record
        // gets a new uid.
        slot = free_.back();
        free_.pop_back();
    } else {
        records_.emplace_back();
        slot = static_cast<int>(records_.size()) - 1;
    }
    TweenRecord& r = records_[static_cast<size_t>(slot)];
    // Keep the item list's storage for the next sequence that lands here.
    auto items = std::move(r.items);
    items.clear();
    // Resets every field left by the previous tween, including the Killed phase, which Release
    // leaves in place.
    r = TweenRecord{};
    r.items = std::move(items);
    r.uid = NextUid();
    // Nested tweens stay in this list too. RunPass passes over them because of their parent, but
    // Compact needs the entry to release them.
    active_.push_back(slot);
    return slot;
}

Tween TweenManager::Create(TweenKind kind, detail::AnyAccessor accessor, Transform* transform, bool hasFrom,
                           TweenValue from, TweenValue end, float duration) {
    double checked = Seconds(duration, "duration");
    if (kind == TweenKind::Value && !hasFrom) {
        // Only reported, not refused. Without a getter, Startup uses the end value as the start;
        // without a setter, Apply writes nothing.
        const bool complete = std::visit(
            [](const auto& a) {
                if constexpr (std::is_same_v<std::decay_t<decltype(a)>, std::monostate>) return false;
                else return a.get && a.set;
            },
            accessor);
        if (!complete) Log::Error("A value tween needs both a getter and a setter; it may change nothing");
    }
    int slot = Allocate();
    TweenRecord& r = records_[static_cast<size_t>(slot)];
    r.kind = kind;
    r.accessor = std::move(accessor);
    r.hasFrom = hasFrom;
    r.from = from;
    r.end = end;
    r.duration = checked;
    if (transform) {
        r.transform = transform;
        // The transform is both the thing written to and the owner. SetTarget can name another
        // owner later, so Startup and Apply check the transform for themselves.
        r.owner = transform;
        // Tells a tween that never had an owner from one whose owner is gone: both have an empty
        // owner reference, but only the second must be killed.
        r.hasOwner = true;
    }
    return Tween(r.uid, slot);
}

Tween TweenManager::TransformTo(Transform* transform, TransformProperty property, Vector3 end, float duration) {
    if (!transform) {
        Log::Error("A transform tween was asked for without a transform; nothing is tweened");
        return {};
    }
    TweenKind kind = TweenKind::LocalScale;
    switch (property) {
        case TransformProperty::Position: kind = TweenKind::Position; break;
        case TransformProperty::LocalPosition: kind = TweenKind::LocalPosition; break;
        case TransformProperty::LocalScale: kind = TweenKind::LocalScale; break;
        case TransformProperty::Rotation: kind = TweenKind::Rotation; break;
        case TransformProperty::LocalRotation: kind = TweenKind::LocalRotation; break;
    }
    return Create(kind, std::monostate{}, transform, false, {}, TweenValue::Of(end), duration);
}

Tween TweenManager::DelayedCall(float delay, std::function<void()> callback) {
    double checked = Seconds(delay, "delay");
    // A call is a tween of zero length. Its whole time is the delay, and the first update after
    // that completes it, which fires the callback through onComplete.
    Tween t = Create(TweenKind::Call, std::monostate{}, nullptr, false, {}, {}, 0);
    TweenRecord& r = records_[static_cast<size_t>(t.slot())];
    r.delay = checked;
    r.onComplete = std::move(callback);
    return t;
}

Sequence TweenManager::CreateSequence() {
    Tween t = Create(TweenKind::Sequence, std::monostate{}, nullptr, false, {}, {}, 0);
    // A sequence's timeline runs evenly unless an ease is set on it.
    records_[static_cast<size_t>(t.slot())].ease = Ease::Linear;
    return Sequence(t.id(), t.slot());
}

bool TweenManager::ReportSetterMismatch(const TweenRecord& r) {
    Log::Error("A value tween was given a setter for another value type; the setter is ignored", r.owner.Get());
    return false;
}

// ---------------------------------------------------------------------------------------------
// Handles

TweenRecord* TweenManager::Find(const Tween& tween) noexcept {
    int s = tween.slot();
    if (s < 0 || static_cast<size_t>(s) >= records_.size()) return nullptr;
    TweenRecord& r = records_[static_cast<size_t>(s)];
    // The slot may have passed to a newer tween, so the uid must match too. A killed tween reads
    // as inactive at once, even though its record stays until the pass ends.
    if (r.uid == 0 || r.uid != tween.id() || r.phase == TweenPhase::Killed) return nullptr;
    return &r;
}

// For operations that would move or end a tween on its own. A nested tween is refused because its
// sequence works out its position from the timeline.
TweenRecord* TweenManager::Controllable(const Tween& tween, const char* operation) {
    TweenRecord* r = Find(tween);
    if (r && r->parent >= 0) {
        Log::Warning(std::string(operation) + " was called on a tween inside a sequence; only the sequence controls it",
                     r->owner.Get());
        return nullptr;
    }
    return r;
}

void TweenManager::KillTween(const Tween& tween, bool complete) {
    if (Controllable(tween, "Kill")) KillSlot(tween.slot(), complete);
}

void TweenManager::CompleteTween(const Tween& tween) {
    if (Controllable(tween, "Complete")) CompleteSlot(tween.slot());
}

void TweenManager::RestartTween(const Tween& tween) {
    TweenRecord* r = Controllable(tween, "Restart");
    if (!r) return;
    const int slot = tween.slot();
    if (r->started) {
        // The cycle goes back to 0 before rendering, because an odd yoyo cycle would turn position
        // 0 into the end. The start values are shown without firing callbacks; a tween that has
        // not started has nothing to put back.
        r->cycle = 0;
        if (r->kind == TweenKind::Sequence) Rewind(slot);
        else RenderCycle(slot, 0, false);
        // Rendering can run a user setter, and one that throws kills the tween.
        if (!Alive(slot, tween.id())) return;
    }
    r->phase = TweenPhase::Delay;
    r->delayElapsed = 0;
    r->cycle = 0;
    r->cyclePos = 0;
    r->playing = true;
    r->backwards = false;
    r->nestedComplete = false;
}

void TweenManager::SetDelay(const Tween& tween, float seconds) {
    TweenRecord* r = Find(tween);
    if (!r) return;
    if (r->kind == TweenKind::Sequence) {
        // The steps themselves are shifted, so the record's own delay is not used and the wait
        // lies inside the looped timeline.
        SequencePrependInterval(Sequence(tween.id(), tween.slot()), seconds);
        return;
    }
    if (r->parent >= 0 || r->started || r->phase != TweenPhase::Delay || r->delayElapsed > 0) {
        Log::Warning("SetDelay came after the tween started or was nested; the delay is ignored", r->owner.Get());
        return;
    }
    r->delay = Seconds(seconds, "delay");
}

void TweenManager::SetLoops(const Tween& tween, int loops, LoopType type) {
    TweenRecord* r = Find(tween);
    if (!r) return;
    // Once nested, the tween's full span is already counted in the sequence's duration, so a later
    // change of loops would make the two disagree. SetEase needs no such check, since an ease does
    // not change the length.
    if (r->parent >= 0 || r->started || r->phase != TweenPhase::Delay || r->delayElapsed > 0) {
        Log::Warning("SetLoops came after the tween started or was nested; the loops are ignored", r->owner.Get());
        return;
    }
    if (loops < -1) {
        Log::Error("SetLoops takes -1 (endless) or a count of cycles; got " + std::to_string(loops) +
                       ". The tween plays once.",
                   r->owner.Get());
        loops = 1;
    }
    if (type != LoopType::Restart && type != LoopType::Yoyo) {
        Log::Error("SetLoops was given an unknown loop type; restarting instead", r->owner.Get());
        type = LoopType::Restart;
    }
    // 0 counts as one cycle, so a stored count is either -1 or at least 1.
    r->loops = loops == 0 ? 1 : loops;
    r->loopType = type;
}

void TweenManager::SetEase(const Tween& tween, Ease ease) {
    TweenRecord* r = Find(tween);
    if (!r) return;
    if (!IsKnownEase(ease)) {
        Log::Error("SetEase was given an unknown ease (" + std::to_string(static_cast<int>(ease)) +
                       "); using the default ease",
                   r->owner.Get());
        ease = kDefaultEase;
    }
    r->ease = ease;
}

// ---------------------------------------------------------------------------------------------
// Sequence building

TweenRecord* TweenManager::Building(const Sequence& sequence, const char* operation) {
    TweenRecord* s = Find(sequence);
    if (!s) return nullptr;
    if (s->kind != TweenKind::Sequence) return nullptr;
    // A started sequence keeps its items fixed, which lets RenderTimeline walk them by index while
    // callbacks run.
    if (s->started || s->phase != TweenPhase::Delay || s->parent >= 0) {
        Log::Error(std::string("Sequence ") + operation +
                       ": the sequence has started or sits in another sequence; it can no longer change",
                   s->owner.Get());
        return nullptr;
    }
    return s;
}

double TweenManager::PlaceAt(const TweenRecord& s, Placement placement, double at, const char* operation) {
    if (placement == Placement::End) return s.duration;
    // insertAt is the start of the last step added, and intervals count as steps. After Append of
    // a 1 s tween and AppendInterval(0.5), Join places its tween at 1.0, not at 0.
    if (placement == Placement::WithLast) return s.insertAt;
    if (std::isfinite(at) && at >= 0) return at;
    Log::Error(std::string("Sequence ") + operation + ": the time must be zero or more; got " + std::to_string(at) +
                   ". Using 0.",
               s.owner.Get());
    return 0;
}

void TweenManager::SequenceInsert(const Sequence& sequence, Placement placement, double at, const Tween& tween) {
    const char* operation = placement == Placement::End ? "Append" : placement == Placement::WithLast ? "Join" : "Insert";
    TweenRecord* s = Building(sequence, operation);
    if (!s) return;
    TweenRecord* c = Find(tween);
    if (!c) {
        Log::Error(std::string("Sequence ") + operation + ": the tween to add is not active; nothing was added",
                   s->owner.Get());
        return;
    }
    // The tween must be untouched and without a parent, and Building has checked the same of the
    // sequence. Parent links therefore cannot form a ring, and the climb in KillRoot and the
    // recursion in MarkKilled both come to an end.
    if (tween.slot() == sequence.slot() || c->parent >= 0 || c->started || c->phase != TweenPhase::Delay ||
        c->delayElapsed > 0) {
        Log::Error(std::string("Sequence ") + operation +
                       ": a tween that has started, sits in a sequence already or is the sequence itself cannot be "
                       "added",
                   s->owner.Get());
        return;
    }
    if (c->loops < 0) {
        Log::Warning("Sequence: a nested tween cannot loop without end; it plays once", c->owner.Get());
        // Must come before Span below, so that the sequence gets a finite length that matches what
        // will be played.
        c->loops = 1;
    }
    const double when = PlaceAt(*s, placement, at, operation);
    c->parent = sequence.slot();
    s->insertAt = when;
    // Keeps the items sorted by start time. upper_bound puts a new step after those with the same
    // time, so steps that start together run in the order they were added.
    auto pos = std::upper_bound(s->items.begin(), s->items.end(), when,
                                [](double t, const detail::SequenceItem& item) { return t < item.at; });
    s->items.insert(pos, detail::SequenceItem{when, tween.slot(), nullptr});
    // A step that ends inside the timeline does not lengthen it. With a duration of 1.0, a tween
    // of 0.5 s with a 0.1 s delay and two loops inserted at 0.8 ends at 1.9, which becomes the new
    // duration.
    s->duration = std::max(s->duration, when + Span(*c));
}

void TweenManager::SequenceInsertCallback(const Sequence& sequence, Placement placement, double at,
                                          std::function<void()> callback) {
    const char* operation = placement == Placement::End ? "AppendCallback" : "InsertCallback";
    TweenRecord* s = Building(sequence, operation);
    if (!s) return;
    const double when = PlaceAt(*s, placement, at, operation);
    s->insertAt = when;
    auto pos = std::upper_bound(s->items.begin(), s->items.end(), when,
                                [](double t, const detail::SequenceItem& item) { return t < item.at; });
    // A slot of -1 marks the item as a callback instead of a nested tween.
    s->items.insert(pos, detail::SequenceItem{when, -1, std::move(callback)});
    // A callback placed beyond the end stretches the timeline to its time, so that playback gets
    // there.
    s->duration = std::max(s->duration, when);
}

void TweenManager::SequenceAppendInterval(const Sequence& sequence, double seconds) {
    TweenRecord* s = Building(sequence, "AppendInterval");
    if (!s) return;
    s->insertAt = s->duration;
    s->duration += Seconds(static_cast<float>(seconds), "interval");
}

void TweenManager::SequencePrependInterval(const Sequence& sequence, double seconds) {
    TweenRecord* s = Building(sequence, "PrependInterval");
    if (!s) return;
    double d = Seconds(static_cast<float>(seconds), "interval");
    for (auto& item : s->items) item.at += d;
    // Moves along with the items, so a later Join still meets the step added last.
    s->insertAt += d;
    s->duration += d;
}

// ---------------------------------------------------------------------------------------------
// Killing

void TweenManager::MarkKilled(int slot) {
    // Touches nothing but the phase and the dirty flag, because the tween may be in the middle of
    // running its own callback. Nested tweens are marked with their sequence, as nothing else
    // would drive them.
    TweenRecord& r = records_[static_cast<size_t>(slot)];
    if (r.phase == TweenPhase::Killed) return;
    r.phase = TweenPhase::Killed;
    dirty_ = true;
    if (r.kind == TweenKind::Sequence)
        for (const auto& item : r.items)
            if (item.slot >= 0) MarkKilled(item.slot);
}

void TweenManager::KillRoot(int slot) {
    while (records_[static_cast<size_t>(slot)].parent >= 0) slot = records_[static_cast<size_t>(slot)].parent;
    // Climbs to the outermost sequence first: when one step fails or loses its target, the whole
    // timeline ends with it.
    MarkKilled(slot);
}

void TweenManager::KillSlot(int slot, bool complete) {
    if (complete) CompleteSlot(slot);
    // Needed after completing too, since a tween with auto-kill off, or one restarted by its own
    // on-complete, is still alive at this point.
    MarkKilled(slot);
}

int TweenManager::Kill(const Object* owner, bool complete) {
    if (!owner) return 0;
    int count = 0;
    // Completing can run callbacks that add tweens and grow the list, so the loop goes by index up
    // to the old size. Tweens made by those callbacks are left alone. Entries do not shift,
    // because only Compact removes them.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        const int s = active_[i];
        const TweenRecord& r = records_[static_cast<size_t>(s)];
        if (r.phase == TweenPhase::Killed || r.parent >= 0 || !r.hasOwner || r.owner.Get() != owner) continue;
        KillSlot(s, complete);
        ++count;
    }
    return count;
}

int TweenManager::KillOnObject(const GameObject* object, bool complete) {
    if (!object) return 0;
    int count = 0;
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        const int s = active_[i];
        const TweenRecord& r = records_[static_cast<size_t>(s)];
        if (r.phase == TweenPhase::Killed || r.parent >= 0 || !r.hasOwner) continue;
        const Object* owner = r.owner.Get();
        if (!owner) continue;
        // An owner can be the game object itself or a component on it, so both are compared with
        // the object.
        const auto* component = dynamic_cast<const Component*>(owner);
        if (owner != object && !(component && component->gameObject() == object)) continue;
        KillSlot(s, complete);
        ++count;
    }
    return count;
}

int TweenManager::KillId(std::string_view id, bool complete) {
    int count = 0;
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        const int s = active_[i];
        const TweenRecord& r = records_[static_cast<size_t>(s)];
        // A tween without an id is never matched, even when the id asked for is empty.
        if (r.phase == TweenPhase::Killed || r.parent >= 0 || r.id.empty() || r.id != id) continue;
        KillSlot(s, complete);
        ++count;
    }
    return count;
}

bool TweenManager::KillUid(int uid, bool complete) {
    if (uid == 0) return false;
    for (const int s : active_) {
        const TweenRecord& r = records_[static_cast<size_t>(s)];
        if (r.uid != uid) continue;
        if (r.phase == TweenPhase::Killed || r.parent >= 0) return false;
        KillSlot(s, complete);
        // Returns at once, which also keeps this range loop from going on over a list that a
        // callback may have grown.
        return true;
    }
    return false;
}

int TweenManager::KillAll(bool complete) {
    int count = 0;
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        const int s = active_[i];
        const TweenRecord& r = records_[static_cast<size_t>(s)];
        if (r.phase == TweenPhase::Killed || r.parent >= 0) continue;
        KillSlot(s, complete);
        ++count;
    }
    return count;
}

int TweenManager::ActiveCount() const noexcept {
    int count = 0;
    for (const int s : active_) {
        const TweenRecord& r = records_[static_cast<size_t>(s)];
        // A sequence counts as one, whatever it holds. Completed tweens with auto-kill off are
        // included.
        if (r.phase != TweenPhase::Killed && r.parent < 0) ++count;
    }
    return count;
}

// ---------------------------------------------------------------------------------------------
// The pass

void TweenManager::RunPass() {
    const double scaled = runtime_.deltaTime();
    const double unscaled = runtime_.unscaledDeltaTime();
    // Tweens made during the pass land after `n` and wait for the next pass.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        const int s = active_[i];
        TweenRecord& r = records_[static_cast<size_t>(s)];
        // Nested tweens are moved by their sequence through RenderNested; advancing them here as
        // well would move them twice.
        if (r.phase == TweenPhase::Killed || r.parent >= 0) continue;
        // Checked before the playing flag, so a paused or completed tween also goes once its owner
        // is destroyed.
        if (r.hasOwner && !r.owner) {
            MarkKilled(s);
            continue;
        }
        if (!r.playing || r.phase == TweenPhase::Completed) continue;
        Advance(s, r.unscaled ? unscaled : scaled);
    }
    if (dirty_) Compact();
}

void TweenManager::Compact() {
    size_t out = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        const int s = active_[i];
        TweenRecord& r = records_[static_cast<size_t>(s)];
        if (r.phase == TweenPhase::Killed) {
            Release(r);
            free_.push_back(s);
        } else {
            // Survivors are packed towards the front in their old order, so tweens keep updating
            // in the order they were made.
            active_[out++] = s;
        }
    }
    active_.resize(out);
    dirty_ = false;
}

bool TweenManager::Alive(int slot, int uid) const noexcept {
    const TweenRecord& r = records_[static_cast<size_t>(slot)];
    return r.uid == uid && r.phase != TweenPhase::Killed;
}

double TweenManager::Span(const TweenRecord& r) const noexcept {
    // The delay counts once, not per cycle: a 0.5 s delay and three cycles of 1 s span 3.5 s.
    // Endless loops count as one cycle.
    return r.delay + r.duration * (r.loops < 0 ? 1 : r.loops);
}

void TweenManager::Fire(int slot, std::function<void()> TweenRecord::*callback) {
    TweenRecord& r = records_[static_cast<size_t>(slot)];
    if (!(r.*callback)) return;
    // Moved out while it runs, so that the callback may replace itself or kill its tween.
    std::function<void()> fn = std::move(r.*callback);
    r.*callback = nullptr;
    Guard(fn, "A tween callback", r.owner.Get());
    // Put back only if the callback has not set a new one in the meantime. The record is still the
    // same tween here, as slots are not freed while callbacks run.
    if (!(r.*callback)) r.*callback = std::move(fn);
}

bool TweenManager::Startup(int slot) {
    // Reads the start values when the tween first runs, not when it is made, so it picks up from
    // wherever the target is by then. False means the tween has been killed.
    TweenRecord& r = records_[static_cast<size_t>(slot)];
    r.started = true;
    if (r.kind == TweenKind::Value) {
        if (r.hasFrom) {
            r.start = r.from;
            return true;
        }
        bool ok = Guard(
            [&r] {
                std::visit(
                    [&r](auto& a) {
                        if constexpr (!std::is_same_v<std::decay_t<decltype(a)>, std::monostate>) {
                            if (a.get) r.start = TweenValue::Of(a.get());
                            else r.start = r.end;
                        }
                    },
                    r.accessor);
            },
            "A tween's getter", r.owner.Get());
        if (!ok) KillRoot(slot);
        return ok;
    }
    if (IsTransformKind(r.kind)) {
        Transform* t = r.transform.Get();
        if (!t) {
            KillRoot(slot);
            return false;
        }
        r.start = TweenValue::Of(ReadTransform(*t, r.kind));
        if (r.kind == TweenKind::Rotation || r.kind == TweenKind::LocalRotation)
            for (int i = 0; i < 3; ++i)
                r.end.v[i] = static_cast<float>(r.start.v[i] + ShortestTurn(r.start.v[i], r.end.v[i]));
        return true;
    }
    // -1 lies before the timeline, so a callback at time 0 still falls inside the first stretch
    // travelled.
    if (r.kind == TweenKind::Sequence) r.lastTime = -1;
    return true;
}

void TweenManager::Apply(int slot, double share) {
    TweenRecord& r = records_[static_cast<size_t>(slot)];
    const float f = EaseValue(r.ease, static_cast<float>(share));
    TweenValue v;
    // The eased share is not clamped, so an ease that overshoots carries the value past its end.
    // All four components are blended whatever the type, and As picks those it needs.
    for (int i = 0; i < 4; ++i) v.v[i] = r.start.v[i] + (r.end.v[i] - r.start.v[i]) * f;
    if (IsTransformKind(r.kind)) {
        Transform* t = r.transform.Get();
        if (!t) {
            KillRoot(slot);
            return;
        }
        WriteTransform(*t, r.kind, v.As<Vector3>());
        return;
    }
    if (r.kind != TweenKind::Value) return;
    bool ok = Guard(
        [&r, &v] {
            std::visit(
                [&v](auto& a) {
                    using A = std::decay_t<decltype(a)>;
                    if constexpr (!std::is_same_v<A, std::monostate>) {
                        using T = decltype(a.get());
                        if (a.set) a.set(v.As<T>());
                    }
                },
                r.accessor);
        },
        "A tween's setter", r.owner.Get());
    if (!ok) KillRoot(slot);
}

void TweenManager::RenderCycle(int slot, double pos, bool fire) {
    TweenRecord& r = records_[static_cast<size_t>(slot)];
    const double d = r.duration;
    // Odd yoyo cycles run mirrored: with a length of 1 s, position 0.3 in cycle 1 is shown as 0.7.
    double tp = r.loopType == LoopType::Yoyo && (r.cycle % 2) == 1 ? d - pos : pos;
    switch (r.kind) {
        case TweenKind::Sequence:
            // The ease bends the sequence's own time: with a length of 2, time 1 and an ease
            // giving 0.25 for one half, time 0.5 is shown. The clamp holds overshooting eases
            // inside the timeline.
            if (r.ease != Ease::Linear && d > 0) tp = d * std::clamp(EaseValue(r.ease, static_cast<float>(tp / d)), 0.0f, 1.0f);
            RenderTimeline(slot, tp, fire);
            break;
        case TweenKind::Call: break;
        // With zero length there is nothing to divide by, so the end value is applied straight
        // away.
        default: Apply(slot, d > 0 ? tp / d : 1.0); break;
    }
}

void TweenManager::RenderTimeline(int slot, double to, bool fire) {
    TweenRecord& s = records_[static_cast<size_t>(slot)];
    const int uid = s.uid;
    const double from = s.lastTime;
    s.lastTime = to;
    // Forwards in start order, so that a step reads its start value after the step before it
    // has ended; backwards in reverse, so that the earliest step's start value is shown last.
    // A callback fires when its time lies in the half-open stretch travelled, so a callback at a
    // turning point of a yoyo fires once.
    if (to >= from) {
        // Travelling from 0.9 to 1.0 fires a callback at 1.0. Going on from 1.0, forwards or back,
        // leaves it out, because the starting point does not belong to the stretch.
        for (size_t i = 0; i < s.items.size(); ++i) {
            const double at = s.items[i].at;
            if (s.items[i].slot >= 0) RenderNested(s.items[i].slot, to - at, fire);
            else if (fire && s.items[i].callback && from + kTimeEpsilon < at && at <= to + kTimeEpsilon)
                Guard(s.items[i].callback, "A sequence callback", s.owner.Get());
            if (!Alive(slot, uid)) return;
        }
    } else {
        for (size_t i = s.items.size(); i-- > 0;) {
            const double at = s.items[i].at;
            if (s.items[i].slot >= 0) RenderNested(s.items[i].slot, to - at, fire);
            else if (fire && s.items[i].callback && to - kTimeEpsilon <= at && at < from - kTimeEpsilon)
                Guard(s.items[i].callback, "A sequence callback", s.owner.Get());
            if (!Alive(slot, uid)) return;
        }
    }
}

void TweenManager::Rewind(int slot) {
    // Moves the steps back to their start values silently. lastTime then returns to -1, so that
    // callbacks at time 0 fire again in the next run.
    RenderTimeline(slot, 0, false);
    records_[static_cast<size_t>(slot)].lastTime = -1;
}

void TweenManager::RenderNested(int slot, double elapsed, bool fire) {
    TweenRecord& c = records_[static_cast<size_t>(slot)];
    const int uid = c.uid;
    if (c.phase == TweenPhase::Killed) return;
    if (c.hasOwner && !c.owner) {
        // The owner of one step is gone, which ends the whole sequence.
        KillRoot(slot);
        return;
    }
    const double span = Span(c);
    if (!c.started) {
        // A step stays unstarted until its delay is over, so its start value is read then and not
        // when the sequence begins.
        if (elapsed + kTimeEpsilon < c.delay) return;
        if (!Startup(slot)) return;
        c.phase = TweenPhase::Running;
        // No real position is negative, so the first render is never taken for a repeat by the
        // comparison below.
        c.nestedTime = -1;
    }
    // Times within the epsilon of the end snap exactly to it, and times outside the step are held
    // at its nearest edge.
    const double e = elapsed + kTimeEpsilon >= span ? span : std::clamp(elapsed, 0.0, span);
    // A step already at this position is not written again. Without this, a finished step would
    // set its target every frame and fight with a later step on the same property.
    if (e == c.nestedTime) return;
    c.nestedTime = e;
    const double local = std::max(0.0, e - c.delay);
    const double d = c.duration;
    if (d <= 0) {
        c.cycle = std::max(0, c.loops - 1);
        c.cyclePos = 0;
    } else {
        // The cycle is worked out from the time itself, so jumps and backward travel need no
        // history. With a length of 1 and three loops, local time 1.5 gives cycle 1 at 0.5; at 3.0
        // the clamp gives cycle 2 at 1.0, the end of the last cycle rather than the start of a
        // fourth.
        int k = static_cast<int>(std::floor((local + kTimeEpsilon) / d));
        k = std::clamp(k, 0, std::max(0, c.loops - 1));
        c.cycle = k;
        c.cyclePos = std::clamp(local - k * d, 0.0, d);
    }
    RenderCycle(slot, c.cyclePos, fire);
    if (!Alive(slot, uid)) return;
    if (fire) Fire(slot, &TweenRecord::onUpdate);
    const bool done = e >= span;
    // Fires on-complete on reaching the end and not on each render there. Moving back from the end
    // clears the flag. A silent render sets the flag without firing.
    if (done && !c.nestedComplete) {
        c.nestedComplete = true;
        if (fire && Alive(slot, uid)) Fire(slot, &TweenRecord::onComplete);
    } else if (!done) {
        c.nestedComplete = false;
    }
}

void TweenManager::Advance(int slot, double dt) {
    // This reference stays in use across callbacks that may create tweens, so records_ has to keep
    // its elements in place when it grows.
    TweenRecord& r = records_[static_cast<size_t>(slot)];
    const int uid = r.uid;
    if (r.phase == TweenPhase::Delay) {
        // Played backwards during its delay, the tween has nothing to undo and simply waits.
        if (r.backwards) return;
        r.delayElapsed += dt;
        if (r.delayElapsed + kTimeEpsilon < r.delay) return;
        // Time beyond the delay is not lost: with a 0.5 s delay, 0.45 s waited and a 0.1 s frame,
        // the first cycle starts 0.05 s in.
        dt = std::max(0.0, r.delayElapsed - r.delay);
        r.delayElapsed = r.delay;
        r.phase = TweenPhase::Running;
        if (!r.started && !Startup(slot)) return;
    }
    if (r.phase != TweenPhase::Running) return;

    const double d = r.duration;
    int steps = 0;
    bool completed = false;
    if (d <= 0) {
        // Zero length: at the end on the first update, endless loops included.
        r.cycle = std::max(0, r.loops - 1);
        r.cyclePos = 0;
        RenderCycle(slot, 0, true);
        steps = 1;
        completed = true;
    } else if (!r.backwards) {
        double pos = r.cyclePos + dt;
        int guard = 0;
        while (pos + kTimeEpsilon >= d) {
            // Each cycle's end is rendered even when the frame runs past it, so that end values
            // are reached and sequence callbacks near the end fire. With a length of 0.5, position
            // 0.4 and a 0.3 s frame, the end is shown and the next cycle begins at 0.2.
            RenderCycle(slot, d, true);
            if (!Alive(slot, uid)) return;
            ++steps;
            if (r.loops >= 0 && r.cycle + 1 >= r.loops) {
                completed = true;
                // Position and cycle stay at the end of the last cycle, from where the tween can
                // be played backwards.
                pos = d;
                break;
            }
            ++r.cycle;
            pos = std::max(0.0, pos - d);
            if (r.kind == TweenKind::Sequence && r.loopType == LoopType::Restart) {
                // Without this, the jump from the end to the new position would count as backward
                // travel and fire callbacks in reverse. A yoyo turns round where it stands and
                // needs no jump.
                Rewind(slot);
                if (!Alive(slot, uid)) return;
            }
            // From the thousandth cycle on, the whole cycles left in this frame are dropped and
            // only the remainder is played.
            if (++guard >= kMaxCyclesPerUpdate) pos = std::fmod(pos, d);
        }
        r.cyclePos = pos;
        if (!completed) RenderCycle(slot, pos, true);
    } else {
        double pos = r.cyclePos - dt;
        int guard = 0;
        while (pos < kTimeEpsilon && r.cycle > 0) {
            RenderCycle(slot, 0, true);
            if (!Alive(slot, uid)) return;
            --r.cycle;
            // Carries the overshoot into the cycle before: with a length of 1, position 0.2 in
            // cycle 1 and a 0.5 s frame, -0.3 becomes 0.7 in cycle 0.
            pos = std::min(d, pos + d);
            if (r.kind == TweenKind::Sequence && r.loopType == LoopType::Restart) {
                // The counterpart of Rewind: sets the timeline silently to its end, from where the
                // earlier cycle is played backwards.
                RenderTimeline(slot, d, false);
                if (!Alive(slot, uid)) return;
            }
            if (++guard >= kMaxCyclesPerUpdate) pos = std::max(0.0, pos);
        }
        const bool rewound = pos <= kTimeEpsilon;
        r.cyclePos = rewound ? 0 : pos;
        RenderCycle(slot, r.cyclePos, true);
        if (!Alive(slot, uid)) return;
        // Back at the very start the tween pauses but stays in the Running phase, so it neither
        // completes nor is killed.
        if (rewound) r.playing = false;
    }
    if (!Alive(slot, uid)) return;
    Fire(slot, &TweenRecord::onUpdate);
    for (int i = 0; i < steps && Alive(slot, uid); ++i) Fire(slot, &TweenRecord::onStepComplete);
    // A callback just run may have restarted the tween, which puts it back in the Delay phase; it
    // must then not be completed.
    if (completed && Alive(slot, uid) && r.phase == TweenPhase::Running) {
        r.phase = TweenPhase::Completed;
        Fire(slot, &TweenRecord::onComplete);
        // The phase is checked again because on-complete may have restarted the tween, which then
        // has to live on.
        if (Alive(slot, uid) && r.phase == TweenPhase::Completed && r.autoKill) MarkKilled(slot);
    }
}

void TweenManager::CompleteSlot(int slot) {
    TweenRecord& r = records_[static_cast<size_t>(slot)];
    const int uid = r.uid;
    // A tween that has completed already is left alone, so its on-complete does not fire a second
    // time.
    if (r.phase == TweenPhase::Killed || r.phase == TweenPhase::Completed) return;
    // Completing before the first update still needs the start values: a yoyo with an even number
    // of loops ends on them.
    if (!r.started && !Startup(slot)) return;
    r.phase = TweenPhase::Running;
    r.delayElapsed = r.delay;
    // Endless loops have no last cycle, so the one under way is finished instead.
    if (r.loops > 0) r.cycle = r.loops - 1;
    r.cyclePos = r.duration;
    // A sequence travels from its last time to the end here, firing the callbacks that lie
    // between. The completed tween's own update and step callbacks are not called.
    RenderCycle(slot, r.duration, true);
    if (!Alive(slot, uid)) return;
    r.phase = TweenPhase::Completed;
    Fire(slot, &TweenRecord::onComplete);
    if (Alive(slot, uid) && r.phase == TweenPhase::Completed && r.autoKill) MarkKilled(slot);
}

}  // namespace engine
