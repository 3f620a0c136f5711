/*
 * Plays through the shipped rating dialog and checks its visible state, the address handed to the
 * platform and the stored answer together. The fixture points the content folder at the source
 * tree and makes a manager; Open then shows the dialog and runs one frame before a test presses
 * stars or calls a button handler. CanShowRate links the parts: it turns false once the offer is
 * answered, and a later Show then leaves the dialog closed.
 */
#include "game/screens/RateGameDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentFolder.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Image.h"
#include "game/screens/DialogManager.h"

using engine::PlayerPrefs;
using engine::testing::TestWorld;
using Quenby::RateGameDialog;

namespace {

struct RateCase {
    const char* name;
    // Indexes count from zero, so {4, 1} is the fifth star and then the second. An empty list
    // presses rate with the stars as they opened.
    std::vector<int> taps;  // star indexes, in order
    bool opensStore;
};

// The shipped dialog under a manager with a package name.
class RateDialogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
        manager = engine::GameObject::Create("DialogManager")->AddComponent<Quenby::DialogManager>();
        manager->packageName = "com.example.game";
    }
    // The content folder is set through a static call, so it is cleared here to keep one test's
    // path from reaching the next.
    void TearDown() override { engine::ContentFolder::Set({}); }

    // Returns null when the manager has no dialog to give, so callers assert on the result before
    // they use it.
    RateGameDialog* Open() {
        RateGameDialog* dialog = manager->RateGameDialog();
        if (!dialog) return nullptr;
        dialog->Show();
        world.Step();  // its first frame wires the stars
        return dialog;
    }
    // Counts sprites equal to yellowStar without checking which stars carry them, so a result of 2
    // says how many are lit, not where.
    static int Yellow(const RateGameDialog& d) {
        int n = 0;
        for (const auto& star : d.starButton)
            if (star->GetComponent<engine::Image>()->sprite == d.yellowStar) ++n;
        return n;
    }

    TestWorld world;
    Quenby::DialogManager* manager = nullptr;
};

class RateDialog : public RateDialogFixture, public ::testing::WithParamInterface<RateCase> {};

// The shipped dialog's five stars, tapped as a player taps them, then its rate button.
TEST_P(RateDialog, TheLastStarTappedDecidesWhetherRateOpensTheStore) {
    const RateCase& c = GetParam();
    RateGameDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // Stops the test before the taps index into starButton, where a shorter list would be read out
    // of bounds.
    ASSERT_EQ(dialog->starButton.size(), 5u);
    EXPECT_EQ(Yellow(*dialog), 5) << "every star starts yellow";
    for (int star : c.taps) dialog->starButton[static_cast<size_t>(star)]->Press();
    if (!c.taps.empty()) {
        // A tap lights its own star and those before it, hence the plus one: index 3 gives 4
        // yellow stars, and {4, 1} ends at 2 because the later tap replaces the earlier one.
        EXPECT_EQ(Yellow(*dialog), c.taps.back() + 1);
    }
    dialog->OnClickRate();
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    const auto& opened = engine::Application::openedURLs();
    EXPECT_EQ(!opened.empty(), c.opensStore);
    if (c.opensStore) {
        EXPECT_EQ(opened.back(), "market://details?id=com.example.game");
    }
    // A stored 1 goes with CanShowRate being false, the reverse of what the key suggests. The
    // default of 0 makes a missing key and a stored 0 look alike here.
    EXPECT_EQ(PlayerPrefs::GetInt("CAN_SHOW_RATE", 0), c.opensStore ? 1 : 0);
    EXPECT_EQ(RateGameDialog::CanShowRate(), !c.opensStore);

    // Offered again: after a low rating it opens with every star yellow; after the store, never.
    dialog->Show();
    EXPECT_EQ(dialog->gameObject()->activeSelf(), !c.opensStore);
    if (!c.opensStore) {
        EXPECT_EQ(Yellow(*dialog), 5);
        // The flag returns to true along with the stars, so a low tap from the previous showing
        // does not decide the next one.
        EXPECT_TRUE(dialog->canRateStore);
    }
}

// The boundary lies between index 2, which keeps the store closed, and index 3, which opens it.
// The two-tap cases use the same stars in both orders, so neither the highest nor the first tap
// could pass for the last.
INSTANTIATE_TEST_SUITE_P(RateGameDialog, RateDialog,
                         ::testing::Values(RateCase{"NoStarTapped", {}, true}, RateCase{"SecondStar", {1}, false},
                                           RateCase{"ThirdStar", {2}, false}, RateCase{"FourthStar", {3}, true},
                                           RateCase{"FifthThenSecond", {4, 1}, false},
                                           RateCase{"SecondThenFifth", {1, 4}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RateDialog, MaybeLaterClosesAndStoresNothing) {
    RateGameDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->OnClickMaybeLater();
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    // HasKey is asked instead of GetInt because a default value could hide a stored 0.
    EXPECT_FALSE(PlayerPrefs::HasKey("CAN_SHOW_RATE"));
    EXPECT_TRUE(engine::Application::openedURLs().empty());
}

// Here the offer counts as answered although no address was opened, unlike the refused addresses
// further down, which leave it standing.
TEST_F(RateDialog, AnEmptyPackageNameOpensNothingButIsNotOfferedAgain) {
    manager->packageName.clear();
    RateGameDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->OnClickRate();
    EXPECT_TRUE(engine::Application::openedURLs().empty());
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning, "package name"));
    EXPECT_FALSE(RateGameDialog::CanShowRate());
}

struct OpenerCase {
    const char* name;
    const char* opens;   // the scheme the platform opens, or none
    const char* opened;  // the address handed over, or none
};

class RateStoreAddress : public RateDialogFixture, public ::testing::WithParamInterface<OpenerCase> {};

// On a desktop the store app's address is refused: the browser gets the same page, and where
// nothing opens at all the player has seen no page, so the offer stays.
TEST_P(RateStoreAddress, RateOpensWhatThePlatformCanOpenAndOnlyThatAnswersTheOffer) {
    const OpenerCase& c = GetParam();
    // A std::string must not be built from a null pointer, so null becomes an empty scheme. The
    // filter captures its own copy and does not depend on this local.
    std::string scheme = c.opens ? c.opens : "";
    engine::Application::SetURLFilter(
        [scheme](std::string_view url) { return !scheme.empty() && url.substr(0, scheme.size()) == scheme; });
    RateGameDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->OnClickRate();
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    const auto& opened = engine::Application::openedURLs();
    if (c.opened) {
        // Exactly one entry is expected, so with "https:" the refused market address must not be
        // listed beside the web page that was opened.
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], c.opened);
    } else {
        EXPECT_TRUE(opened.empty());
    }
    EXPECT_EQ(RateGameDialog::CanShowRate(), c.opened == nullptr);
    dialog->Show();
    EXPECT_EQ(dialog->gameObject()->activeSelf(), c.opened == nullptr) << "offered again only when nothing opened";
}

INSTANTIATE_TEST_SUITE_P(
    RateGameDialog, RateStoreAddress,
    ::testing::Values(OpenerCase{"TheStoreApp", "market:", "market://details?id=com.example.game"},
                      OpenerCase{"OnlyTheWeb", "https:", "https://play.google.com/store/apps/details?id=com.example.game"},
                      OpenerCase{"Nothing", nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
