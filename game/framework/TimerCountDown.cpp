/*
 * Runs a countdown on a main-thread interval that ignores the time scale. Start notes the begin
 * time and puts the tick's subscription into a shared group; Stop, Dispose and the destructor end
 * the ticks by disposing that group. Each tick either reports a step or, once time has run out,
 * marks the status, calls the finish and disposes the group itself.
 */
#include "game/framework/TimerCountDown.h"

#include <utility>

#include "engine/rx/Observable.h"
#include "engine/rx/Scheduler.h"

namespace SimpleTimer {

TimerCountDown::TimerCountDown(std::function<DateTime()> now, TimeSpan timeGap, std::function<void(TimeSpan)> step,
                               std::function<void()> finish)
    : _now(std::move(now)),
      _step(std::move(step)),
      _finish(std::move(finish)),
      _timeGap(timeGap),
      _disposables(std::make_shared<engine::CompositeDisposable>()),
      _countStatus(std::make_shared<CountStatus>(CountStatus::Begin)) {}

TimerCountDown::TimerCountDown(std::function<DateTime()> now, TimeSpan timeGap, DateTime startTime,
                               std::function<void(TimeSpan)> step, std::function<void()> finish)
    : TimerCountDown(std::move(now), timeGap, std::move(step), std::move(finish)) {
    // Uses the member clock because the parameter has been moved from. A 60 s length begun 45 s
    // ago leaves 15 s; begun 70 s ago it leaves -10 s, which Start finishes at once.
    _timeGap = timeGap - (_now() - startTime);
    _startTime = startTime;
}

TimerCountDown::~TimerCountDown() { _disposables->Dispose(); }

void TimerCountDown::Start() {
    *_countStatus = CountStatus::Counting;
    if (_timeGap < TimeSpan::zero()) {
        *_countStatus = CountStatus::Finished;
        if (_finish) _finish();
        return;
    }
    _beginDateTime = _now();
    if (_step) _step(_timeGap);
    // The tick holds copies, so it never reaches into a timer that has been destroyed.
    std::weak_ptr<engine::CompositeDisposable> group = _disposables;
    auto status = _countStatus;
    // The group owns this subscription, so the tick holds it weakly; a strong pointer would form a
    // cycle.
    _disposables->Add(engine::Observable<long long>::Interval(1, engine::Scheduler::MainThreadIgnoreTimeScale())
                          .Subscribe([now = _now, step = _step, finish = _finish, gap = _timeGap,
                                      begin = _beginDateTime, status, group](long long) {
                              TimeSpan remaining = gap - (now() - begin);
                              // Zero still counts as a step: with a 3 s gap, a tick at exactly 3 s
                              // reports 0 and the next one finishes.
                              if (remaining >= TimeSpan::zero()) {
                                  if (step) step(remaining);
                                  return;
                              }
                              // Copied first: the finish may end the timer that owns this tick.
                              auto done = finish;
                              // Locked before the finish runs, so the group can still be disposed
                              // afterwards even if the finish destroys the timer.
                              auto ticks = group.lock();
                              *status = CountStatus::Finished;
                              if (done) done();
                              if (ticks) ticks->Dispose();
                          }));
}

void TimerCountDown::Stop() { _disposables->Dispose(); }

void TimerCountDown::Dispose() { _disposables->Dispose(); }

bool TimerCountDown::IsDisposed() const noexcept { return _disposables->IsDisposed(); }

}  // namespace SimpleTimer
