#pragma once
#include "game/screens/RateGameDialog.h"

namespace lumora_test {

// A player who has rated the game already: launches at the shipped rate positions (3, 8, 15)
// then put no rate offer over the level. Tests of the offer leave this out.
inline void AnswerRateOffer() { Quenby::RateGameDialog::SetCanShowRate(false); }

}  // namespace lumora_test
