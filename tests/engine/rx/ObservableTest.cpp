/*
 * Pins down how observable streams behave: timers, operators, merging, errors, disposal and the
 * bridge from events. Most tests subscribe a Seen recorder, push values through a Subject or step
 * the world's clock, then compare the recorded values, errors and completions. Many also check
 * that the source has no observers left or that no timer remains, because a stream that has ended
 * must let go of what feeds it.
 */
#include "engine/rx/Observable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Event.h"
#include "engine/rx/SchedulerModule.h"
#include "engine/rx/Subject.h"
#include "engine/rx/TimeoutException.h"
#include "engine/rx/Unit.h"
#include "engine/testing/TestWorld.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using Ticks = Observable<long long>;

// What one subscriber saw, in order.
template <class T>
struct Seen {
    std::vector<T> values;
    std::vector<std::string> errors;
    int completions = 0;

    // The handlers capture this, so a Seen must stay alive and in place for as long as its source
    // can still call it.
    Disposable SubscribeTo(const Observable<T>& source) {
        return source.Subscribe([this](const T& v) { values.push_back(v); },
                                [this](std::exception_ptr e) { errors.push_back(Describe(e)); },
                                [this] { ++completions; });
    }
    // Rethrowing is how the content of an exception_ptr is read. The TimeoutException handler
    // stands before the general one so that its prefix shows which type arrived, not just which
    // text.
    static std::string Describe(const std::exception_ptr& e) {
        try {
            std::rethrow_exception(e);
        } catch (const TimeoutException& t) {
            return "timeout: " + std::string(t.what());
        } catch (const std::exception& x) {
            return x.what();
        }
    }
};

class ObservableTest : public ::testing::Test {
protected:
    // Adds up both time bases, so a timer left behind on either clock shows up.
    std::size_t LiveTimers() {
        auto& timers = world.runtime().Module<SchedulerModule>();
        return timers.TimerCount(Scheduler::TimeBase::Game) + timers.TimerCount(Scheduler::TimeBase::Unscaled);
    }
    int Exceptions(std::string_view text = {}) { return world.log().Count(LogLevel::Exception, text); }

    testing::TestWorld world;
};

// The start-up wait for a connection: sample every second, take the first online sample, and
// give up after a minute. Nobody handles the error, so the engine must log it.
Ticks FirstOnlineSample(const bool& online) {
    // The flag is held by reference and read at each tick, so it must outlive the subscription and
    // may change while it runs. Timeout comes after Where and Take, so offline ticks do not reach
    // it; placed ahead of Where, it would be restarted every second and never run out.
    return Ticks::Interval(1.0, Scheduler::MainThreadIgnoreTimeScale())
        .Where([&online](long long) { return online; })
        .Take(1)
        .Timeout(60.0);
}

TEST_F(ObservableTest, TimeoutWithNoValueLogsItsErrorExactlyAtSixtySeconds) {
    bool online = false;
    int values = 0;
    FirstOnlineSample(online).Subscribe([&values](long long) { ++values; });

    // At 60 frames a second the limit falls on frame 3600. This stops at frame 3599, and the
    // single step below lands on the limit.
    world.StepFrames(60 * 60 - 1);
    EXPECT_EQ(Exceptions(), 0);
    world.Step();
    EXPECT_EQ(Exceptions("Timed out"), 1);

    // Going online now must change nothing: the timeout has ended the stream and released both the
    // interval and its own timer.
    online = true;
    world.RunFor(5.0);
    EXPECT_EQ(values, 0);
    EXPECT_EQ(Exceptions(), 1);
    EXPECT_EQ(LiveTimers(), 0u);
}

TEST_F(ObservableTest, ValueBeforeTheTimeoutCompletesAndCancelsIt) {
    bool online = false;
    Seen<long long> seen;
    seen.SubscribeTo(FirstOnlineSample(online));

    // Ticks count from 0 and the first comes at 1 s, so the tick at 30 s carries 29. Those before
    // it were dropped by Where because the flag was still false.
    world.RunFor(29.5);
    online = true;
    world.RunFor(0.5);
    EXPECT_THAT(seen.values, ElementsAre(29));  // the 30th tick, at 30 s
    EXPECT_EQ(seen.completions, 1);

    // Runs on to 90 s, well past the 60 s at which a timeout left running would have fired.
    world.RunFor(60.0);
    EXPECT_THAT(seen.errors, IsEmpty());
    EXPECT_EQ(Exceptions(), 0);
    EXPECT_EQ(LiveTimers(), 0u);
}

