/*
 * Joins a looked-up text and a number into one label. Changes are not watched, so code that sets
 * key or number must call OnLocalize.
 */
#include "game/localisation/UILocalizeWithNumber.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "game/localisation/Localization.h"

LUMORA_DEFINE_TYPE(UILocalizeWithNumber, "UILocalizeWithNumber") {
    t.Field("txtText", &UILocalizeWithNumber::txtText);
    t.Field("key", &UILocalizeWithNumber::key);
    t.Field("number", &UILocalizeWithNumber::number);
    t.Method("OnLocalize", &UILocalizeWithNumber::OnLocalize);
}

void UILocalizeWithNumber::OnEnable() { OnLocalize(); }
void UILocalizeWithNumber::Start() { OnLocalize(); }

void UILocalizeWithNumber::OnLocalize() {
    if (!txtText) return;
    // Without any data the text part is empty and the label reads " 5" for number 5.
    auto text = Localization::Get(key);
    txtText->SetText((text ? std::string(*text) : std::string()) + " " + std::to_string(number));
}
