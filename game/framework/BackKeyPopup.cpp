#include "game/framework/BackKeyPopup.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace {
void FireOnce(BackKeyPopup::ActionDelegate& slot) {
    // Cleared before the call, so a callback that sets a new one keeps it for the next time.
    auto callback = std::move(slot);
    slot = nullptr;
    if (callback) callback();
}
}  // namespace

void BackKeyPopup::Awake() {
    animPopUp = GetComponent<engine::Animation>();
    if (!animPopUp) {
        if (popUpShow || popUpHide) engine::Log::Error(ToString() + " has popup clips but no Animation component", this);
        return;
    }
    if (popUpShow) {
        animPopUp->AddClip(popUpShow.Get(), std::string(SHOW_STRING));
        nameClips.emplace_back(SHOW_STRING);
    }
    if (popUpHide) {
        animPopUp->AddClip(popUpHide.Get(), std::string(HIDE_STRING));
        nameClips.emplace_back(HIDE_STRING);
    }
}

void BackKeyPopup::OnEnable() {
    isDoOffed = false;
    closing_ = false;
    PlayAnim(SHOW_STRING);
    PushOnStack();
    if (closeBtn) {
        closeBtn->SetEnabled(true);
        closeBtn->onClick.AddListener(this, &BackKeyPopup::DoOff);
    }
    FireOnce(delegateOnThisPopUpShow);
}

void BackKeyPopup::OnDisable() {
    if (closeBtn) closeBtn->onClick.RemoveListener(this, &BackKeyPopup::DoOff);
    FireOnce(delegateOnThisPopUpHide);
}

void BackKeyPopup::DoOff() {
    // A popup already closing has left the stack; a second start would pop someone else's entry.
    if (isDoOffed || closing_ || !gameObject()->activeInHierarchy()) return;
    closing_ = true;
    StartCoroutine(CloseRoutine());
}

engine::Routine BackKeyPopup::CloseRoutine() {
    if (closeBtn) closeBtn->SetEnabled(false);
    PopStack();
    PlayAnim(HIDE_STRING);
    if (actionDoOff) {
        // The close goes on whatever the hook does, or the popup would stay up off the stack.
        try {
            actionDoOff();
        } catch (const std::exception& e) {
            engine::Log::Exception(std::string("actionDoOff threw: ") + e.what(), this);
        } catch (...) {
            engine::Log::Exception("actionDoOff threw an unknown error", this);
        }
    }
    co_await engine::WaitForSecondsRealtime{timeAnimClose};
    gameObject()->SetActive(false);
}

void BackKeyPopup::PlayAnim(std::string_view anim) {
    if (!animPopUp) return;
    if (std::find(nameClips.begin(), nameClips.end(), anim) == nameClips.end()) return;
    animPopUp->Play(anim);
}

void BackKeyPopup::DoOffNotDelay() {
    if (isDoOffed || closing_) return;
    PopStack();
    gameObject()->SetActive(false);
}

void BackKeyPopup::ShowStack() { gameObject()->SetActive(true); }

float BackKeyPopup::getHideLenght() const { return popUpHide ? popUpHide->length : 0.0f; }
