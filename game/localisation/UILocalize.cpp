#include "game/localisation/UILocalize.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/localisation/Localization.h"

LUMORA_DEFINE_TYPE(UILocalize, "UILocalize") {
    t.Field("key", &UILocalize::key);
    t.Method("OnLocalize", &UILocalize::OnLocalize);
}

void UILocalize::OnEnable() {
    // The frame an object is shown in is drawn before its first frame, so waiting for that
    // would show the template's text once.
    OnLocalize();
}

void UILocalize::Start() {
    mStarted = true;
    OnLocalize();
}

void UILocalize::OnLocalize() {
    // Once the key is taken it is kept, so the translated label is not read as a key later.
    if (key.empty())
        if (auto* label = GetComponent<engine::Text>()) key = label->text();
    if (key.empty()) return;
    // The key is copied: the lookup hands back a view that SetValue must not see change.
    if (auto text = Localization::Get(key)) SetValue(std::string(*text));
}

void UILocalize::SetValue(std::string_view value) {
    if (value.empty()) return;
    auto* label = dynamic_cast<engine::Text*>(GetComponent<engine::Graphic>());
    if (!label) return;
    if (auto* field = label->GetComponentInParent<engine::InputField>(); field && field->textComponent.Get() == label) {
        field->SetText(std::string(value));
        return;
    }
    label->SetText(std::string(value));
}
