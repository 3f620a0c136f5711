/*
 * Finds the handler list of a message's type and runs a copy of it, so handlers may add or remove
 * others meanwhile. raiseDepth counts nested raises; removals asked for while it is above 0 are
 * queued, then applied when the outermost raise brings it back to 0.
 */
#include "game/framework/MessageRouter.h"

#include <algorithm>
#include <exception>

#include "engine/platform/Log.h"

namespace Quenby {

namespace {
// Rethrowing gives access to the type and text behind an exception_ptr; anything but a
// std::exception gets a fixed text.
std::string DescribeFailure(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return DottedTypeName(typeid(e)) + ": " + e.what();
    } catch (...) {
        return "an unknown failure";
    }
}
}  // namespace

void MessageRouter::RemoveHandler(std::type_index type, const engine::CallbackKey& key) {
    auto it = handlers.find(type);
    if (it == handlers.end()) return;
    bool present = std::any_of(it->second.begin(), it->second.end(), [&](const MessageHandler& h) { return h.Delegate.Key() == key; });
    // Unknown keys are not queued, or a handler added later in the same raise under that key would
    // be removed when it ends.
    if (!present) return;
    if (raiseDepth == 0) RemoveNow(type, key);
    else pendingRemovals.emplace_back(type, key);
}

void MessageRouter::RemoveNow(std::type_index type, const engine::CallbackKey& key) {
    auto it = handlers.find(type);
    if (it == handlers.end()) return;
    auto& list = it->second;
    // One erase is enough, because AddHandler refuses a second handler with an equal key.
    auto found = std::find_if(list.begin(), list.end(), [&](const MessageHandler& h) { return h.Delegate.Key() == key; });
    if (found != list.end()) list.erase(found);
}

void MessageRouter::ApplyPendingRemovals() {
    auto pending = std::move(pendingRemovals);
    pendingRemovals.clear();
    for (const auto& [type, key] : pending) RemoveNow(type, key);
}

void MessageRouter::Raise(std::type_index type, const void* message, const std::function<std::string()>& describe) {
    auto it = handlers.find(type);
    if (it == handlers.end()) return;
    // Handlers added during the raise wait for the next one.
    std::vector<MessageHandler> snapshot = it->second;
    ++raiseDepth;
    try {
        for (const auto& handler : snapshot) handler.Delegate(message);
    } catch (...) {
        engine::Log::Error("Exception while raising message " + describe() + ": " +
                           DescribeFailure(std::current_exception()));
    }
    --raiseDepth;
    // A failing handler must not leave a removed handler behind to be called again.
    if (raiseDepth == 0) ApplyPendingRemovals();
}

// During a raise this does not stop the delivery, which goes on with its snapshot.
void MessageRouter::Reset() { handlers.clear(); }

engine::Routine MessageRouter::HandleNewSceneLoaded() { co_await engine::NextFrame{}; }

}  // namespace Quenby
