#pragma once
// Benchmarks measure a returning player: the first-run consent question, which holds the game
// paused until it is answered, was answered on an earlier run.
#include <string>

#include "engine/platform/PlayerPrefs.h"
#include "game/services/ConsentDialog.h"

namespace lumora_bench {

inline void AnswerConsentAsReturningPlayer() {
    engine::PlayerPrefs::SetInt(std::string(ConsentDialog::CAN_SHOW_CONSENT), 1);
    engine::PlayerPrefs::SetInt(std::string(ConsentDialog::ACCEPT_CONSENT), 1);
}

}  // namespace lumora_bench
