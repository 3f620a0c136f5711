/*
 * Names four states numbered 0 to 3, with NONE as zero.
 */
#pragma once

namespace Quenby {

enum class AppOpenAdState { NONE = 0, OPENING = 1, CLOSED = 2, TIME_OUT = 3 };

}  // namespace Quenby
