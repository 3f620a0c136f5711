/*
 * Drives coroutines and tasks one frame at a time in a TestWorld and checks when each step runs.
 * Routines are members of a component and are handed to StartCoroutine, which ties them to their
 * object; tasks are free functions that start when called. Both append to a log or an output
 * vector, and the tests compare its contents and order after a known number of frames. Guard shows
 * whether the locals of a suspended routine were released when it ended, was stopped or lost its
 * object.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "engine/time/Time.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Counts live instances, to see whether a routine's locals were destroyed.
struct Guard {
    // Shared by all tests in the process, so each routine that holds a Guard must have ended by
    // the end of its test or later counts are off.
    static inline int alive = 0;
    Guard() { ++alive; }
    // Copies count too, because the destructor also runs for them; otherwise the count could fall
    // below zero.
    Guard(const Guard&) { ++alive; }
    ~Guard() { --alive; }
};

class Runner : public MonoBehaviour {
    LUMORA_OBJECT(Runner, MonoBehaviour)
public:
    std::vector<std::string> log;

    Routine Ticks(int count) {
        // Lives in the coroutine's frame, so it survives each co_await and goes when the routine
        // finishes or its frame is destroyed.
        Guard g;
        for (int i = 0; i < count; ++i) {
            log.push_back("tick" + std::to_string(i));
            co_await NextFrame{};
        }
        log.push_back("end");
    }
    Routine GameWait(float seconds) {
        Guard g;
        co_await WaitForSeconds{seconds};
        log.push_back("game");
    }
    Routine RealWait(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        log.push_back("real");
    }
    Routine Outer() {
        log.push_back("outer-start");
        // Awaits the inner routine directly, without a StartCoroutine of its own.
        co_await Ticks(2);
        log.push_back("outer-end");
    }
    Routine DestroySelf() {
        Guard g;
        log.push_back("before");
        // The object goes while its own routine is still running on the stack, so the frame has to
        // outlast this step and be freed afterwards.
        Object::DestroyImmediate(gameObject());
        co_await NextFrame{};
        ADD_FAILURE() << "a routine whose object is gone must not resume";
    }
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
    // Writes to the caller's vector, which must outlive the routine.
    Routine EndOfFrameThenNext(std::vector<std::string>* out) {
        co_await WaitForEndOfFrame{};
        out->push_back("eof1");
        co_await WaitForEndOfFrame{};
        out->push_back("eof2");
    }
};
LUMORA_DEFINE_TYPE(Runner, "LumoraTest.Runner") {}

Runner* MakeRunner() { return GameObject::Create("runner")->AddComponent<Runner>(); }

TEST(Routine, FirstStepRunsInsideStartThenOneStepPerFrame) {
    TestWorld world;
    Runner* r = MakeRunner();
    // Ticks(2) logs tick0 within this call, tick1 in the first frame and \"end\" in the second,
    // when it also finishes.
    Coroutine c = r->StartCoroutine(r->Ticks(2));
    EXPECT_EQ(r->log, (std::vector<std::string>{"tick0"}));
    world.Step();
    EXPECT_EQ(r->log.back(), "tick1");
    EXPECT_TRUE(c.IsRunning());
    world.Step();
    EXPECT_EQ(r->log.back(), "end");
    EXPECT_FALSE(c.IsRunning());
    EXPECT_EQ(Guard::alive, 0);
}

TEST(Routine, TimeScaleZeroFreezesGameWaitsButNotRealTimeWaits) {
    TestWorld world(0.1);
    Runner* r = MakeRunner();
    r->StartCoroutine(r->GameWait(0.5f));
    r->StartCoroutine(r->RealWait(0.5f));
    Time::SetTimeScale(0);
    // Twenty frames of 0.1 s with game time standing still: the real-time wait of 0.5 s runs out,
    // the game wait has not moved at all.
    world.RunFor(2.0);
    EXPECT_EQ(r->log, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(1);
    // Game time starts counting only now: four frames make 0.4 s, still short of 0.5, and the
    // fifth completes the wait.
    world.StepFrames(4);
    EXPECT_EQ(r->log.size(), 1u);
    world.Step();
    EXPECT_EQ(r->log, (std::vector<std::string>{"real", "game"}));
}

TEST(Routine, ZeroSecondWaitStillEndsInALaterFrame) {
    TestWorld world;
    Runner* r = MakeRunner();
    r->StartCoroutine(r->GameWait(0));
    // Even a wait of zero seconds suspends, so nothing is logged inside StartCoroutine.
    EXPECT_TRUE(r->log.empty());
    world.Step();
    EXPECT_EQ(r->log, (std::vector<std::string>{"game"}));
}

struct StopCase {
    const char* name;
    void (*act)(Runner*);
    bool stops;
};

class RoutineStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(RoutineStop, LocalsGoWhenTheObjectGoesButNotWhenTheComponentIsDisabled) {
    TestWorld world;
    Runner* r = MakeRunner();
    // Turns false once the runner is destroyed, whereas the raw pointer would be left dangling.
    Ref<Runner> handle(r);
    // The wait of 100 s is far longer than the test, so only the action under test can end the
    // routine.
    Coroutine c = r->StartCoroutine(r->GameWait(100));
    ASSERT_EQ(Guard::alive, 1);
    GetParam().act(r);
    // Object::Destroy takes effect at the end of the frame, so the two destroy cases need this
    // step before the count is read.
    world.Step();
    EXPECT_EQ(c.IsRunning(), !GetParam().stops);
    EXPECT_EQ(Guard::alive, GetParam().stops ? 0 : 1);
    // Ends the routine that survives a disabled component, so no Guard is left over for the next
    // test. If the object was destroyed, the handle is false and there is nothing to stop.
    if (handle) handle->StopAllCoroutines();
    EXPECT_EQ(Guard::alive, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, RoutineStop,
                         ::testing::Values(StopCase{"Deactivated", [](Runner* r) { r->gameObject()->SetActive(false); }, true},
                                           StopCase{"ObjectDestroyed", [](Runner* r) { Object::Destroy(r->gameObject()); }, true},
                                           StopCase{"ComponentDestroyed", [](Runner* r) { Object::Destroy(r); }, true},
                                           StopCase{"ComponentDisabled", [](Runner* r) { r->SetEnabled(false); }, false},
                                           StopCase{"ParentDeactivated",
                                                    [](Runner* r) {
                                                        // The runner's own active flag stays on here; it
                                                        // becomes inactive only through its parent.
                                                        auto* p = GameObject::Create("p");
                                                        r->transform()->SetParent(p->transform());
                                                        p->SetActive(false);
                                                    },
                                                    true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Routine, RoutineThatDestroysItsOwnObjectIsSafe) {
    TestWorld world;
    Runner* r = MakeRunner();
    r->StartCoroutine(r->DestroySelf());
    EXPECT_EQ(Guard::alive, 0) << "its frame went once the step returned";
    // Two more frames give a wrongly kept routine the chance to resume and hit its ADD_FAILURE.
    world.StepFrames(2);
}

TEST(Routine, StartingOnInactiveObjectLogsAndDoesNothing) {
    TestWorld world;
    Runner* r = MakeRunner();
    r->gameObject()->SetActive(false);
    // Ticks(3) creates the routine before StartCoroutine can refuse it. The empty log and the
    // Guard count of 0 show that its body never began.
    Coroutine c = r->StartCoroutine(r->Ticks(3));
    EXPECT_FALSE(c);
    EXPECT_TRUE(r->log.empty());
    EXPECT_EQ(Guard::alive, 0);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "inactive"));
}

TEST(Routine, AwaitingANestedRoutineWaitsForItsEnd) {
    TestWorld world;
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Outer());
    // Three frames are enough for the two waits of the inner routine. \"outer-end\" coming after
    // \"end\" shows that the outer one waited for it to finish.
    world.StepFrames(3);
    EXPECT_EQ(r->log, (std::vector<std::string>{"outer-start", "tick0", "tick1", "end", "outer-end"}));
}

TEST(Routine, ExceptionIsLoggedAndEndsTheRoutine) {
    TestWorld world;
    Runner* r = MakeRunner();
    Coroutine c = r->StartCoroutine(r->Throws());
    // The exception must not escape from Step; it goes to the log and the coroutine counts as
    // ended.
    world.Step();
    EXPECT_FALSE(c.IsRunning());
    EXPECT_TRUE(world.log().Contains(LogLevel::Exception, "boom"));
}

TEST(Routine, EndOfFrameWaitResumesThisFrameThenTheNext) {
    TestWorld world;
    Runner* r = MakeRunner();
    std::vector<std::string> out;
    r->StartCoroutine(r->EndOfFrameThenNext(&out));
    // The second wait begins while the end-of-frame waits are being served, and it must not be
    // served in the same pass.
    world.Step();
    EXPECT_EQ(out, (std::vector<std::string>{"eof1"}));
    world.Step();
    EXPECT_EQ(out, (std::vector<std::string>{"eof1", "eof2"}));
}

// Where routine and task steps fall in a frame: after Update and the timers, routines in the
// order they were started, then tasks, then tweens and LateUpdate; end-of-frame waits come
// before the frame's destructions.
class PhaseProbe : public MonoBehaviour {
    LUMORA_OBJECT(PhaseProbe, MonoBehaviour)
public:
    std::vector<std::string>* out = nullptr;
    // Keeps the probe silent until the test turns it on, so the frame in which it starts adds no
    // lines.
    bool started = false;
    void Update() override {
        if (started) out->push_back("update");
    }
    void LateUpdate() override {
        if (started) out->push_back("late");
    }
    Routine Step(std::string name) {
        co_await NextFrame{};
        out->push_back(name);
    }
    Routine AtEndOfFrame(Ref<GameObject> doomed) {
        co_await WaitForEndOfFrame{};
        // The Ref turns false when its object is destroyed, so the line tells whether destruction
        // came before or after this wait.
        out->push_back(doomed ? "end-of-frame, doomed still here" : "end-of-frame, doomed gone");
    }
};
LUMORA_DEFINE_TYPE(PhaseProbe, "LumoraTest.PhaseProbe") {}

// Runs up to its first wait when called, and the caller may drop the returned Task without
// stopping it.
Task<> TaskStep(std::vector<std::string>* out) {
    co_await NextFrame{};
    out->push_back("task");
}

TEST(Routine, StepsFallBetweenTimersAndTweensInStartOrder) {
    TestWorld world;
    std::vector<std::string> out;
    auto* p = GameObject::Create("probe")->AddComponent<PhaseProbe>();
    p->out = &out;
    world.Step();  // Start ran; the probe logs from now on
    p->started = true;
    // The two hooks log their own phase, which marks the borders between which the routine and
    // task steps must fall.
    world.runtime().AddHook(FramePhase::Timers, [&] { out.push_back("timers"); });
    world.runtime().AddHook(FramePhase::Tweens, [&] { out.push_back("tweens"); });
    auto* doomed = GameObject::Create("doomed");
    p->StartCoroutine(p->Step("routine 1"));
    // Started between the two routines on purpose: \"task\" must still come after \"routine 2\",
    // because tasks have a place of their own in the frame.
    TaskStep(&out);
    p->StartCoroutine(p->AtEndOfFrame(Ref<GameObject>(doomed)));
    p->StartCoroutine(p->Step("routine 2"));
    // Only marks the object; it goes at the end of the coming frame, after the end-of-frame wait
    // has looked at it.
    Object::Destroy(doomed);

    world.Step();
    EXPECT_EQ(out, (std::vector<std::string>{"update", "timers", "routine 1", "routine 2", "task", "tweens", "late",
                                             "end-of-frame, doomed still here"}));
}

TEST(Routine, AwaitingASceneLoad) {
    TestWorld world;
    // Both builders add nothing and report success, so the test is about the loading alone.
    SceneManager::RegisterBuilder("A", [](Scene) { return true; });
    SceneManager::RegisterBuilder("B", [](Scene) { return true; });
    SceneManager::LoadFirstScene();
    struct Loader : MonoBehaviour {
        bool done = false;
        Routine Load() {
            co_await SceneManager::LoadSceneAsync("B", LoadSceneMode::Additive);
            done = true;
        }
    };
    auto* l = GameObject::Create("l")->AddComponent<Loader>();
    l->StartCoroutine(l->Load());
    EXPECT_TRUE(world.RunUntil([&] { return l->done; }, 1.0));
    // An additive load keeps scene A, so both scenes are counted.
    EXPECT_EQ(SceneManager::sceneCount(), 2);
}

Task<int> AddLater(int a, int b) {
    co_await NextFrame{};
    co_await WaitForSeconds{0.5f};
    co_return a + b;
}

Task<> Chain(std::vector<int>* out) {
    int v = co_await AddLater(1, 2);
    out->push_back(v);
    TaskCompletionSource<int> tcs;
    std::thread worker([&tcs] { tcs.SetResult(40); });
    // The result is set and the thread joined before the await, so this covers awaiting a task
    // that was completed on another thread.
    worker.join();
    // v is 1 + 2 = 3, so this pushes 40 + 3 - 1 = 42.
    out->push_back(co_await tcs.GetTask() + v - 1);
}

Task<> Fails() {
    co_await NextFrame{};
    throw std::runtime_error("lost");
}

TEST(Task, AwaitsChainAndResumeOnTheMainThread) {
    TestWorld world(0.1);
    std::vector<int> out;
    auto t = Chain(&out);
    EXPECT_FALSE(t.IsCompleted());
    // One frame plus 0.5 s in steps of 0.1 is well inside the limit of 2 s. If it were not
    // reached, the comparison below would fail.
    world.RunUntil([&] { return t.IsCompleted(); }, 2.0);
    EXPECT_EQ(out, (std::vector<int>{3, 42}));
}

TEST(Task, FailureNobodyAwaitsIsLogged) {
    TestWorld world;
    // The returned task is dropped, so no awaiter can receive the exception and the log is the
    // only place it can show up.
    Fails();
    world.StepFrames(2);
    EXPECT_TRUE(world.log().Contains(LogLevel::Exception, "lost"));
}

TEST(Task, WorldShutdownFreesWaitingTasks) {
    // Declared outside the world's scope because the waiting task holds a pointer to it until the
    // world is destroyed.
    std::vector<int> out;
    {
        TestWorld world;
        Chain(&out);
        // Chain is still waiting inside AddLater when the world ends. Its frames are released
        // without being resumed, so neither push_back runs.
        world.Step();
    }
    EXPECT_TRUE(out.empty());
}

}  // namespace
