#pragma once
#include <string>
#include <string_view>

#include "game/localisation/LocalizeBehaviour.h"

// Shows the text of `key` on its object's label (or in the input field that shows the label)
// each time it is enabled, from the first enabling on, so a panel never shows a frame of its
// template's text before its language; and again on its first frame. An empty key takes the
// label's text as the key the first time.
class UILocalize : public LocalizeBehaviour {
    LUMORA_OBJECT(UILocalize, LocalizeBehaviour)
public:
    std::string key;
    bool mStarted = false;

    void OnLocalize() override;
    // Puts a text on the label; an empty text changes nothing.
    void SetValue(std::string_view value);

    void OnEnable() override;
    void Start() override;
};
