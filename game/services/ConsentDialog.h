#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/framework/BaseDialog.h"

// Asks once, on first run, for the player's consent, with a link to the privacy policy. The
// game is paused while the dialog is open; once answered it is never asked again.
class ConsentDialog : public Quenby::BaseDialog {
    LUMORA_OBJECT(ConsentDialog, Quenby::BaseDialog)
public:
    static constexpr std::string_view ACCEPT_CONSENT = "ACCEPT_CONSENT";
    static constexpr std::string_view CAN_SHOW_CONSENT = "CAN_SHOW_CONSENT";

    static inline engine::Ref<engine::GameObject> instance;
    engine::Ref<engine::Button> buttonYes;
    engine::Ref<engine::Button> buttonNo;
    engine::Ref<engine::Button> buttonPrivacyPolicy;
    // The privacy-policy page; set on the template.
    std::string privacyPolicyUrl;

    // -1 not answered, 1 agreed, 0 declined. Writing saves the preferences at once.
    [[nodiscard]] static int AcceptConsent();
    static void SetAcceptConsent(int value);
    // The stored answer as the ad SDKs take it: yes, no, or none while unanswered (any value
    // other than 1 or 0 counts as unanswered).
    [[nodiscard]] static std::optional<bool> StoredConsent();

    // The dialog made from its template (kept across scene loads until it is answered), or null
    // when the template cannot be made.
    static ConsentDialog* Setup();

    ConsentDialog() {
        isStack = true;
        isAnim = true;
    }
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnClickYes();
    void OnClickNo();
    void OnClickPrivacyPolicy();

private:
    void Answer(int accept);

    bool pausing_ = false;
    float scaleBeforePause_ = 1;
};
