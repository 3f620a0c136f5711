#include "engine/rx/SerialDisposable.h"

#include <utility>

namespace engine {

SerialDisposable::~SerialDisposable() { Dispose(); }

void SerialDisposable::SetDisposable(Disposable next) {
    if (disposed_) {
        next.Dispose();
        return;
    }
    // Swapped in before the old one goes, so its disposal sees the new state.
    Disposable previous = std::exchange(current_, std::move(next));
    previous.Dispose();
}

void SerialDisposable::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    Disposable current = std::move(current_);
    current_ = Disposable();
    current.Dispose();
    ends_.Run();
}

bool SerialDisposable::NotifyEnd(std::function<void()> onEnd) { return ends_.AddOrRun(disposed_, std::move(onEnd)); }

}  // namespace engine
