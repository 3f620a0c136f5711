// A callback into game code that throws, of any type, is logged naming its component and
// object, and the world keeps stepping.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/async/MainThreadQueue.h"
#include "engine/async/Routine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/rx/Observable.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/DOVirtual.h"
#include "engine/ui/UIEvent.h"
#include "tests/support/Recorder.h"

using engine::GameObject;
using engine::LogLevel;
using engine::testing::TestWorld;
using lumora_test::Recorder;

namespace {

// Something that is not a std::exception: the frame must contain it all the same.
struct NotAnException {};

// Names the callback that should throw. Nothing stands for a component that never throws from its
// lifecycle.
enum class Throw { Nothing, Awake, OnEnable, Start, Update, LateUpdate, OnDisable, OnDestroy };

// Throws once, from the one callback it is told to; notes every callback it got.
class Thrower : public engine::MonoBehaviour {
    LUMORA_OBJECT(Thrower, engine::MonoBehaviour)
public:
    // Awake and OnEnable can run inside AddComponent, before the caller holds the pointer, so the
    // choice has to be set beforehand and is copied into from at construction.
    static inline Throw next = Throw::Nothing;
    Throw from = next;
    std::vector<std::string> calls;

    void Awake() override { Note(Throw::Awake, "Awake"); }
    void OnEnable() override { Note(Throw::OnEnable, "OnEnable"); }
    void Start() override { Note(Throw::Start, "Start"); }
    void Update() override { Note(Throw::Update, "Update"); }
    void LateUpdate() override { Note(Throw::LateUpdate, "LateUpdate"); }
    void OnDisable() override { Note(Throw::OnDisable, "OnDisable"); }
    void OnDestroy() override { Note(Throw::OnDestroy, "OnDestroy"); }

