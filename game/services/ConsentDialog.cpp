#include "game/services/ConsentDialog.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Camera.h"
#include "game/ads/Advertisements.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/framework/DialogTemplate.h"
#include "game/framework/PathPrefabs.h"

LUMORA_DEFINE_TYPE(ConsentDialog, "ConsentDialog") {
    t.Field("buttonYes", &ConsentDialog::buttonYes);
    t.Field("buttonNo", &ConsentDialog::buttonNo);
    t.Field("buttonPrivacyPolicy", &ConsentDialog::buttonPrivacyPolicy);
    t.Field("privacyPolicyUrl", &ConsentDialog::privacyPolicyUrl);
    t.Method("OnClickYes", &ConsentDialog::OnClickYes);
    t.Method("OnClickNo", &ConsentDialog::OnClickNo);
    t.Method("OnClickPrivacyPolicy", &ConsentDialog::OnClickPrivacyPolicy);
}

namespace {
// Only an app-open manager already in the run is told; none is made for this.
void SetResumeFromAds(bool value) {
    using Quenby::Ads::AppOpenAdManager;
    if (!AppOpenAdManager::IsExist()) return;
    if (auto* appOpen = AppOpenAdManager::Instance()) appOpen->ResumeFromAds = value;
}
}  // namespace

int ConsentDialog::AcceptConsent() { return engine::PlayerPrefs::GetInt(ACCEPT_CONSENT, -1); }

void ConsentDialog::SetAcceptConsent(int value) {
    engine::PlayerPrefs::SetInt(ACCEPT_CONSENT, value);
    engine::PlayerPrefs::Save();
}

std::optional<bool> ConsentDialog::StoredConsent() {
    switch (AcceptConsent()) {
        case 1: return true;
        case 0: return false;
        default: return std::nullopt;
    }
}

ConsentDialog* ConsentDialog::Setup() {
    bool made = !instance;
    ConsentDialog* dialog = DialogTemplate::Setup<ConsentDialog>(instance, PathPrefabs::CONSENT_DIALOG, true);
    // The dialog is often opened in the loading scene, which goes once the first level is in
    // place; it has to stay until the player answers.
    if (dialog && made) engine::Object::DontDestroyOnLoad(dialog->gameObject());
    return dialog;
}

void ConsentDialog::Start() {
    if (buttonYes) buttonYes->onClick.AddListener(this, &ConsentDialog::OnClickYes);
    if (buttonNo) buttonNo->onClick.AddListener(this, &ConsentDialog::OnClickNo);
    if (buttonPrivacyPolicy) buttonPrivacyPolicy->onClick.AddListener(this, &ConsentDialog::OnClickPrivacyPolicy);
}

void ConsentDialog::OnEnable() {
    // The camera of the scene it was made in may have gone with that scene.
    if (canvas && !canvas->worldCamera) canvas->worldCamera = engine::Camera::main();
    BaseDialog::OnEnable();
    // A return to the app while the question is open must not bring an app-open ad over it.
    SetResumeFromAds(true);
    if (!pausing_) {
        scaleBeforePause_ = engine::Time::timeScale();
        pausing_ = true;
    }
    engine::Time::SetTimeScale(0);
}

void ConsentDialog::OnDisable() {
    BaseDialog::OnDisable();
    SetResumeFromAds(false);
    // Closed or destroyed without an answer: give back the time scale it took, so the game can
    // never stay frozen behind a dialog that is no longer there.
    if (pausing_) {
        pausing_ = false;
        engine::Time::SetTimeScale(scaleBeforePause_);
    }
}

void ConsentDialog::Answer(int accept) {
    // The answered flag goes in before the save that AcceptConsent makes, so both reach the
    // disk together and an answer survives a crash right after the tap.
    engine::PlayerPrefs::SetInt(CAN_SHOW_CONSENT, 1);
    SetAcceptConsent(accept);
    pausing_ = false;
    engine::Time::SetTimeScale(1);
    // The ad SDKs already running take the answer at once; those started later read it then.
    using Quenby::Ads::Advertisements;
    if (Advertisements::IsExist())
        if (auto* ads = Advertisements::Instance()) ads->PassConsent();
    using Quenby::Ads::AppOpenAdManager;
    if (AppOpenAdManager::IsExist())
        if (auto* appOpen = AppOpenAdManager::Instance()) appOpen->PassConsent();
    Hide();
}

void ConsentDialog::OnClickYes() { Answer(1); }

void ConsentDialog::OnClickNo() { Answer(0); }

void ConsentDialog::OnClickPrivacyPolicy() {
    if (privacyPolicyUrl.empty()) {
        engine::Log::Warning("The consent dialog has no privacy-policy address", this);
        return;
    }
    engine::Application::OpenURL(privacyPolicyUrl);
}
