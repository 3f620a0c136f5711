#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/media/Animation.h"
#include "engine/media/AnimationClip.h"
#include "engine/ui/Button.h"

// What both back-key popup components do: join their pair's stack each time they are shown,
// play the "Show" and "Hide" clips, wire the close button, and deactivate the object a delay of
// real time after closing starts. Each pair supplies its own stack.
class BackKeyPopup : public engine::MonoBehaviour {
public:
    using ActionDelegate = std::function<void()>;
    static constexpr std::string_view SHOW_STRING = "Show";
    static constexpr std::string_view HIDE_STRING = "Hide";

    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Animation> animPopUp;
    engine::Ref<engine::AnimationClip> popUpShow;
    engine::Ref<engine::AnimationClip> popUpHide;
    // One-shot: fired at the next activation or deactivation, then cleared.
    ActionDelegate delegateOnThisPopUpShow;
    ActionDelegate delegateOnThisPopUpHide;
    std::vector<std::string> nameClips;
    bool allowBack = true;
    float timeAnimClose = 0;
    std::function<void()> actionDoOff;
    // Set by the box that closes through this popup, so that it closes once per showing.
    bool isDoOffed = false;

    void DoOff();
    void PlayAnim(std::string_view anim);
    void DoOffNotDelay();
    void ShowStack();
    [[nodiscard]] float getHideLenght() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void PushOnStack() = 0;
    virtual void PopStack() = 0;

private:
    engine::Routine CloseRoutine();
    // Closing has started and the object has not been shown again since.
    bool closing_ = false;
};