TEST_F(ObservableTest, TimeoutRestartsWithEachValue) {
    Subject<int> samples;
    Seen<int> seen;
    seen.SubscribeTo(samples.AsObservable().Timeout(1.0));

    world.RunFor(0.75);
    samples.OnNext(1);
    world.RunFor(0.75);  // 1.5 s after subscribing, 0.75 s after the value
    EXPECT_THAT(seen.errors, IsEmpty());
    // This reaches 2.0 s. The value at 0.75 s moved the deadline to 1.75 s, so the limit has now
    // passed.
    world.RunFor(0.5);
    EXPECT_THAT(seen.errors, ElementsAre(HasSubstr("timeout")));
    EXPECT_FALSE(samples.HasObservers());
}

TEST_F(ObservableTest, EachSubscriberRunsItsOwnTimer) {
    // Interval only describes the timer, and each Subscribe starts one of its own. The second
    // subscriber joins at 0.5 s, so its first tick comes at 1.5 s and not together with the first
    // subscriber's at 1.0 s.
    Ticks poll = Ticks::Interval(1.0);
    Seen<long long> first, second;
    first.SubscribeTo(poll);
    world.RunFor(0.5);
    second.SubscribeTo(poll);

    world.RunFor(0.5);
    EXPECT_THAT(first.values, ElementsAre(0));
    EXPECT_THAT(second.values, IsEmpty());
    world.RunFor(0.5);
    EXPECT_THAT(second.values, ElementsAre(0));
}

TEST_F(ObservableTest, OneShotTimerTicksOnceThenCompletes) {
    Seen<long long> seen;
    seen.SubscribeTo(Ticks::Timer(2.0));
    // The checks at 1.9 and 2.1 s stand several frames to either side of the due time, so rounding
    // in the summed frame times cannot decide the result.
    world.RunFor(1.9);
    EXPECT_THAT(seen.values, IsEmpty());
    world.RunFor(0.2);
    EXPECT_THAT(seen.values, ElementsAre(0));
    EXPECT_EQ(seen.completions, 1);
    EXPECT_EQ(LiveTimers(), 0u);
}

TEST_F(ObservableTest, DistinctUntilChangedDropsRepeatsOfThePreviousValue) {
    Subject<bool> connectivity;
    Seen<bool> seen;
    seen.SubscribeTo(connectivity.AsObservable().DistinctUntilChanged());
    // The first value has no predecessor and passes. After it, a value passes only if it differs
    // from the one before, which leaves four of the seven.
    for (bool v : {false, false, true, true, true, false, true}) connectivity.OnNext(v);
    EXPECT_THAT(seen.values, ElementsAre(false, true, false, true));
}

