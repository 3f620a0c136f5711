/*
 * Defines the reflected type of AppEventProbe, with an empty body.
 */
#include "tests/support/AppEventProbe.h"

#include "engine/core/Reflection.h"

namespace lumora_test {

LUMORA_DEFINE_TYPE(AppEventProbe, "Test.AppEventProbe") {}

}  // namespace lumora_test
