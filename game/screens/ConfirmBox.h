#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/BaseBox.h"

// A general message box: a title, a message and a yes, a no and a close button. An answer closes
// the box first and then runs its action; the back key closes it without an answer.
class ConfirmBox : public BaseBox {
    LUMORA_OBJECT(ConfirmBox, BaseBox)
public:
    static constexpr float kCloseSeconds = 0.5f;

    static inline engine::Ref<engine::GameObject> instance;

    // Run at the start of every close; it stays set.
    std::function<void()> moreActionOff;
    // Run once when the closing animation ends, then cleared.
    std::function<void()> actionHide;
    engine::Ref<engine::Button> yesBtn;
    engine::Ref<engine::Text> textYes;
    engine::Ref<engine::Button> noBtn;
    engine::Ref<engine::Text> textNo;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> messegerText;

    // Makes the box once per scene and shows it; null when its template cannot be used.
    static ConfirmBox* Setup();

    // Empty answer texts fall back to the localised "Yes" and "No".
    void AddMessageYesNo(const std::string& str, const std::string& message, std::function<void()> actionYes,
                         std::function<void()> actionNo, const std::string& stringYes = "",
                         const std::string& stringNo = "");
    // A notice with one answer; the yes label keeps its last text.
    void AddMessageYes(const std::string& str, const std::string& message, std::function<void()> actionYes);
    void AddMessageYesHasCloseBtn(const std::string& str, const std::string& message, std::function<void()> actionYes);

    void OnStart() override;
    void ActionDoOff() override;

private:
    // The text of a localisation key in the player's language.
    [[nodiscard]] static std::string Localised(std::string_view key);
    void Fill(const std::string& str, const std::string& message);
    void Answer(engine::Button* button, std::function<void()> action);
    engine::Tween shrink_;
};
