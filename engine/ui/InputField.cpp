/*
 * Keeps a text that obeys a content rule and a character limit, and mirrors it to a label and a
 * placeholder. The setters all go through Set, which filters, stores, updates the label and then
 * tells the listeners. A new limit or content type sends the present text through the same path,
 * so it may be shortened and reported.
 */
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"

namespace engine {

LUMORA_ENUM_NAMES(InputField::ContentType, {InputField::ContentType::Standard, "Standard"},
                  {InputField::ContentType::IntegerNumber, "IntegerNumber"},
                  {InputField::ContentType::DecimalNumber, "DecimalNumber"},
                  {InputField::ContentType::Alphanumeric, "Alphanumeric"}, {InputField::ContentType::Name, "Name"},
                  {InputField::ContentType::EmailAddress, "EmailAddress"},
                  {InputField::ContentType::Password, "Password"}, {InputField::ContentType::Pin, "Pin"})

LUMORA_DEFINE_TYPE(InputField, "engine.InputField") {
    t.Field("text", &InputField::text_);
    t.Field("characterLimit", &InputField::characterLimit_);
    t.Field("contentType", &InputField::contentType_);
    t.Field("textComponent", &InputField::textComponent);
    t.Field("placeholder", &InputField::placeholder);
    t.Field("onValueChanged", &InputField::onValueChanged);
    t.Field("onEndEdit", &InputField::onEndEdit);
}

namespace {
// Byte length of the UTF-8 sequence starting with `lead` (1 for a stray byte).
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // The leading bits give the length: 0xC3 shifted right by 5 is 6, so it starts a two-byte
    // sequence.
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}
}  // namespace

std::string InputField::Filter(const std::string& value) const {
    std::string out;
    int kept = 0;
    bool dot = false;
    for (size_t i = 0; i < value.size();) {
        // A sequence cut off at the end of the input is limited to the bytes that are left.
        size_t len = std::min(SequenceLength(static_cast<unsigned char>(value[i])), value.size() - i);
        unsigned char c = static_cast<unsigned char>(value[i]);
        bool ascii = len == 1 && c < 0x80;
        bool keep = true;
        switch (contentType_) {
        case ContentType::IntegerNumber:
            // The sign must be the first character kept: "a-5" becomes "-5", but "5-3" becomes
            // "53".
            keep = ascii && (std::isdigit(c) || (c == '-' && out.empty()));
            break;
        case ContentType::DecimalNumber:
            // Only the first dot is kept, so "1.2.3" becomes "1.23".
            keep = ascii && (std::isdigit(c) || (c == '-' && out.empty()) || (c == '.' && !dot));
            if (keep && c == '.') dot = true;
            break;
        case ContentType::Pin:
            keep = ascii && std::isdigit(c);
            break;
        case ContentType::Alphanumeric:
            keep = ascii && std::isalnum(c);
            break;
        case ContentType::Name:
            // Characters outside ASCII pass whole, so accented letters stay in names.
            keep = !ascii || std::isalpha(c) || c == ' ' || c == '\'' || c == '-';
            break;
        case ContentType::EmailAddress:
            keep = ascii && (std::isalnum(c) || std::string_view("@.!#$%&'*+-/=?^_`{|}~").find(static_cast<char>(c)) != std::string_view::npos);
            break;
        default:
            keep = c != '\n' && c != '\r';
            break;
        }
        if (keep) {
            // Zero means no limit. Rejected characters do not count: with limit 3 and digits only,
            // "1a2b34" gives "123". The break ends the loop and drops the rest.
            if (characterLimit_ > 0 && kept >= characterLimit_) break;
            out.append(value, i, len);
            ++kept;
        }
        i += len;
    }
    return out;
}

void InputField::Set(const std::string& value, bool notify) {
    // The value may be text_ itself, so the result is built in a separate string before text_ is
    // replaced.
    std::string next = Filter(value);
    bool changed = next != text_;
    text_ = std::move(next);
    UpdateLabel();
    // Raised last, so listeners find the new text stored and the label up to date.
    if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& value) { Set(value, true); }
void InputField::SetTextWithoutNotify(const std::string& value) { Set(value, false); }

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    Set(text_, true);
}

void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    Set(text_, true);
}

void InputField::DeactivateInputField() { onEndEdit.Invoke(text_); }

void InputField::UpdateLabel() {
    if (Text* label = textComponent.Get()) {
        bool masked = contentType_ == ContentType::Password || contentType_ == ContentType::Pin;
        if (masked) {
            size_t count = 0;
            // Steps by whole characters, so a two-byte letter shows one star.
            for (size_t i = 0; i < text_.size(); i += SequenceLength(static_cast<unsigned char>(text_[i]))) ++count;
            label->SetText(std::string(count, '*'));
        } else {
            label->SetText(text_);
        }
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::OnEnable() { UpdateLabel(); }

}  // namespace engine
