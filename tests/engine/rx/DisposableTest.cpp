/*
 * Exercises the handle that ends a timer, a stream subscription or a plain cleanup action, both
 * alone and after AddTo ties it to a component or a group. The tests step a TestWorld to move
 * timers and streams, so the expected tick counts follow from the frame length and the time run.
 * Ties are checked from both ends: a component's end has to dispose the subscription, and a
 * subscription's end has to take its callback off the component, which DestroyCallbackCount()
 * shows.
 */
#include "engine/rx/Disposable.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Scheduler.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

// Copies share one state: disposing the copy after the original adds no second run, and the copy
// reports itself disposed as well.
TEST(Disposable, CreateRunsItsActionOnceAndAnEmptyHandleDoesNothing) {
    int runs = 0;
    Disposable d = Disposable::Create([&runs] { ++runs; });
    Disposable copy = d;
    EXPECT_FALSE(d.IsDisposed());
    d.Dispose();
    copy.Dispose();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(copy.IsDisposed());

    // A default-made handle holds no action, yet it counts as disposed.
    Disposable empty;
    empty.Dispose();
    EXPECT_TRUE(empty.IsDisposed());
}

TEST(Disposable, ActionMayDisposeItsOwnHandleAndAThrowIsLogged) {
    testing::TestWorld world;
    // Declared before the action is made because the lambda captures it by reference and disposes
    // it from inside its own run. The nested call has to find the handle already spent, or runs
    // would pass 1.
    Disposable d;
    int runs = 0;
    d = Disposable::Create([&] {
        ++runs;
        d.Dispose();
        throw std::runtime_error("cleanup failed");
    });
    EXPECT_NO_THROW(d.Dispose());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(world.log().Count(LogLevel::Exception, "cleanup failed"), 1);
}

// A half-second poll tied to a component; how the component goes differs by case.
struct AddToCase {
    const char* name;
    // Starts the ending only; the component is still there until the frame finishes.
    std::function<void(Component&)> end;
    friend void PrintTo(const AddToCase& c, std::ostream* os) { *os << c.name; }
};

class DisposableAddTo : public ::testing::TestWithParam<AddToCase> {
protected:
    // Quarter-second frames put every half-second tick exactly on a frame, with no rounding.
    testing::TestWorld world{0.25};
};

TEST_P(DisposableAddTo, DisposesWhenTheComponentIsDestroyed) {
    Component* hud = nullptr;
    // The builder hands the component out through hud, which is why the test asserts it is set
    // once the first scene has loaded. Menu is an empty scene for the UnloadScene case to move to.
    SceneManager::RegisterBuilder("Level", [&hud](Scene) {
        hud = GameObject::Create("Hud")->AddComponent<Component>();
        return true;
    });
    SceneManager::RegisterBuilder("Menu", [](Scene) { return true; });
    SceneManager::LoadFirstScene();
    ASSERT_NE(hud, nullptr);

    int ticks = 0;
    Disposable poll = Observable<long long>::Interval(0.5).Subscribe([&ticks](long long) { ++ticks; }).AddTo(hud);
    // Five frames, with ticks at 0.5 s and 1.0 s.
    world.RunFor(1.25);
    ASSERT_EQ(ticks, 2);

    GetParam().end(*hud);
    world.Step();  // to 1.5 s: the component lives to the end of this frame, so it still ticks
    EXPECT_EQ(ticks, 3);
    // A poll still alive would tick four more times here, at 2.0, 2.5, 3.0 and 3.5 s.
    world.RunFor(2.0);

    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(poll.IsDisposed());
}

