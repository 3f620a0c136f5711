#include "engine/rx/CompositeDisposable.h"

namespace engine {

CompositeDisposable::~CompositeDisposable() { Dispose(); }

void CompositeDisposable::Add(Disposable item) {
    if (disposed_) {
        item.Dispose();
        return;
    }
    // Finished subscriptions are dropped as new ones come, so a long-lived group stays small.
    if (items_.size() == items_.capacity())
        std::erase_if(items_, [](const Disposable& d) { return d.IsDisposed(); });
    items_.push_back(std::move(item));
}

void CompositeDisposable::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    // Taken out first: an item's disposal may add to or dispose this group again.
    auto items = std::move(items_);
    items_.clear();
    for (auto& item : items) item.Dispose();
    ends_.Run();
}

bool CompositeDisposable::NotifyEnd(std::function<void()> onEnd) { return ends_.AddOrRun(disposed_, std::move(onEnd)); }

}  // namespace engine
