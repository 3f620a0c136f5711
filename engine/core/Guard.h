#pragma once
#include <exception>
#include <string_view>

namespace engine {

class Object;

// Logs a callback that threw, naming the callback and the component and object it ran on.
void ReportCallbackFailure(std::string_view what, const Object* context, std::string_view error) noexcept;

// Runs a callback into game code. Any throw, of any type, is logged once and goes no further:
// nothing a game callback does may leave the world unable to step. Returns false when it threw.
template <class F>
bool Guarded(F&& f, std::string_view what, const Object* context = nullptr) noexcept {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        ReportCallbackFailure(what, context, e.what());
    } catch (...) {
        ReportCallbackFailure(what, context, "an unknown error");
    }
    return false;
}

}  // namespace engine
