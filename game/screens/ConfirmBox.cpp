/*
 * Fills a shared yes/no dialog and runs the chosen answer. A caller gets the box from Setup and
 * then calls one of the AddMessage methods, which set the texts, bind the buttons and decide which
 * of them show. Pressing an answer first asks backObj to close and then runs the caller's action.
 * ActionDoOff plays the shrinking animation and hands over to actionHide when it ends.
 */
#include "game/screens/ConfirmBox.h"

#include <utility>

#include "engine/core/Reflection.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/DialogTemplate.h"
#include "game/framework/PathPrefabs.h"
#include "game/localisation/Localization.h"

LUMORA_DEFINE_TYPE(ConfirmBox, "ConfirmBox") {
    t.Field("yesBtn", &ConfirmBox::yesBtn);
    t.Field("textYes", &ConfirmBox::textYes);
    t.Field("noBtn", &ConfirmBox::noBtn);
    t.Field("textNo", &ConfirmBox::textNo);
    t.Field("closeBtn", &ConfirmBox::closeBtn);
    t.Field("titleText", &ConfirmBox::titleText);
    t.Field("messegerText", &ConfirmBox::messegerText);
}

ConfirmBox* ConfirmBox::Setup() {
    ConfirmBox* box = DialogTemplate::Setup<ConfirmBox>(instance, PathPrefabs::CONFIRM_POPUP, true);
    // The template may give no box; callers then receive null and must check for it.
    if (box) box->gameObject()->SetActive(true);
    return box;
}

std::string ConfirmBox::Localised(std::string_view key) { return Localization::Text(key); }

void ConfirmBox::Fill(const std::string& str, const std::string& message) {
    if (titleText) titleText->SetText(str);
    if (messegerText) messegerText->SetText(message);
}

void ConfirmBox::Answer(engine::Button* button, std::function<void()> action) {
    if (!button) {
        engine::Log::Error(ToString() + " has no answer button in its template", this);
        return;
    }
    // An earlier filling may have hidden this button, as AddMessageYes does with noBtn.
    button->gameObject()->SetActive(true);
    // Replacing every listener keeps the answers of an earlier filling from firing again.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self = engine::Ref<ConfirmBox>(this), action = std::move(action)] {
        if (self && self->backObj) self->backObj->DoOff();
        // An empty action is allowed: the button then only closes the box.
        if (action) action();
    });
}

void ConfirmBox::AddMessageYesNo(const std::string& str, const std::string& message, std::function<void()> actionYes,
                                 std::function<void()> actionNo, const std::string& stringYes,
                                 const std::string& stringNo) {
    Fill(str, message);
    Answer(yesBtn.Get(), std::move(actionYes));
    // An empty label text means the localised default, looked up at each filling so that it
    // follows the current language.
    if (textYes) textYes->SetText(stringYes.empty() ? Localised("s_Yes") : stringYes);
    Answer(noBtn.Get(), std::move(actionNo));
    if (textNo) textNo->SetText(stringNo.empty() ? Localised("s_No") : stringNo);
    if (closeBtn) closeBtn->gameObject()->SetActive(false);
}

void ConfirmBox::AddMessageYes(const std::string& str, const std::string& message, std::function<void()> actionYes) {
    Fill(str, message);
    Answer(yesBtn.Get(), std::move(actionYes));
    if (noBtn) noBtn->gameObject()->SetActive(false);
    if (closeBtn) closeBtn->gameObject()->SetActive(false);
}

void ConfirmBox::AddMessageYesHasCloseBtn(const std::string& str, const std::string& message,
                                          std::function<void()> actionYes) {
    Fill(str, message);
    Answer(yesBtn.Get(), std::move(actionYes));
    if (noBtn) noBtn->gameObject()->SetActive(false);
    if (closeBtn) closeBtn->gameObject()->SetActive(true);
}

void ConfirmBox::OnStart() {
    BaseBox::OnStart();
    // ActionDoOff shrinks the panel over the same constant, so the two times stay equal.
    if (backObj) backObj->timeAnimClose = kCloseSeconds;
}

void ConfirmBox::ActionDoOff() {
    if (moreActionOff) moreActionOff();
    if (!mainPanel) return;
    // Starts from full size even if an earlier shrink was cut short.
    mainPanel->SetLocalScale({1, 1, 1});
    // Ends a shrink still running, so that two tweens do not drive the same scale.
    shrink_.Kill();
    // Unscaled, so the box also closes while the game is paused.
    shrink_ = engine::DOScale(mainPanel.Get(), 0.0f, kCloseSeconds)
                  .SetEase(engine::Ease::InBack)
                  .SetUpdate(true)
                  .OnComplete([self = engine::Ref<ConfirmBox>(this)] {
                      if (!self || !self->actionHide) return;
                      // Moved out and cleared before the call, so it runs once and a new
                      // actionHide set from inside it is not wiped.
                      auto done = std::move(self->actionHide);
                      self->actionHide = nullptr;
                      done();
                  });
}
