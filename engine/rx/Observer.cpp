/*
 * Turns stream errors that have no handler left to take them into log text, and lets no failure of
 * its own escape.
 */
#include "engine/rx/Observer.h"

#include <string>

#include "engine/platform/Log.h"

namespace engine::detail {
namespace {
std::string Describe(const std::exception_ptr& error) {
    if (!error) return "an empty error";
    try {
        // The pointer's type is only recoverable by rethrowing; null must return earlier, as
        // rethrowing it is undefined.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown error";
    }
}
}  // namespace

void ReportUnhandledError(std::exception_ptr error) noexcept {
    try {
        // Building the text can allocate and throw, which would otherwise terminate a noexcept
        // function.
        Log::Exception("A stream ended with an error that no subscriber handles: " + Describe(error));
    } catch (...) {
    }
}

void ReportHandlerError(std::string_view handler, std::exception_ptr error) noexcept {
    try {
        Log::Exception("A stream's " + std::string(handler) + " handler threw: " + Describe(error));
    } catch (...) {
    }
}

}  // namespace engine::detail