TEST_F(ObservableTest, MergeDeliversInArrivalOrderAndCompletesAfterEverySource) {
    Subject<int> a, b;
    Seen<int> seen;
    seen.SubscribeTo(Observable<int>::Merge({a, b}));

    a.OnNext(1);
    b.OnNext(2);
    a.OnNext(3);
    // One finished source does not end the merge: b is still open, so 4 is delivered and
    // completion waits for b.
    a.OnCompleted();
    EXPECT_EQ(seen.completions, 0);
    b.OnNext(4);
    b.OnCompleted();

    EXPECT_THAT(seen.values, ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(seen.completions, 1);
}

TEST_F(ObservableTest, MergeOfTimersFollowsTheirDueTimes) {
    Seen<int> seen;
    // Every one-shot timer yields 0, so Select replaces it with a tag that tells which timer
    // fired. The sources are listed as 1, 2, 3 but fall due as 2, 3, 1.
    auto tagged = [](double due, int tag) { return Ticks::Timer(due).Select([tag](long long) { return tag; }); };
    seen.SubscribeTo(Observable<int>::Merge({tagged(1.5, 1), tagged(0.5, 2), tagged(1.0, 3)}));
    world.RunFor(2.0);
    EXPECT_THAT(seen.values, ElementsAre(2, 3, 1));
    EXPECT_EQ(seen.completions, 1);
}

TEST_F(ObservableTest, MergeEndsAtTheFirstErrorAndLetsGoOfTheOtherSources) {
    Subject<int> a, b;
    Seen<int> seen;
    seen.SubscribeTo(Observable<int>::Merge({a, b}));
    // The error from b ends the merged stream and drops its subscription to a, so the value sent
    // next reaches nobody.
    b.OnError(std::make_exception_ptr(std::runtime_error("lost")));
    a.OnNext(1);
    EXPECT_THAT(seen.values, IsEmpty());
    EXPECT_THAT(seen.errors, ElementsAre("lost"));
    EXPECT_FALSE(a.HasObservers());
}

TEST_F(ObservableTest, FirstTakesOneValueAndErrorsOnAnEmptySource) {
    Subject<int> source;
    Seen<int> taken, empty;
    taken.SubscribeTo(source.AsObservable().First());
    source.OnNext(7);
    source.OnNext(8);
    EXPECT_THAT(taken.values, ElementsAre(7));
    EXPECT_EQ(taken.completions, 1);
    EXPECT_FALSE(source.HasObservers());

    // Empty completes without a value, and First turns that into an error instead of passing the
    // completion on.
    empty.SubscribeTo(Observable<int>::Empty().First());
    EXPECT_THAT(empty.values, IsEmpty());
    EXPECT_EQ(empty.completions, 0);
    EXPECT_THAT(empty.errors, ElementsAre(HasSubstr("without a value")));
}

// A count for Take and what its subscriber should see when 1, 2 and 3 are sent. A count of two
// gives 1 and 2 and then completes, zero completes with no value, and a negative count gives one
// error and no completion.
struct TakeCase {
    const char* name;
    int count;
    std::vector<int> expected;
    int completions;
    std::size_t errors;
    friend void PrintTo(const TakeCase& c, std::ostream* os) { *os << c.name; }
};

// ObservableTest is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ObservableTake : public ObservableTest, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(ObservableTake, TakesTheFirstValuesThenCompletes) {
    const auto& c = GetParam();
    Subject<int> source;
    Seen<int> seen;
    seen.SubscribeTo(source.AsObservable().Take(c.count));
    for (int v : {1, 2, 3}) source.OnNext(v);
    EXPECT_EQ(seen.values, c.expected);
    EXPECT_EQ(seen.completions, c.completions);
    EXPECT_EQ(seen.errors.size(), c.errors);
    EXPECT_FALSE(source.HasObservers());
}