// The last argument names each case after its ending; gtest accepts only letters, digits and
// underscores there, so the names have no spaces.
INSTANTIATE_TEST_SUITE_P(
    Endings, DisposableAddTo,
    ::testing::Values(AddToCase{"DestroyComponent", [](Component& c) { Object::Destroy(&c); }},
                      AddToCase{"DestroyGameObject", [](Component& c) { Object::Destroy(c.gameObject()); }},
                      AddToCase{"UnloadScene", [](Component&) { SceneManager::LoadScene("Menu"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A subscription tied to a component that lives on (a persistent manager) comes to its end
// before the component does: on its own, or by hand.
struct TieEndCase {
    const char* name;
    // Starts the subscription, tied to `owner`.
    std::function<Disposable(Component& owner)> start;
    // True when the test has to call Dispose() itself; false when the subscription ends within the
    // 1 s that the test runs on.
    bool disposedByHand;
    friend void PrintTo(const TieEndCase& c, std::ostream* os) { *os << c.name; }
};

class DisposableTieEnd : public ::testing::TestWithParam<TieEndCase> {
protected:
    testing::TestWorld world{0.1};
};

TEST_P(DisposableTieEnd, TheTieGoesWhenTheSubscriptionEnds) {
    Component* keeper = GameObject::Create("Keeper")->AddComponent<Component>();
    Object::DontDestroyOnLoad(keeper);
    Disposable d = GetParam().start(*keeper);
    // The single callback is the tie that AddTo made; keeper has no other.
    ASSERT_EQ(keeper->DestroyCallbackCount(), 1u);
    // One 0.1 s frame, shorter than the earliest ending among the cases (0.2 s), so no
    // subscription has ended yet.
    world.Step();
    EXPECT_EQ(keeper->DestroyCallbackCount(), 1u) << "still running";
    if (GetParam().disposedByHand) d.Dispose();
    else world.RunFor(1.0);
    EXPECT_TRUE(d.IsDisposed());
    // Checked while keeper is still alive, so the callback can only have gone because the
    // subscription ended.
    EXPECT_EQ(keeper->DestroyCallbackCount(), 0u);
    Object::DestroyImmediate(keeper->gameObject());
}

INSTANTIATE_TEST_SUITE_P(
    Endings, DisposableTieEnd,
    ::testing::Values(
        TieEndCase{"TimerFired",
                   [](Component& c) { return Scheduler::MainThread().Schedule(0.5, [] {}).AddTo(c); }, false},
        TieEndCase{"TimerDisposed",
                   [](Component& c) { return Scheduler::MainThread().Schedule(10, [] {}).AddTo(c); }, true},
        TieEndCase{"UnscaledTimerFired",
                   [](Component& c) { return Scheduler::MainThreadIgnoreTimeScale().Schedule(0.5, [] {}).AddTo(c); },
                   false},
        TieEndCase{"StreamCompleted",
                   [](Component& c) { return Observable<long long>::Timer(0.3).Subscribe([](long long) {}).AddTo(c); },
                   false},
        TieEndCase{"StreamTakenFirst",
                   [](Component& c) {
                       // First() completes the stream on its first tick at 0.2 s, although the
                       // interval itself would go on.
                       return Observable<long long>::Interval(0.2).First().Subscribe([](long long) {}).AddTo(c);
                   },
                   false},
        TieEndCase{"IntervalDisposed",
                   [](Component& c) { return Observable<long long>::Interval(0.2).Subscribe([](long long) {}).AddTo(c); },
                   true},
        TieEndCase{"ActionDisposed", [](Component& c) { return Disposable::Create([] {}).AddTo(c); }, true},
        TieEndCase{"GroupDisposed",
                   [](Component& c) { return Disposable(std::make_shared<CompositeDisposable>()).AddTo(c); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The game ties every short timer to a manager that lives for the whole run: the ties of the
// timers that have fired must not pile up, while the one still running stays tied.
TEST(Disposable, ManyFinishedTimersLeaveNothingTiedToAComponentThatLivesOn) {
    testing::TestWorld world{0.1};
    Component* keeper = GameObject::Create("Keeper")->AddComponent<Component>();
    Object::DontDestroyOnLoad(keeper);
    int polls = 0;
    Disposable poll = Observable<long long>::Interval(0.5).Subscribe([&polls](long long) { ++polls; }).AddTo(keeper);
    int fired = 0;
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 500; ++i) Scheduler::MainThread().Schedule(0.1, [&fired] { ++fired; }).AddTo(keeper);
        // Two frames let all 500 timers of this round fire before the count is read, so the one
        // callback left is the poll's. Over 20 rounds that makes 10000 firings.
        world.RunFor(0.2);
        ASSERT_EQ(keeper->DestroyCallbackCount(), 1u) << "round " << round;
    }
    EXPECT_EQ(fired, 10000);
    EXPECT_GT(polls, 0);
    Object::DestroyImmediate(keeper->gameObject());
    EXPECT_TRUE(poll.IsDisposed()) << "the running one still went with its component";
}

// With no component to follow, the subscription would have no end, so AddTo disposes it and logs
// an error. The 1 s run passes ten due times, and none may tick.
TEST(Disposable, AddToWithoutAComponentDisposesAtOnceWithAnError) {
    testing::TestWorld world;
    int ticks = 0;
    Disposable poll = Observable<long long>::Interval(0.1).Subscribe([&ticks](long long) { ++ticks; }).AddTo(nullptr);
    world.RunFor(1.0);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(poll.IsDisposed());
    EXPECT_EQ(world.log().Count(LogLevel::Error, "AddTo"), 1);
}

TEST(Disposable, AddToGroupDisposesWithTheGroup) {
    testing::TestWorld world;
    int ticks = 0;
    CompositeDisposable group;
    Observable<long long>::Interval(0.1).Subscribe([&ticks](long long) { ++ticks; }).AddTo(group);
    world.RunFor(0.5);
    group.Dispose();
    int before = ticks;
    world.RunFor(0.5);
    // Shows that the stream did tick before the group went; without it, a stream that never
    // started would pass the next check too.
    EXPECT_GT(before, 0);
    EXPECT_EQ(ticks, before);
}

}  // namespace
}  // namespace engine
