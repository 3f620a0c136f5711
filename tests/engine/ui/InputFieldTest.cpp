/*
 * Checks what an input field keeps of the text it is given and what its label shows. The table
 * sets a content type and a limit, assigns a text and compares both results; the last test counts
 * change notifications.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Text.h"
#include "tests/support/CaseName.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

struct FieldCase {
    InputField::ContentType type;
    // Zero means no limit, as the cases that keep their full text show.
    int limit;
    const char* typed;
    const char* kept;
    const char* shown;
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << "type " << static_cast<int>(c.type) << " limit " << c.limit << " typed " << c.typed; }

class InputFieldRules : public ::testing::TestWithParam<FieldCase> {};

TEST_P(InputFieldRules, KeepsWhatTheRulesAllow) {
    TestWorld world;
    GameObject* go = GameObject::CreateUI("Field");
    auto* label = GameObject::CreateUI("Label", go->transform())->AddComponent<Text>();
    auto* field = go->AddComponent<InputField>();
    // The label is connected, and the rules are set, before the text arrives, so one SetText call
    // has to filter the text and update the label.
    field->textComponent = label;
    field->SetContentType(GetParam().type);
    field->SetCharacterLimit(GetParam().limit);
    field->SetText(GetParam().typed);
    EXPECT_EQ(field->text(), GetParam().kept);
    EXPECT_EQ(label->text(), GetParam().shown);
}

// A minus is kept only at the front and a decimal point only once. Limits and mask stars count
// characters, not bytes: "Héllo" is five although é takes two bytes in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputFieldRules,
    ::testing::Values(FieldCase{InputField::ContentType::Standard, 0, "Hello <b>you</b>", "Hello <b>you</b>", "Hello <b>you</b>"},
                      FieldCase{InputField::ContentType::Standard, 5, "Héllo world", "Héllo", "Héllo"},
                      FieldCase{InputField::ContentType::IntegerNumber, 0, "-12a3-4", "-1234", "-1234"},
                      FieldCase{InputField::ContentType::DecimalNumber, 0, "3.1.4", "3.14", "3.14"},
                      FieldCase{InputField::ContentType::Alphanumeric, 0, "a b_c9", "abc9", "abc9"},
                      FieldCase{InputField::ContentType::Pin, 4, "12345", "1234", "****"},
                      FieldCase{InputField::ContentType::Password, 0, "pä ss", "pä ss", "*****"}),
                         lumora_test::PrintedName());

TEST(InputField, ValueChangedOnlyWhenTheKeptTextChanges) {
    TestWorld world;
    auto* field = GameObject::CreateUI("Field")->AddComponent<InputField>();
    field->SetCharacterLimit(3);
    int changes = 0;
    field->onValueChanged.AddListener([&changes](std::string) { ++changes; });
    // Goes from empty to "abc", which is the one change counted.
    field->SetText("abc");
    field->SetText("abcdef");  // cut to "abc": no change
    EXPECT_EQ(changes, 1);
}

}  // namespace
