#include "engine/core/Object.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
std::atomic<int> g_nextInstanceId{0};
}

Object::Object() : instanceId_(++g_nextInstanceId) {}

Object::~Object() { ReleaseHandles(); }

namespace {
// Handle slots of every object of the process. Taken and given back under a lock, since an
// object may be made or dropped off the main thread; never freed, since a handle may outlive
// every world.
struct HandleSlots {
    static constexpr std::size_t kBlock = 4096;
    HandleSlots() {
        blocks.push_back(std::make_unique<detail::HandleSlot[]>(kBlock));
        blocks.reserve(64);
        free.reserve(kBlock);
    }
    std::mutex mutex;
    std::vector<std::unique_ptr<detail::HandleSlot[]>> blocks;
    std::vector<detail::HandleSlot*> free;
    std::size_t usedInLast = 0;
};

HandleSlots& Slots() {
    static auto* slots = new HandleSlots;
    return *slots;
}

// Made before main, so that a first handle costs no allocation once the game runs.
[[maybe_unused]] const bool g_slotsMade = (Slots(), true);
}  // namespace

namespace {
detail::HandleSlot* TakeSlot() {
    auto& slots = Slots();
    std::lock_guard lock(slots.mutex);
    if (!slots.free.empty()) {
        detail::HandleSlot* slot = slots.free.back();
        slots.free.pop_back();
        return slot;
    }
    if (slots.usedInLast == HandleSlots::kBlock) {
        slots.blocks.push_back(std::make_unique<detail::HandleSlot[]>(HandleSlots::kBlock));
        slots.usedInLast = 0;
    }
    return &slots.blocks.back()[slots.usedInLast++];
}

void GiveBack(detail::HandleSlot* slot) noexcept {
    // The new generation first: from here no handle taken so far matches, whoever gets the slot.
    const std::uint32_t generation = slot->generation.fetch_add(1, std::memory_order_acq_rel) + 1;
    slot->target.store(nullptr, std::memory_order_release);
    // A slot whose generations have run out is retired: counting on would come back round to
    // the generation of handles taken long ago, which would then reach a stranger.
    if (generation == detail::HandleSlot::kLastGeneration) return;
    auto& slots = Slots();
    std::lock_guard lock(slots.mutex);
    try {
        slots.free.push_back(slot);
    } catch (...) {
        // Out of memory: the slot is simply never reused.
    }
}
}  // namespace

detail::HandleSlot* Object::HandleSlot() const {
    detail::HandleSlot* held = handle_.load(std::memory_order_acquire);
    if (held || handlesReleased_) return held;
    detail::HandleSlot* mine = TakeSlot();
    mine->target.store(const_cast<Object*>(this), std::memory_order_release);
    if (handle_.compare_exchange_strong(held, mine, std::memory_order_acq_rel)) return mine;
    // Another thread's first handle came first: use its slot.
    GiveBack(mine);
    return held;
}

void Object::ReleaseHandles() noexcept {
    handlesReleased_ = true;
    if (!handle_.load(std::memory_order_acquire)) return;
    if (detail::HandleSlot* slot = handle_.exchange(nullptr, std::memory_order_acq_rel)) GiveBack(slot);
}

const TypeInfo& Object::StaticType() {
    static const TypeInfo info("engine.Object", "Object", nullptr);
    return info;
}

const TypeInfo& Object::GetType() const { return StaticType(); }

std::string Object::ToString() const { return GetName() + " (" + GetType().FullName() + ")"; }

void Object::Destroy(Object* target, float delay) {
    if (target) Runtime::Current().Destroy(target, delay);
}

void Object::DestroyImmediate(Object* target) {
    if (target) Runtime::Current().DestroyImmediate(target);
}

void Object::DontDestroyOnLoad(Object* target) {
    if (target) Runtime::Current().DontDestroyOnLoad(target);
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) return nullptr;
    return Runtime::Current().Instantiate(*original, parent, worldPositionStays);
}

}  // namespace engine
