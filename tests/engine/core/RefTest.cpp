#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Reflection.h"
#include "engine/testing/TestWorld.h"

using engine::Component;
using engine::GameObject;
using engine::Object;
using engine::Ref;
using engine::testing::TestWorld;

namespace {

// Takes handles to itself and its object while it is being destroyed.
class HandleTaker : public engine::MonoBehaviour {
    LUMORA_OBJECT(HandleTaker, engine::MonoBehaviour)
public:
    static inline Ref<GameObject> objectInOnDestroy;
    static inline bool objectPresentInOnDestroy = false;
    static inline Ref<GameObject> objectInDestructor;
    static inline Ref<Component> selfInDestructor;
    static inline bool anyPresentInDestructor = false;

    void OnDestroy() override {
        objectInOnDestroy = gameObject();
        // Sampled as a bool here, because the stored handle turns empty later and could no longer
        // show that the object was present at this moment.
        objectPresentInOnDestroy = static_cast<bool>(objectInOnDestroy);
    }
    ~HandleTaker() override {
        // Both handles are made while destruction is already under way, and must be empty at once
        // rather than only afterwards. That is why their state is sampled before the destructor
        // returns.
        objectInDestructor = gameObject();
        selfInDestructor = this;
        anyPresentInDestructor = static_cast<bool>(objectInDestructor) || static_cast<bool>(selfInDestructor);
    }
};

LUMORA_DEFINE_TYPE(HandleTaker, "LumoraTest.HandleTaker") {}

// Without this, a true left in objectPresentInOnDestroy by an earlier case would satisfy the check
// even if OnDestroy never ran.
void ResetTaker() {
    HandleTaker::objectInOnDestroy = nullptr;
    HandleTaker::objectPresentInOnDestroy = false;
    HandleTaker::objectInDestructor = nullptr;
    HandleTaker::selfInDestructor = nullptr;
    HandleTaker::anyPresentInDestructor = false;
}

struct FirstHandleCase {
    const char* name;
    bool destroyImmediately;
    // Takes the first handle before Destroy is called (else just after it).
    bool before;
};

class FirstHandle : public ::testing::TestWithParam<FirstHandleCase> {};

// Whenever an object's first handle is taken, it reads present while the object lives and
// absent once it is gone.
TEST_P(FirstHandle, ReadsAbsentOnceTheObjectIsGone) {
    const auto& c = GetParam();
    TestWorld world;
    ResetTaker();
    GameObject* go = GameObject::Create("target");
    go->AddComponent<HandleTaker>();
    Ref<GameObject> handle;
    if (c.before) handle = go;
    if (c.destroyImmediately) Object::DestroyImmediate(go);
    else Object::Destroy(go);
    // After DestroyImmediate go may no longer be used, so the fourth row leaves handle empty and
    // tests only the handles HandleTaker took.
    if (!c.before && !c.destroyImmediately) {
        handle = go;
        EXPECT_TRUE(handle) << "a destroyed object stays until the end of the frame";
    }
    world.Step();
    EXPECT_FALSE(handle);
    EXPECT_TRUE(HandleTaker::objectPresentInOnDestroy) << "the object is still there in OnDestroy";
    EXPECT_FALSE(HandleTaker::objectInOnDestroy) << "a handle taken in OnDestroy goes with the object";
    EXPECT_FALSE(HandleTaker::anyPresentInDestructor) << "a handle taken in a destructor is empty";
    EXPECT_FALSE(HandleTaker::objectInDestructor);
    EXPECT_FALSE(HandleTaker::selfInDestructor);
}

const FirstHandleCase kFirstHandleCases[] = {
    {"TakenBeforeADeferredDestroy", false, true},
    {"TakenBetweenDestroyAndTheFrameEnd", false, false},
    {"TakenBeforeAnImmediateDestroy", true, true},
    {"NeverTakenBeforeAnImmediateDestroy", true, false},
};

INSTANTIATE_TEST_SUITE_P(Table, FirstHandle, ::testing::ValuesIn(kFirstHandleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FirstHandle, AComponentRemovedAloneReadsAbsent) {
    TestWorld world;
    ResetTaker();
    GameObject* go = GameObject::Create("holder");
    auto* taker = go->AddComponent<HandleTaker>();
    Ref<HandleTaker> handle(taker);
    Object::Destroy(taker);
    world.Step();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(HandleTaker::selfInDestructor);
    EXPECT_TRUE(Ref<GameObject>(go)) << "its object stays";
}

// Two threads taking an object's first handle at the same moment share one slot: both read
// the object, and both read absent once it is gone.
TEST(FirstHandle, TakenOnTwoThreadsAtOnceIsOneSlot) {
    TestWorld world;
    // An object has only one first handle, so each round needs a new object, and the race gets 50
    // chances to show itself.
    for (int round = 0; round < 50; ++round) {
        GameObject* go = GameObject::Create("shared");
        std::atomic<int> ready{0};
        Ref<GameObject> a, b;
        auto take = [&ready, go](Ref<GameObject>& out) {
            ready.fetch_add(1);
            // Spins until both threads have arrived, so the two assignments start as close
            // together as possible.
            while (ready.load() < 2) {
            }
            out = go;
        };
        std::thread first(take, std::ref(a));
        std::thread second(take, std::ref(b));
        // Joining makes the writes to a and b visible here before they are read.
        first.join();
        second.join();
        ASSERT_EQ(a.Get(), go);
        ASSERT_EQ(b.Get(), go);
        Object::DestroyImmediate(go);
        ASSERT_FALSE(a) << "round " << round;
        ASSERT_FALSE(b) << "round " << round;
    }
}

// Speaks as it is destroyed: declared first in its component, so it goes after every member
// declared below it.
struct LastWords {
    std::function<void()> say;
    ~LastWords() {
        if (say) say();
    }
};

// A component that someone watches through a handle while its destructors run.
class Watched : public engine::MonoBehaviour {
public:
    LastWords lastWords;
    std::vector<int> readings = std::vector<int>(64, 7);
};

struct WatchedEndCase {
    const char* name;
    std::function<void(Watched&, TestWorld&)> destroy;
    friend void PrintTo(const WatchedEndCase& c, std::ostream* os) { *os << c.name; }
};

class HandlesOfAGoingComponent : public ::testing::TestWithParam<WatchedEndCase> {};

// Its handles are released before its destructors run, so the watcher finds it absent instead
// of reaching members already taken apart (under the address sanitizer, a read of freed memory).
TEST_P(HandlesOfAGoingComponent, ReadAbsentWhileItsDestructorsRun) {
    TestWorld world;
    GameObject* go = GameObject::Create("holder");
    auto* watched = go->AddComponent<Watched>();
    Ref<Watched> watcher(watched);
    bool reached = false;
    int reading = 0;
    watched->lastWords.say = [&] {
        if (Watched* w = watcher.Get()) {
            reached = true;
            reading = w->readings.front();
        }
    };
    GetParam().destroy(*watched, world);
    EXPECT_FALSE(reached) << "read " << reading;
    EXPECT_FALSE(watcher);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HandlesOfAGoingComponent,
    ::testing::Values(WatchedEndCase{"DestroyedAlone",
                                     [](Watched& w, TestWorld& world) {
                                         Object::Destroy(&w);
                                         world.Step();
                                     }},
                      WatchedEndCase{"DestroyedAloneAtOnce", [](Watched& w, TestWorld&) { Object::DestroyImmediate(&w); }},
                      WatchedEndCase{"WithItsObject",
                                     [](Watched& w, TestWorld& world) {
                                         Object::Destroy(w.gameObject());
                                         world.Step();
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

struct SpentSlotCase {
    const char* name;
    // The slot's generation when its object goes; 0 leaves the slot as it is (a generation is
    // never set back: a stale handle somewhere could match again).
    std::uint32_t generation;
    bool givenAgain;
    friend void PrintTo(const SpentSlotCase& c, std::ostream* os) { *os << c.name; }
};

class HandleSlotReuse : public ::testing::TestWithParam<SpentSlotCase> {};

// A slot goes to the next object that takes a first handle, under a new generation; one whose
// generations have run out is retired instead, since counting on would wrap round to the
// generation of handles taken long ago.
TEST_P(HandleSlotReuse, ASlotIsGivenAgainOnlyWhileItHasGenerationsLeft) {
    TestWorld world;
    GameObject* old = GameObject::Create("old");
    engine::detail::HandleSlot* slot = old->HandleSlot();
    ASSERT_NE(slot, nullptr);
    if (GetParam().generation) slot->generation.store(GetParam().generation);
    Ref<GameObject> stale(old);
    ASSERT_TRUE(stale);
    Object::DestroyImmediate(old);
    EXPECT_FALSE(stale);
    // Slots come back last out first; a few objects are enough for the old one's to come round.
    bool given = false;
    for (int i = 0; i < 8; ++i) {
        GameObject* fresh = GameObject::Create("fresh");
        Ref<GameObject> current(fresh);
        EXPECT_TRUE(current);
        given = given || fresh->HandleSlot() == slot;
    }
    EXPECT_EQ(given, GetParam().givenAgain);
    EXPECT_FALSE(stale) << "the old handle never reaches a new object";
}

INSTANTIATE_TEST_SUITE_P(
    Table, HandleSlotReuse,
    ::testing::Values(SpentSlotCase{"Fresh", 0, true},
                      SpentSlotCase{"OneGenerationLeft", engine::detail::HandleSlot::kLastGeneration - 2, true},
                      SpentSlotCase{"GenerationsRunOut", engine::detail::HandleSlot::kLastGeneration - 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
