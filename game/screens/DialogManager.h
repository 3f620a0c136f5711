#pragma once
#include <string>

#include "game/framework/Singleton.h"

class SettingsDialog;
class ConsentDialog;

namespace Quenby {

class RateGameDialog;

// The run's access point to the template dialogs (rate, settings, consent),
// holding the store settings the rate dialog needs.
class DialogManager : public Singleton<DialogManager> {
    LUMORA_OBJECT(DialogManager, Singleton<DialogManager>)
public:
    // Read by nothing in the game.
    bool enableInAppReview = false;
    // The app's package name in the store; the rate dialog's store link opens it.
    std::string packageName;
    // Read by nothing in the game.
    std::string appleAppId;

    [[nodiscard]] ::Quenby::RateGameDialog* RateGameDialog();
    [[nodiscard]] ::SettingsDialog* SettingsDialog();
    [[nodiscard]] ::ConsentDialog* ConsentDialog();

    // For controls bound in scenes.
    void OpenRateGame();
    void OpenSettingsGame();
    void OpenConsentFlow();
};

}  // namespace Quenby
