#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Guard.h"

namespace engine {

// A multicast callback list. Handlers added or removed while it is being raised take effect
// from the next raise; a handler removed during a raise is not called afterwards. A handler
// that throws is logged and the others still run.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler h) {
        int id = ++nextId_;
        entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(h), true}));
        return id;
    }
    void Remove(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if ((*it)->id == id) {
                (*it)->live = false;
                entries_.erase(it);
                return;
            }
    }
    void Clear() {
        for (auto& e : entries_) e->live = false;
        entries_.clear();
    }
    [[nodiscard]] size_t Count() const noexcept { return entries_.size(); }

    void Invoke(Args... args) {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (e->live) Guarded([&] { e->handler(args...); }, "An event handler");
    }

private:
    struct Entry {
        int id;
        Handler handler;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    int nextId_ = 0;
};

}  // namespace engine
