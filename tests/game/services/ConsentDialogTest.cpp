/*
 * Opens the consent dialog from the real content folder and checks how it affects game time and
 * stored preferences. Showing it sets the time scale to 0; an answer is stored and resumes the
 * game, while hiding or destroying it unanswered restores the earlier scale and stores nothing.
 * Button presses are taps at screen positions, so layout and hit testing take part. Content folder
 * and time scale are global, so the fixture resets both at the end.
 */
#include "game/services/ConsentDialog.h"

#include <gtest/gtest.h>

#include <ostream>

#include <fstream>
#include <sstream>

#include "engine/content/ContentFolder.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "engine/time/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/ScreenPoint.h"

using namespace engine;

namespace {

using lumora_test::ScreenCentre;

class ConsentDialogFixture : public ::testing::Test {
protected:
    ConsentDialogFixture() { ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content"); }
    ~ConsentDialogFixture() override {
        ContentFolder::Set({});
        // A test that stops early with the dialog open would otherwise leave time frozen for the
        // next one.
        Time::SetTimeScale(1);
    }
    // Opens the shipped dialog the way the ad facade does, and waits out its pop-in.
    ConsentDialog* Open() {
        ConsentDialog* dialog = ConsentDialog::Setup();
        EXPECT_NE(dialog, nullptr);
        // EXPECT_NE does not stop the function, and ASSERT_NE cannot be used where a value is
        // returned, so null is handed to the caller to check.
        if (!dialog) return nullptr;
        EXPECT_FALSE(dialog->gameObject()->activeSelf()) << "the template is saved hidden";
        dialog->Show();
        world.RunFor(0.6);
        return dialog;
    }
    // Reads the file itself, because PlayerPrefs would also return a value that was never saved.
    std::string PrefsOnDisk() {
        std::ifstream in(world.dataFolder() / PlayerPrefs::kFileName);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    engine::testing::TestWorld world;
    engine::testing::TestInput input{world};
};

struct AnswerCase {
    const char* name;
    // Serves both to pick the button and as the value expected in storage: 1 for yes, 0 for no.
    // Unanswered reads as -1, so declining stays distinct from not having been asked.
    int accept;
    friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
};

class ConsentAnswer : public ConsentDialogFixture, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ConsentAnswer, ATapStoresTheAnswerResumesTheGameAndHidesTheDialog) {
    ConsentDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the game is paused while the dialog is open";
    input.Tap(ScreenCentre(GetParam().accept ? *dialog->buttonYes : *dialog->buttonNo));
    world.StepFrames(2);
    EXPECT_EQ(ConsentDialog::AcceptConsent(), GetParam().accept);
    // Whatever the key's name suggests, 1 means the question has been answered, by a refusal as
    // well; 0 means it is still open.
    EXPECT_EQ(PlayerPrefs::GetInt(ConsentDialog::CAN_SHOW_CONSENT), 1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    // The answer's own save also carries the answered flag, so a crash right after the tap
    // cannot bring the question back.
    std::string disk = PrefsOnDisk();
    EXPECT_NE(disk.find("CAN_SHOW_CONSENT"), std::string::npos) << disk;
    EXPECT_NE(disk.find("ACCEPT_CONSENT"), std::string::npos) << disk;
}

INSTANTIATE_TEST_SUITE_P(Table, ConsentAnswer, ::testing::Values(AnswerCase{"Agree", 1}, AnswerCase{"Decline", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsentDialogFixture, ThePrivacyButtonOpensThePageAndKeepsTheGamePaused) {
    ConsentDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // The list of opened pages is static, so the test measures its growth instead of expecting it
    // to start empty.
    size_t before = Application::openedURLs().size();
    input.Tap(ScreenCentre(*dialog->buttonPrivacyPolicy));
    world.StepFrames(2);
    ASSERT_EQ(Application::openedURLs().size(), before + 1);
    EXPECT_EQ(Application::openedURLs().back(), dialog->privacyPolicyUrl);
    EXPECT_TRUE(dialog->gameObject()->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(ConsentDialog::AcceptConsent(), -1);
}

struct UnansweredCase {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*close)(ConsentDialog&);
    friend void PrintTo(const UnansweredCase& c, std::ostream* os) { *os << c.name; }
};

class ConsentUnanswered : public ConsentDialogFixture, public ::testing::WithParamInterface<UnansweredCase> {};

TEST_P(ConsentUnanswered, GoingWithoutAnAnswerGivesTheTimeScaleBackAndStoresNothing) {
    // Half speed tells a restored scale from one simply reset to 1.
    Time::SetTimeScale(0.5f);
    world.Step();
    ConsentDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    GetParam().close(*dialog);
    // Destroy does not remove the object at once, so frames must pass before its clean-up can give
    // the time scale back.
    world.StepFrames(2);
    EXPECT_EQ(Time::timeScale(), 0.5f) << "the game can never stay frozen behind a dialog that went";
    EXPECT_EQ(PlayerPrefs::GetInt(ConsentDialog::CAN_SHOW_CONSENT), 0);
    EXPECT_EQ(ConsentDialog::AcceptConsent(), -1);
}

INSTANTIATE_TEST_SUITE_P(Table, ConsentUnanswered,
                         ::testing::Values(UnansweredCase{"Hidden", [](ConsentDialog& d) { d.Hide(); }},
                                           UnansweredCase{"Destroyed",
                                                          [](ConsentDialog& d) { Object::Destroy(d.gameObject()); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsentDialogFixture, SetupReusesTheDialogWhileItExistsAndKeepsItAcrossSceneLoads) {
    ConsentDialog* first = ConsentDialog::Setup();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ConsentDialog::Setup(), first);
    EXPECT_TRUE(first->gameObject()->scene()->isPersistent());
    // The ID is read while the object still exists. Comparing pointers later would prove little,
    // because a new dialog may be allocated at the old address.
    int firstId = first->GetInstanceID();
    Object::Destroy(first->gameObject());
    world.Step();
    ConsentDialog* again = ConsentDialog::Setup();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->GetInstanceID(), firstId) << "a gone dialog is made again";
}

}  // namespace