INSTANTIATE_TEST_SUITE_P(Counts, ObservableTake,
                         ::testing::Values(TakeCase{"Two", 2, {1, 2}, 1, 0}, TakeCase{"Zero", 0, {}, 1, 0},
                                           TakeCase{"Negative", -1, {}, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObservableTest, ThrowingOperatorFunctionEndsTheStreamWithItsError) {
    Subject<int> source;
    Seen<int> selected, filtered;
    selected.SubscribeTo(source.AsObservable().Select([](int v) -> int {
        // The throw does not travel back through OnNext to the loop below. It becomes the error of
        // this stream, which then leaves the source, so 3 is not seen.
        if (v == 2) throw std::runtime_error("bad select");
        return v * 10;
    }));
    filtered.SubscribeTo(source.AsObservable().Where([](int v) {
        if (v == 2) throw std::runtime_error("bad where");
        return true;
    }));
    for (int v : {1, 2, 3}) source.OnNext(v);

    EXPECT_THAT(selected.values, ElementsAre(10));
    EXPECT_THAT(selected.errors, ElementsAre("bad select"));
    EXPECT_THAT(filtered.values, ElementsAre(1));
    EXPECT_THAT(filtered.errors, ElementsAre("bad where"));
    EXPECT_FALSE(source.HasObservers());
}

TEST_F(ObservableTest, ErrorWithoutAHandlerIsLoggedAndNeverThrown) {
    Subject<int> source;
    int values = 0;
    source.Subscribe([&values](const int&) { ++values; });
    EXPECT_NO_THROW(source.OnError(std::make_exception_ptr(std::runtime_error("connection lost"))));
    EXPECT_EQ(Exceptions("connection lost"), 1);

    // Subscribing to a stream that was never set is an error of the same kind.
    Observable<int>().Subscribe([&values](const int&) { ++values; });
    EXPECT_EQ(Exceptions("never set"), 1);
    EXPECT_EQ(values, 0);
}

TEST_F(ObservableTest, ThrowingOnNextHandlerIsLoggedAndEndsItsSubscription) {
    int ticks = 0;
    // Ticks fall due at 0.5, 1.0, 1.5 and 2.0 s, so the count would reach 4 if the subscription
    // survived its first throw.
    Ticks::Interval(0.5).Subscribe([&ticks](long long) {
        ++ticks;
        throw std::runtime_error("handler broke");
    });
    EXPECT_NO_THROW(world.RunFor(2.0));
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(Exceptions("handler broke"), 1);
    EXPECT_EQ(LiveTimers(), 0u);
}

TEST_F(ObservableTest, SubscriptionDisposedInsideItsOwnCallbackStopsAtOnce) {
    std::vector<long long> ticks;
    int completions = 0;
    Disposable subscription;
    // The callback reaches its own handle through a variable declared beforehand. This works
    // because the first tick comes at 0.25 s, after the assignment is done.
    subscription = Ticks::Interval(0.25).Subscribe(
        [&](long long t) {
            ticks.push_back(t);
            subscription.Dispose();
            subscription.Dispose();
        },
        [&completions] { ++completions; });
    world.RunFor(2.0);
    EXPECT_THAT(ticks, ElementsAre(0));
    // Disposal is not completion: the subscriber asked to stop, so it is not told that the stream
    // ended.
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(subscription.IsDisposed());
    EXPECT_EQ(LiveTimers(), 0u);
}

TEST_F(ObservableTest, DisposedSubscriberHearsNothingMoreFromAProducerThatKeepsGoing) {
    // A producer that ignores disposal and keeps calling its observer.
    Observer<int> producer;
    // Keeps a copy of the observer and returns an empty handle, so disposal has no way to stop the
    // producer. The later calls must be dropped on the subscriber's side of the stream.
    auto stubborn = Observable<int>::Create([&producer](const Observer<int>& o) {
        producer = o;
        return Disposable();
    });
    Seen<int> seen;
    Disposable subscription = seen.SubscribeTo(stubborn.Where([](int) { return true; }));

    producer.OnNext(1);
    subscription.Dispose();
    producer.OnNext(2);
    producer.OnCompleted();

    EXPECT_THAT(seen.values, ElementsAre(1));
    EXPECT_EQ(seen.completions, 0);
}

TEST_F(ObservableTest, FromEventPassesRaisesWhileSubscribed) {
    Event<int> scored;
    Event<std::string, int> named;
    Event<> tapped;
    Seen<int> scores;
    Seen<std::tuple<std::string, int>> names;
    Seen<Unit> taps;
    Disposable scoresSub = scores.SubscribeTo(Observable<int>::FromEvent(scored));
    // A stream carries one value at a time, so an event with two arguments arrives as a tuple and
    // one with none as a Unit.
    names.SubscribeTo(Observable<std::tuple<std::string, int>>::FromEvent(named));
    taps.SubscribeTo(Observable<Unit>::FromEvent(tapped));

    scored.Invoke(5);
    named.Invoke("star", 2);
    tapped.Invoke();
    scoresSub.Dispose();
    scored.Invoke(6);

    EXPECT_THAT(scores.values, ElementsAre(5));
    // Disposal took the handler off the event itself, so raising 6 found no listener at all.
    EXPECT_EQ(scored.Count(), 0u);
    EXPECT_THAT(names.values, ElementsAre(std::make_tuple(std::string("star"), 2)));
    EXPECT_EQ(taps.values.size(), 1u);
}

TEST_F(ObservableTest, FromEventSubscriptionOutlivingItsEventDisposesHarmlessly) {
    auto event = std::make_unique<Event<int>>();
    Seen<int> seen;
    Disposable subscription = seen.SubscribeTo(Observable<int>::FromEvent(*event));
    event->Invoke(1);
    // The event goes first while the subscription is still held, so the Dispose below must cope
    // without the event it was attached to.
    event.reset();
    subscription.Dispose();
    EXPECT_THAT(seen.values, ElementsAre(1));
}

}  // namespace
}  // namespace engine
