/*
 * Checks the components that put a localised text on a label. Each test builds an inactive object,
 * sets its key and only then activates it, because enabling is the moment the text is looked up
 * and written. Stepping the world afterwards runs the first frame, which must leave the same text
 * in place. A language change alone doesn't touch a label; it has to be enabled again.
 */
#include "game/localisation/UILocalize.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/localisation/Localization.h"
#include "game/localisation/UILocalizeWithNumber.h"
#include "tests/support/TempContent.h"

using engine::GameObject;
using engine::Text;
using engine::testing::TestWorld;

namespace {

class UILocalizeTest : public ::testing::Test {
protected:
    // Written before any label is enabled, since the first label to be enabled triggers the first
    // lookup.
    void SetUp() override {
        content.Write("resources/Localization.csv",
                      "KEY,English,French\n"
                      "s_Play,Play,Jouer\n"
                      "s_Level,Level,Niveau\n"
                      "s_Long,A rather long text,Un texte assez long\n");
    }

    // A label with a key, built inactive so that the key is in place when it wakes.
    UILocalize* MakeLabel(const std::string& key, const std::string& text = {}) {
        GameObject* go = GameObject::CreateUI("Label");
        // Adding the component to an active object would enable it at once, while its key is still
        // empty.
        go->SetActive(false);
        go->AddComponent<Text>()->SetText(text);
        auto* localize = go->AddComponent<UILocalize>();
        localize->key = key;
        return localize;
    }
    static std::string LabelOf(const UILocalize* l) { return l->GetComponent<Text>()->text(); }

    lumora_test::TempContent content;
    TestWorld world;
};

TEST_F(UILocalizeTest, LocalisesWhenFirstEnabledSoItsFirstDrawIsInItsLanguage) {
    UILocalize* label = MakeLabel("s_Play", "placeholder");
    world.Step();
    EXPECT_EQ(LabelOf(label), "placeholder") << "an inactive label is left alone";
    label->gameObject()->SetActive(true);
    EXPECT_EQ(LabelOf(label), "Play") << "shown in the frame it is enabled in, before its first frame";
    // The text is already right although the component hasn't started, so it comes from enabling
    // and not from the first frame.
    EXPECT_FALSE(label->mStarted);
    world.Step();
    EXPECT_TRUE(label->mStarted);
    EXPECT_EQ(LabelOf(label), "Play");
}

TEST_F(UILocalizeTest, ALanguageChangeReachesALabelWhenItIsEnabledAgain) {
    UILocalize* label = MakeLabel("s_Play");
    label->gameObject()->SetActive(true);
    world.Step();
    ASSERT_EQ(LabelOf(label), "Play");
    Localization::SetLanguage("French");
    EXPECT_EQ(LabelOf(label), "Play") << "labels do not listen to the change";
    // Switching the object off and on is what makes the label look its key up again.
    label->gameObject()->SetActive(false);
    label->gameObject()->SetActive(true);
    EXPECT_EQ(LabelOf(label), "Jouer");
}

// With no key set, the label's own text "s_Level" is taken as the key and stored. That is why the
// French pass works: by then the label shows "Level", which is not a key.
TEST_F(UILocalizeTest, EmptyKeyTakesTheLabelsTextAndKeepsIt) {
    UILocalize* label = MakeLabel("", "s_Level");
    label->gameObject()->SetActive(true);
    world.Step();
    EXPECT_EQ(LabelOf(label), "Level");
    EXPECT_EQ(label->key, "s_Level");
    Localization::SetLanguage("French");
    // Toggles the component alone, where the test above toggles the whole object; both have to
    // refresh the text.
    label->SetEnabled(false);
    label->SetEnabled(true);
    EXPECT_EQ(LabelOf(label), "Niveau");

    // With neither a key nor a text there is nothing to look up, and both stay empty.
    UILocalize* empty = MakeLabel("", "");
    empty->gameObject()->SetActive(true);
    world.Step();
    EXPECT_EQ(LabelOf(empty), "");
    EXPECT_EQ(empty->key, "");
}

TEST_F(UILocalizeTest, OnAnInputFieldsLabelSetsTheFieldCutToItsLimit) {
    GameObject* fieldObject = GameObject::CreateUI("Field");
    auto* field = fieldObject->AddComponent<engine::InputField>();
    // "A rather long text" cut to 8 characters is "A rather": one letter, a blank and six letters.
    field->SetCharacterLimit(8);
    UILocalize* label = MakeLabel("s_Long");
    label->transform()->SetParent(fieldObject->transform());
    // The field has to know the label as its text component before the label is enabled, so that
    // the text goes to the field and its limit applies.
    field->textComponent = label->GetComponent<Text>();
    label->gameObject()->SetActive(true);
    world.Step();
    EXPECT_EQ(field->text(), "A rather");
}

TEST_F(UILocalizeTest, AnImageFirstMeansNothingIsShown) {
    GameObject* go = GameObject::CreateUI("Icon");
    go->SetActive(false);
    // The image is added before the text, and that order is the point of the test: the key is
    // valid, yet the text stays unchanged.
    go->AddComponent<engine::Image>();
    go->AddComponent<Text>()->SetText("unchanged");
    go->AddComponent<UILocalize>()->key = "s_Play";
    go->SetActive(true);
    world.Step();
    EXPECT_EQ(go->GetComponent<Text>()->text(), "unchanged");
}

TEST_F(UILocalizeTest, WithNumberShowsTheTextABlankAndTheNumber) {
    struct Case {
        const char* key;
        int number;
        const char* expected;
    };
    // The minus sign is kept, and "s_None" is not in the table, so the key itself stands in front
    // of the number.
    for (Case c : {Case{"s_Level", 3, "Level 3"}, Case{"s_Level", -2, "Level -2"}, Case{"s_None", 7, "s_None 7"}}) {
        SCOPED_TRACE(c.expected);
        GameObject* go = GameObject::CreateUI("Title");
        go->SetActive(false);
        auto* text = go->AddComponent<Text>();
        auto* localize = go->AddComponent<UILocalizeWithNumber>();
        // This component writes to the label given here, so it has to be set before the object is
        // activated.
        localize->txtText = text;
        localize->key = c.key;
        localize->number = c.number;
        go->SetActive(true);
        EXPECT_EQ(text->text(), c.expected) << "localised as soon as it is enabled";
        // The first frame must not add the number a second time, as in "Level 3 3".
        world.Step();
        EXPECT_EQ(text->text(), c.expected);
    }
}

}  // namespace
