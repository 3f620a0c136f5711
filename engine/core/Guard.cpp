#include "engine/core/Guard.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/platform/Log.h"

namespace engine {

void ReportCallbackFailure(std::string_view what, const Object* context, std::string_view error) noexcept {
    try {
        std::string line(what);
        if (context) line += " of " + context->ToString();
        line += " threw: ";
        line += error;
        Log::Exception(line, context);
    } catch (...) {
        // Out of memory while reporting: nothing sensible is left to do.
    }
}

}  // namespace engine
