#pragma once
#include <string>

#include "engine/platform/PlayerPrefs.h"
#include "game/services/ConsentDialog.h"

namespace lumora_test {

// A returning player's preferences: the first-run consent question was answered (agreed by
// default), so the shipped start-up opens no dialog and the game runs at full time scale.
// Tests of the first run leave this out.
inline void AnswerConsent(int accept = 1) {
    engine::PlayerPrefs::SetInt(std::string(ConsentDialog::CAN_SHOW_CONSENT), 1);
    engine::PlayerPrefs::SetInt(std::string(ConsentDialog::ACCEPT_CONSENT), accept);
}

}  // namespace lumora_test
