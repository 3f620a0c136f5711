/*
 * The kinds of Firebase news a FirebaseMessage carries, None being its default.
 */
#pragma once

namespace Quenby {

enum class FirebaseAction { None = 0, Initialized = 1, UpdateRemoteConfig = 2 };

}  // namespace Quenby
