#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Text;

// A single text value under a character limit and a content rule, shown through a text
// component (masked for passwords and pins); the placeholder shows while it is empty.
class InputField : public Selectable {
    LUMORA_OBJECT(InputField, Selectable)
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    UIEvent<std::string> onValueChanged;
    UIEvent<std::string> onEndEdit;

    [[nodiscard]] const std::string& text() const noexcept { return text_; }
    // Keeps the characters the content type allows, cut to the character limit; raises
    // onValueChanged when the kept text differs from the present one.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    [[nodiscard]] int characterLimit() const noexcept { return characterLimit_; }
    void SetCharacterLimit(int limit);
    [[nodiscard]] ContentType contentType() const noexcept { return contentType_; }
    void SetContentType(ContentType type);

    // Ends editing: raises onEndEdit with the present text.
    void DeactivateInputField();

    void OnEnable() override;

private:
    friend void LumoraReflect_InputField(TypeBuilder<InputField>& t);
    [[nodiscard]] std::string Filter(const std::string& value) const;
    void Set(const std::string& value, bool notify);
    void UpdateLabel();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
};

}  // namespace engine
