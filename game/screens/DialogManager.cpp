/*
 * Opens the rate, settings and consent dialogs on behalf of other code and scene controls. The
 * three accessors pass on what each dialog's Setup returns, which can be null, while the Open
 * methods go one step further and show the dialog. Nothing is cached here, so every call goes
 * through Setup again.
 */
#include "game/screens/DialogManager.h"

#include "engine/core/Reflection.h"
#include "game/screens/RateGameDialog.h"
#include "game/screens/SettingsDialog.h"
#include "game/services/ConsentDialog.h"

namespace Quenby {

LUMORA_DEFINE_TYPE(DialogManager, "Quenby.DialogManager") {
    t.Field("enableInAppReview", &DialogManager::enableInAppReview);
    t.Field("packageName", &DialogManager::packageName);
    t.Field("appleAppId", &DialogManager::appleAppId);
    t.Method("OpenRateGame", &DialogManager::OpenRateGame);
    t.Method("OpenSettingsGame", &DialogManager::OpenSettingsGame);
    t.Method("OpenConsentFlow", &DialogManager::OpenConsentFlow);
}

::Quenby::RateGameDialog* DialogManager::RateGameDialog() { return ::Quenby::RateGameDialog::Setup(); }

::SettingsDialog* DialogManager::SettingsDialog() { return ::SettingsDialog::Setup(); }

::ConsentDialog* DialogManager::ConsentDialog() { return ::ConsentDialog::Setup(); }

// Does nothing without a live manager or when Setup gives no dialog. The leading :: is needed
// because the accessor named RateGameDialog hides the class name inside this class; the two
// methods below qualify their types for the same reason.
void DialogManager::OpenRateGame() {
    if (!Instance()) return;
    if (auto* dialog = ::Quenby::RateGameDialog::Setup()) dialog->Show();
}

void DialogManager::OpenSettingsGame() {
    if (!Instance()) return;
    if (auto* dialog = ::SettingsDialog::Setup()) dialog->Show();
}

void DialogManager::OpenConsentFlow() {
    if (!Instance()) return;
    if (auto* dialog = ::ConsentDialog::Setup()) dialog->Show();
}

}  // namespace Quenby
