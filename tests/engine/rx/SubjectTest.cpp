/*
 * Checks what a subject delivers when subscribers join, leave or end the stream in the middle of a
 * delivery, and what they get once it has ended. Listen adds named recorders that write to one
 * shared list, so a single comparison covers both what arrived and in which order.
 */
#include "engine/rx/Subject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Every call a subject's subscribers received, as "name:value" in arrival order.
class SubjectTest : public ::testing::Test {
protected:
    // The call is recorded before extra runs, so whatever extra sets off appears later in the
    // list. Dropping the returned handle does not unsubscribe.
    Disposable Listen(const std::string& name, std::function<void(int)> extra = {}) {
        return numbers.Subscribe(
            [this, name, extra](const int& v) {
                calls.push_back(name + ":" + std::to_string(v));
                if (extra) extra(v);
            },
            [this, name](std::exception_ptr) { calls.push_back(name + ":error"); },
            [this, name] { calls.push_back(name + ":done"); });
    }

    testing::TestWorld world;
    Subject<int> numbers;
    std::vector<std::string> calls;
};

TEST_F(SubjectTest, ChangesMadeDuringOnNextTakeEffectFromTheNextValue) {
    Disposable b, c;
    Listen("a", [&](int v) {
        if (v != 1) return;
        b.Dispose();    // later in the list: not called again, not even for this value
        Listen("d");    // added during the value: hears the next one
    });
    // The callbacks refer to b and c, which are still empty handles until these two assignments.
    // Both must be done before the first OnNext.
    b = Listen("b");
    c = Listen("c", [&](int v) {
        if (v == 1) c.Dispose();  // its own removal, after it has heard the value
    });

    numbers.OnNext(1);
    numbers.OnNext(2);

    EXPECT_THAT(calls, ElementsAre("a:1", "c:1", "a:2", "d:2"));
    EXPECT_TRUE(b.IsDisposed());
    EXPECT_TRUE(c.IsDisposed());
}

TEST_F(SubjectTest, CompletionReachesEveryoneAndLaterSubscribersAtOnce) {
    Listen("a");
    numbers.OnNext(1);
    numbers.OnCompleted();
    // The first ending is final: this value and the error after it are ignored, and a late
    // subscriber hears the completion.
    numbers.OnNext(2);
    numbers.OnError(std::make_exception_ptr(std::runtime_error("too late")));
    Listen("late");

    EXPECT_THAT(calls, ElementsAre("a:1", "a:done", "late:done"));
    EXPECT_FALSE(numbers.HasObservers());
}

TEST_F(SubjectTest, ErrorReachesEveryoneAndLaterSubscribersAtOnce) {
    Listen("a");
    Listen("b");
    numbers.OnError(std::make_exception_ptr(std::runtime_error("lost")));
    Listen("late");
    EXPECT_THAT(calls, ElementsAre("a:error", "b:error", "late:error"));
}

TEST_F(SubjectTest, CompletingWhileDeliveringAValueStopsTheDelivery) {
    // The completion starts while b is still waiting for the value 1, so b gets "done" and never
    // the value.
    Listen("a", [this](int) { numbers.OnCompleted(); });
    Listen("b");
    numbers.OnNext(1);
    EXPECT_THAT(calls, ElementsAre("a:1", "a:done", "b:done"));
}

TEST_F(SubjectTest, SubscriptionKeptAfterTheSubjectHasGoneDisposesHarmlessly) {
    Disposable kept;
    {
        // The inner scope destroys the subject while kept still refers to a subscription on it.
        Subject<int> shortLived;
        kept = shortLived.Subscribe([](const int&) {});
    }
    kept.Dispose();
    EXPECT_TRUE(kept.IsDisposed());
}

}  // namespace
}  // namespace engine