    // Waits a frame first, so the throw happens when a running frame resumes the routine and not
    // inside the StartCoroutine call.
    engine::Routine Failing() {
        co_await engine::NextFrame{};
        throw NotAnException{};
    }
    void Bound() { throw NotAnException{}; }

private:
    // Records the call before throwing, so a callback that fails still shows up in calls. Clearing
    // from must also precede the throw, since nothing after it runs: with Throw::Update the first
    // Update throws and the second is only recorded, which keeps the expected log count at 1.
    void Note(Throw which, const char* name) {
        calls.emplace_back(name);
        if (which != from) return;
        from = Throw::Nothing;
        throw NotAnException{};
    }
};

// The type name given here is the one the expected log lines contain, and registering Bound lets a
// persistent listener find it by its string name.
LUMORA_DEFINE_TYPE(Thrower, "LumoraTest.Thrower") { t.Method("Bound", &Thrower::Bound); }

// Sets the choice only for the component being added, then resets it so later throwers start
// harmless. The reset relies on AddComponent containing an exception from Awake or OnEnable; if
// one escaped, next would stay set for the following test.
Thrower* AddThrower(GameObject* go, Throw from) {
    Thrower::next = from;
    auto* t = go->AddComponent<Thrower>();
    Thrower::next = Throw::Nothing;
    return t;
}

// A bystander whose updates show that later frames still run in full.
struct Bystander {
    Recorder* recorder;
    // Creates its object at once, so a Bystander is declared after the TestWorld.
    explicit Bystander() : recorder(GameObject::Create("bystander")->AddComponent<Recorder>()) {}
    int updates() const { return recorder->updates; }
};

// When from is Nothing, the trigger itself has to bring the callback that throws. The name becomes
// part of the test's name.
struct FailureCase {
    const char* name;
    Throw from;
    // Makes the callback run (the thrower sits on an object named "victim").
    std::function<void(TestWorld&, GameObject& victim)> trigger;
    const char* logged;  // the log line names the callback, the object and the type
};

class CallbackFailure : public ::testing::TestWithParam<FailureCase> {};

// AddThrower covers Awake and OnEnable, the first Step covers Start, and the trigger covers what
// needs a further push. The three frames after it give delayed work time to fail and show that
// stepping goes on. The victim may be destroyed by then, so the checks read only the log, the
// runtime and the bystander.
TEST_P(CallbackFailure, IsLoggedWithItsComponentAndTheWorldKeepsStepping) {
    const auto& c = GetParam();
    TestWorld world;
    Bystander bystander;
    auto* victim = GameObject::Create("victim");
    AddThrower(victim, c.from);
    world.Step();
    c.trigger(world, *victim);
    world.StepFrames(3);

    // An exception that escaped a frame could leave the in-frame flag set, and each later Step
    // would then be refused with the message checked next.
    EXPECT_FALSE(world.runtime().InFrame());
    EXPECT_FALSE(world.log().Contains("A frame cannot start inside another frame"));
    // Exactly one entry: the failure is neither swallowed nor logged again in later frames.
    EXPECT_EQ(world.log().Count(LogLevel::Exception, c.logged), 1) << c.logged;
    // A lower bound, because the number of frames differs by case: Awake runs 1 + 3 = 4, while
    // Update steps once more in its trigger and runs 5.
    EXPECT_GE(bystander.updates(), 3);
}

// Awake, OnEnable and Start have empty triggers because they have thrown before the trigger is
// called. Update and LateUpdate first run in that opening Step too; their extra Step shows that a
// later frame doesn't log a second failure.
const FailureCase kLifecycleCases[] = {
    {"Awake", Throw::Awake, [](TestWorld&, GameObject&) {},
     "Awake of victim (LumoraTest.Thrower) threw: an unknown error"},
    {"OnEnable", Throw::OnEnable, [](TestWorld&, GameObject&) {}, "OnEnable of victim (LumoraTest.Thrower) threw"},
    {"Start", Throw::Start, [](TestWorld&, GameObject&) {}, "Start of victim (LumoraTest.Thrower) threw"},
    {"Update", Throw::Update, [](TestWorld& w, GameObject&) { w.Step(); },
     "Update of victim (LumoraTest.Thrower) threw"},
    {"LateUpdate", Throw::LateUpdate, [](TestWorld& w, GameObject&) { w.Step(); },
     "LateUpdate of victim (LumoraTest.Thrower) threw"},
    {"OnDisable", Throw::OnDisable, [](TestWorld&, GameObject& v) { v.SetActive(false); },
     "OnDisable of victim (LumoraTest.Thrower) threw"},
    {"OnDestroy", Throw::OnDestroy, [](TestWorld&, GameObject& v) { engine::Object::Destroy(&v); },
     "OnDestroy of victim (LumoraTest.Thrower) threw"},
    {"Routine", Throw::Nothing,
     [](TestWorld&, GameObject& v) {
         auto* t = v.GetComponent<Thrower>();
         t->StartCoroutine(t->Failing());
     },
     "A routine of victim (LumoraTest.Thrower) threw"},
    {"UIEventListener", Throw::Nothing,
     [](TestWorld&, GameObject& v) {
         engine::UIEvent<> onClick;
         onClick.AddPersistentListener(v.GetComponent<Thrower>(), "Bound");
         // Runs the listener right here, outside any frame, so Invoke itself has to contain the
         // exception.
         onClick.Invoke();
     },
     "A UI event listener \"Bound\" of victim (LumoraTest.Thrower) threw"},
};

// The test framework needs these names to be unique and made of letters, digits or underscores,
// which also binds the name field of each case.
INSTANTIATE_TEST_SUITE_P(Lifecycle, CallbackFailure, ::testing::ValuesIn(kLifecycleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Callbacks that belong to no component: still contained, the frame goes on.
const FailureCase kLooseCases[] = {
    {"TimerCallback", Throw::Nothing,
     [](TestWorld&, GameObject&) {
         (void)engine::Observable<long long>::Timer(0.01).Subscribe([](long long) { throw NotAnException{}; });
     },
     "threw"},
    {"DelayedCall", Throw::Nothing,
     [](TestWorld&, GameObject&) { engine::DOVirtual::DelayedCall(0.01f, [] { throw NotAnException{}; }); },
     "threw"},
    {"MainThreadWork", Throw::Nothing,
     [](TestWorld& w, GameObject&) { engine::MainThreadQueue::Of(w.runtime()).Post([] { throw NotAnException{}; }); },
     "Main-thread work failed"},
    {"FrameHook", Throw::Nothing,
     [](TestWorld& w, GameObject&) {
         // The hook stays registered and runs in every Update phase. The exchange yields true the
         // first time and false afterwards, so only the first of the three frames throws and the
         // log count stays 1.
         w.runtime().AddHook(engine::FramePhase::Update, [once = true]() mutable {
             if (!std::exchange(once, false)) return;
             throw NotAnException{};
         });
     },
     "A frame hook threw"},
};

INSTANTIATE_TEST_SUITE_P(Loose, CallbackFailure, ::testing::ValuesIn(kLooseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CallbackFailure, AThrowingEventHandlerLeavesTheOthersRunning) {
    TestWorld world;
    engine::Event<int> changed;
    int seen = 0;
    // The throwing handler is added first on purpose: if its exception ended Invoke, the second
    // would never run and seen would stay 0 instead of 2.
    changed.Add([](int) { throw NotAnException{}; });
    changed.Add([&seen](int v) { seen += v; });
    changed.Invoke(2);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(world.log().Count(LogLevel::Exception, "An event handler threw"), 1);
}

// Activation wakes and enables every component of the object, in order, even when one of them
// throws; the log names the one that threw.
struct ActivationCase {
    const char* name;
    Throw from;
    std::function<void(GameObject&)> activate;  // the object starts inactive, with three throwers
};

class ActivationFailure : public ::testing::TestWithParam<ActivationCase> {};

// The thrower sits between two harmless components, so the test catches both a disturbed earlier
// neighbour and a skipped later one.
TEST_P(ActivationFailure, EveryComponentStillWakesAndTheLogNamesTheThrower) {
    const auto& c = GetParam();
    TestWorld world;
    auto* go = GameObject::Create("holder");
    // Must precede the AddThrower calls, so that no component wakes until activate runs.
    go->SetActive(false);
    auto* first = AddThrower(go, Throw::Nothing);
    auto* middle = AddThrower(go, c.from);
    auto* last = AddThrower(go, Throw::Nothing);

    c.activate(*go);
    world.StepFrames(2);

    // Two frames: Start comes once, then Update and LateUpdate once per frame. The middle
    // component has the same list, because a throw in Awake must not cost it its OnEnable, nor a
    // throw in OnEnable its Start.
    const std::vector<std::string> lifecycle = {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "Update",
                                                "LateUpdate"};
    EXPECT_EQ(first->calls, lifecycle);
    EXPECT_EQ(middle->calls, lifecycle);
    EXPECT_EQ(last->calls, lifecycle);
    EXPECT_TRUE(go->activeInHierarchy());
    int thrown = 0;
    for (const auto& e : world.log().Entries())
        if (e.level == LogLevel::Exception) {
            ++thrown;
            // All three components share one object and one type, so the message text can't tell
            // them apart; the instance id of the component can.
            EXPECT_EQ(e.contextId, middle->GetInstanceID()) << e.message;
        }
    EXPECT_EQ(thrown, 1);
}

const ActivationCase kActivationCases[] = {
    {"AwakeOnSetActive", Throw::Awake, [](GameObject& go) { go.SetActive(true); }},
    {"OnEnableOnSetActive", Throw::OnEnable, [](GameObject& go) { go.SetActive(true); }},
    {"AwakeUnderAnActivatedParent", Throw::Awake,
     [](GameObject& go) {
         auto* parent = GameObject::Create("parent");
         parent->SetActive(false);
         go.transform()->SetParent(parent->transform());
         // The parent is still inactive, so this only sets the object's own flag; the components
         // wake when the parent is activated on the next line.
         go.SetActive(true);
         parent->SetActive(true);
     }},
};

INSTANTIATE_TEST_SUITE_P(Activation, ActivationFailure, ::testing::ValuesIn(kActivationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// No frame is run, so Start and Update never appear. AddThrower gives Awake and the throwing
// OnEnable, disabling gives OnDisable, enabling gives OnEnable again, and deactivating the object
// gives the last OnDisable. The first OnDisable comes only if the component counts as enabled
// despite its throw.
TEST(ActivationFailure, ThrowingOnEnableStillPairsWithOnDisable) {
    TestWorld world;
    auto* go = GameObject::Create("holder");
    auto* t = AddThrower(go, Throw::OnEnable);
    t->SetEnabled(false);
    t->SetEnabled(true);
    EXPECT_EQ(t->State(), engine::ComponentState::Enabled);
    go->SetActive(false);
    EXPECT_EQ(t->State(), engine::ComponentState::Awake);
    EXPECT_EQ(t->calls, (std::vector<std::string>{"Awake", "OnEnable", "OnDisable", "OnEnable", "OnDisable"}));
}

// A frame started while another is running is refused; the refused call does not end the
// running frame.
TEST(FrameFlag, ANestedStepIsRefusedAndTheOuterFrameStillEnds) {
    TestWorld world;
    Bystander bystander;
    // Tries a nested step in each of the two frames, hence two errors. The bystander's two
    // updates, not four, show that the refused steps ran nothing.
    world.runtime().AddHook(engine::FramePhase::Update, [&world] { world.runtime().Step(0.01); });
    world.StepFrames(2);
    EXPECT_EQ(world.log().Count(LogLevel::Error, "A frame cannot start inside another frame"), 2);
    EXPECT_FALSE(world.runtime().InFrame());
    EXPECT_EQ(bystander.updates(), 2);
}

}  // namespace
