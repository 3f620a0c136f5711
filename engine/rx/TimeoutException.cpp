/*
 * Formats the message before the base is constructed, since runtime_error takes its text there.
 */
#include "engine/rx/TimeoutException.h"

#include <cstdio>
#include <string>

namespace engine {
namespace {
std::string Message(double seconds) {
    char text[96];
    // %g drops trailing zeros: 2.50 gives "2.5 s".
    std::snprintf(text, sizeof text, "Timed out: no value came within %g s", seconds);
    return text;
}
}  // namespace

TimeoutException::TimeoutException(double seconds) : std::runtime_error(Message(seconds)), seconds_(seconds) {}

}  // namespace engine
