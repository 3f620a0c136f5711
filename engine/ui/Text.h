#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A label. Rich-text tags (<b>, <color=...>) stay in the text as written; drawing them is the
// window front end's business.
class Text : public Graphic {
    LUMORA_OBJECT(Text, Graphic)
public:
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    // Best fit: drawn at the largest size from resizeTextMinSize to resizeTextMaxSize at which
    // the text fits its rectangle (fontSize is then not used); at the smallest size when none
    // fits.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    [[nodiscard]] const std::string& text() const noexcept { return text_; }
    void SetText(std::string value) { text_ = std::move(value); }

private:
    friend void LumoraReflect_Text(TypeBuilder<Text>& t);
    std::string text_;
};

}  // namespace engine
