/*
 * Exercises the disposal handle: copies share one state, an action runs once, and AddTo ties a
 * subscription to the life of a component or a group. The component cases build a scene, let a
 * half-second interval tick, end the component in one of several ways and count the ticks that
 * follow. TestWorld supplies the clock that drives the ticks and the log that the error checks
 * read.
 */
#include "engine/rx/Disposable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Observable.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

TEST(Disposable, CreateRunsItsActionOnceAndAnEmptyHandleDoesNothing) {
    int runs = 0;
    Disposable d = Disposable::Create([&runs] { ++runs; });
    Disposable copy = d;
    EXPECT_FALSE(d.IsDisposed());
    d.Dispose();
    copy.Dispose();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(copy.IsDisposed());

    Disposable empty;
    empty.Dispose();
    EXPECT_TRUE(empty.IsDisposed());
}

TEST(Disposable, ActionMayDisposeItsOwnHandleAndAThrowIsLogged) {
    testing::TestWorld world;
    Disposable d;
    int runs = 0;
    // The lambda reaches d by reference, so the nested Dispose hits the handle whose action is
    // already running. The action must count as spent before it starts, or this call would run it
    // again.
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
    std::function<void(Component&)> end;
    friend void PrintTo(const AddToCase& c, std::ostream* os) { *os << c.name; }
};

class DisposableAddTo : public ::testing::TestWithParam<AddToCase> {
protected:
    // Two 0.25 s frames make one 0.5 s period exactly, so each tick falls on a known frame.
    testing::TestWorld world{0.25};
};

TEST_P(DisposableAddTo, DisposesWhenTheComponentIsDestroyed) {
    Component* hud = nullptr;
    // LoadFirstScene below runs this builder, which is when hud gets its value.
    SceneManager::RegisterBuilder("Level", [&hud](Scene) {
        hud = GameObject::Create("Hud")->AddComponent<Component>();
        return true;
    });
    SceneManager::RegisterBuilder("Menu", [](Scene) { return true; });
    SceneManager::LoadFirstScene();
    ASSERT_NE(hud, nullptr);

    int ticks = 0;
    Disposable poll = Observable<long long>::Interval(0.5).Subscribe([&ticks](long long) { ++ticks; }).AddTo(hud);
    // Ticks come at 0.5 and 1.0 s; the third is due at 1.5 s, the very frame in which the
    // component is ended.
    world.RunFor(1.25);
    ASSERT_EQ(ticks, 2);

    GetParam().end(*hud);
    world.Step();  // to 1.5 s: the component lives to the end of this frame, so it still ticks
    EXPECT_EQ(ticks, 3);
    world.RunFor(2.0);

    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(poll.IsDisposed());
}

INSTANTIATE_TEST_SUITE_P(
    Endings, DisposableAddTo,
    ::testing::Values(AddToCase{"DestroyComponent", [](Component& c) { Object::Destroy(&c); }},
                      AddToCase{"DestroyGameObject", [](Component& c) { Object::Destroy(c.gameObject()); }},
                      AddToCase{"UnloadScene", [](Component&) { SceneManager::LoadScene("Menu"); }}),
    [](const auto& info) { return std::string(info.param.name); });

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
    // The returned handle is dropped without ending the interval; from here on the group is what
    // stops it.
    Observable<long long>::Interval(0.1).Subscribe([&ticks](long long) { ++ticks; }).AddTo(group);
    world.RunFor(0.5);
    group.Dispose();
    int before = ticks;
    world.RunFor(0.5);
    // Without this check, a poll that never ticked would satisfy the equality below.
    EXPECT_GT(before, 0);
    EXPECT_EQ(ticks, before);
}

}  // namespace
}  // namespace engine
