/*
 * Drives the shipped confirm box with taps and the Escape key, and checks which callback runs,
 * what the labels show and that the box closes. Each test starts in an empty scene holding the
 * back-key stack, opens the box through Open and fills it with one of the AddMessage calls.
 * Opening and closing take time, so the world is run after each before the test taps or looks at
 * the result. The taps go to fixed screen positions, so moving a button in the template means
 * changing them here.
 */
#include "game/screens/ConfirmBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/content/ContentFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "engine/time/Time.h"
#include "game/framework/BaseScenes.h"

using namespace engine;
using engine::testing::TestInput;
using engine::testing::TestWorld;

namespace {

// Where the template's buttons sit on the 1080 x 1920 screen.
constexpr Vector2 kYes{340, 760};
// Yes and no share one height and lie 200 to either side of the middle of the 1080 wide screen:
// 540 - 200 = 340 and 540 + 200 = 740.
constexpr Vector2 kNo{740, 760};
constexpr Vector2 kClose{900, 1220};

// The shipped confirm box template, in a scene with the back-key stack.
class ConfirmBoxTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the world already exists when the scene is
    // loaded. The builder adds nothing and only reports success, which leaves BaseScenes as the
    // one thing the tests put in the scene.
    ConfirmBoxTest() {
        ContentFolder::Set(std::filesystem::path(LUMORA_SOURCE_DIR) / "content");
        SceneManager::RegisterBuilder("Game", [](Scene) { return true; });
        SceneManager::SetBuildList({"Game"});
        SceneManager::LoadFirstScene();
        GameObject::Create("Scene")->AddComponent<BaseScenes>();
    }
    ~ConfirmBoxTest() override { ContentFolder::Set({}); }

    // Returns null when Setup does, so callers assert on the result before using it.
    ConfirmBox* Open() {
        ConfirmBox* box = ConfirmBox::Setup();
        if (box) world.RunFor(0.6);  // popped in
        return box;
    }

    TestWorld world{1.0 / 60};
    // Holds on to the world it is given, so it has to be declared after it.
    TestInput input{world};
    int yes = 0;
    int no = 0;
};

// The two numbers at the end are the expected counts of the yes and no callbacks, compared with
// the fixture's counters of the same names.
struct AnswerCase {
    const char* name;
    bool withCloseButton;
    std::function<void(TestInput&)> answer;
    int yes;
    int no;
};

// Takes the plain fixture and adds GetParam to it, so the TEST_F and TEST_P tests share one setup.
class ConfirmBoxAnswer : public ConfirmBoxTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ConfirmBoxAnswer, EachWayOfClosingRunsOnlyItsOwnAction) {
    const AnswerCase& c = GetParam();
    ConfirmBox* box = Open();
    ASSERT_NE(box, nullptr);
    // The variant with a close button takes only a yes action, so the no counter has to stay 0 in
    // that case.
    if (c.withCloseButton) box->AddMessageYesHasCloseBtn("Title", "Sure?", [this] { ++yes; });
    else box->AddMessageYesNo("Title", "Sure?", [this] { ++yes; }, [this] { ++no; });
    world.Step();
    c.answer(input);
    // Gives the closing animation time to end, as the box goes inactive only after it.
    world.RunFor(0.7);
    EXPECT_EQ(yes, c.yes);
    EXPECT_EQ(no, c.no);
    EXPECT_FALSE(box->gameObject()->activeSelf()) << "every way closes the box";
    // The box must leave the back-key stack however it was closed, or a later back key would still
    // find it there.
    EXPECT_TRUE(BaseScenes::_backObjs().empty());
}

// The back key and the close button expect 0 and 0: dismissing the box is not the same as
// answering no.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConfirmBoxAnswer,
    ::testing::Values(AnswerCase{"YesButton", false, [](TestInput& in) { in.Tap(kYes); }, 1, 0},
                      AnswerCase{"NoButton", false, [](TestInput& in) { in.Tap(kNo); }, 0, 1},
                      AnswerCase{"BackKey", false, [](TestInput& in) { in.PressKey(KeyCode::Escape); }, 0, 0},
                      AnswerCase{"CloseButton", true, [](TestInput& in) { in.Tap(kClose); }, 0, 0}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(ConfirmBoxTest, EmptyAnswerTextsShowTheLocalisedYesAndNo) {
    ConfirmBox* box = Open();
    ASSERT_NE(box, nullptr);
    box->AddMessageYesNo("T", "M", {}, {}, "Sure", "Never");
    EXPECT_EQ(box->textYes->text(), "Sure");
    EXPECT_EQ(box->textNo->text(), "Never");
    // Filled again without closing, so the default labels must overwrite "Sure" and "Never" from
    // the call before.
    box->AddMessageYesNo("T", "M", {}, {});
    EXPECT_EQ(box->textYes->text(), "Yes");
    EXPECT_EQ(box->textNo->text(), "No");
    EXPECT_EQ(box->titleText->text(), "T");
    EXPECT_EQ(box->messegerText->text(), "M");
    EXPECT_FALSE(box->closeBtn->gameObject()->activeSelf());

    // Sets a yes label that differs from the default, so the check after the one-answer notice can
    // tell a kept label from a reset one.
    box->AddMessageYesNo("T", "M", {}, {}, "Go", "");
    box->AddMessageYes("Notice", "Done", {});
    EXPECT_FALSE(box->noBtn->gameObject()->activeSelf());
    EXPECT_EQ(box->textYes->text(), "Go") << "a one-answer notice keeps the last yes label";

    input.Tap(kYes);
    world.RunFor(0.7);
    EXPECT_FALSE(box->gameObject()->activeSelf()) << "absent actions still close the box";
}

TEST_F(ConfirmBoxTest, ARefillReplacesTheAnswerAndTheHooksRunAsDocumented) {
    ConfirmBox* box = Open();
    ASSERT_NE(box, nullptr);
    int first = 0;
    int offs = 0;
    int hides = 0;
    box->moreActionOff = [&offs] { ++offs; };
    // Filled twice while open: only the second action may run on the tap, so first stays 0 and yes
    // becomes 1.
    box->AddMessageYes("A", "a", [&first] { ++first; });
    box->AddMessageYes("B", "b", [this] { ++yes; });
    box->actionHide = [&hides] { ++hides; };
    // Nothing here sets the scale back, so the second opening and closing below also run with game
    // time stopped.
    Time::SetTimeScale(0);  // the close runs on unscaled time
    input.Tap(kYes);
    world.RunFor(0.7);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(offs, 1);
    EXPECT_EQ(hides, 1);
    EXPECT_NEAR(box->mainPanel->localScale().x, 0.0f, 1e-4);
    EXPECT_FALSE(box->gameObject()->activeSelf());

    // The same object comes back, and its hooks with it. That is why the second close raises offs
    // to 2, while hides stays at 1.
    ASSERT_EQ(Open(), box) << "one box per scene";
    box->AddMessageYes("C", "c", {});
    input.Tap(kYes);
    world.RunFor(0.7);
    EXPECT_EQ(offs, 2) << "the close hook stays set";
    EXPECT_EQ(hides, 1) << "the hide hook is one-shot";
}

}  // namespace
