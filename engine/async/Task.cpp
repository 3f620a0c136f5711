/*
 * Links tasks to the world's frame. Waits are built here and handed to RoutineModule, which
 * resumes the task from its task or end-of-frame pass, while a continuation arriving on another
 * thread reaches the main one through MainThreadQueue.
 */
#include "engine/async/Task.h"

#include <thread>

#include "engine/async/MainThreadQueue.h"
#include "engine/async/RoutineModule.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace engine::detail {
namespace {
// Set during static initialisation, so the thread that runs it counts as the main thread.
std::thread::id g_mainThread = std::this_thread::get_id();
}

void LogUnobservedTaskFailure(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Exception(std::string("A task failed and nobody awaited it: ") + e.what());
    } catch (...) {
        Log::Exception("A task failed with an unknown error and nobody awaited it");
    }
}

void AddTaskWaiter(std::coroutine_handle<> handle, WaitSpec condition) { RoutineModule::Of(Runtime::Current()).AddWaiter(handle, std::move(condition)); }

WaitSpec MakeWait(WaitKind kind) {
    auto& rt = Runtime::Current();
    WaitSpec w;
    w.kind = kind;
    w.frame = rt.frameCount();
    // Timed waits start with the current time as target; no duration is included yet.
    if (kind == WaitKind::GameSeconds) w.target = rt.time();
    if (kind == WaitKind::RealSeconds) w.target = rt.realtime();
    if (kind == WaitKind::EndOfFrame) w.target = rt.phase() == FramePhase::EndOfFrame && rt.InFrame() ? 1 : 0;
    return w;
}

Runtime* CurrentRuntime() { return Runtime::TryCurrent(); }

void ResumeOnMainThread(Runtime* runtime, std::coroutine_handle<> handle) {
    // On the main thread the coroutine continues inside this call, and without a runtime it
    // continues on the calling thread. Otherwise it runs when the queue is next drained.
    if (std::this_thread::get_id() == g_mainThread || !runtime) {
        handle.resume();
        return;
    }
    MainThreadQueue::Of(*runtime).Post([handle] { handle.resume(); });
}

}  // namespace engine::detail
