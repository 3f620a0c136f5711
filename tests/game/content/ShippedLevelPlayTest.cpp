// The shipped game scene played through real taps: the pick-item button finds items until the
// level is won, and taps on what lies over the picture do not count as wrong taps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneDocuments.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/YarbBase/Observer.h"
#include "game/framework/YarbBase/ObserverName.h"
#include "game/gameplay/BlockRaycastIcon.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/ItemFind.h"
#include "game/gameplay/ItemFindSlot.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/SpawnLevelManager.h"
#include "game/gameplay/Vistrel.h"
#include "game/gameplay/WaitShowTutorial.h"
#include "game/screens/MusicManager.h"
#include "tests/support/ConsentAnswered.h"
#include "tests/support/RateAnswered.h"

using namespace engine;
using Bus = YarbBase::DesignPattern::Observer;
using YarbBase::DesignPattern::ObserverName;

namespace {

Vector2 CenterOf(const GameObject& go) {
    auto* rect = dynamic_cast<const RectTransform*>(go.transform());
    Vector3 c = rect ? rect->TransformPoint(Vector3(rect->rect().center())) : go.transform()->position();
    return {c.x, c.y};
}

class ShippedLevelPlay : public ::testing::Test {
protected:
    void SetUp() override {
        ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
        ASSERT_TRUE(SceneDocuments::Install());
        onWin = Bus::CallBackObserver::From([this](const std::any&) { winAt = Time::timeAsDouble(); });
        Bus::Instance().AddObserver(ObserverName::WIN, onWin);
    }
    void TearDown() override {
        Bus::Instance().RemoveObserver(ObserverName::WIN, onWin);
        ContentFolder::Set({});
    }

    // Boots the shipped content at a play position, the way the runner does, and waits until
    // the pick-item button is wired (3 s after the hand-over).
    void Boot(int position) {
        lumora_test::AnswerConsent();
        lumora_test::AnswerRateOffer();
        StartupHooks::RunBeforeSceneLoad();
        SceneManager::LoadFirstScene();
        // The loading scene sets the launch position in its first frames.
        world.StepFrames(2);
        DataManager::SetCurrentLevel(position);
        ASSERT_TRUE(world.RunUntil(
            [this] {
                spawner = Object::FindObjectOfType<SpawnLevelManager>();
                return spawner && spawner->CurrentLevel;
            },
            15));
        world.RunFor(3.5);
    }

    // Taps the pick-item button, once a second, until the level is won.
    void WinWithThePickItemButton() {
        ASSERT_TRUE(spawner->buttonPickItem);
        Vector2 button = CenterOf(*spawner->buttonPickItem->gameObject());
        for (int i = 0; i < 20 && winAt < 0; ++i) {
            input.Tap(button);
            world.RunFor(1.0);
        }
        ASSERT_GE(winAt, 0) << "the level was not won";
    }

    static int EffectOneShots() {
        int n = 0;
        if (MusicManager* music = MusicManager::Instance())
            for (const auto& source : music->effectSource)
                if (source) n += source->oneShotCount();
        return n;
    }

    static int LiveStarBursts(int* particles) {
        int objects = 0;
        *particles = 0;
        for (ParticleSystem* ps : Object::FindObjectsOfType<ParticleSystem>(true))
            if (ps->gameObject()->GetName().rfind("StarExplosion", 0) == 0) {
                ++objects;
                *particles += ps->particleCount();
            }
        return objects;
    }

    engine::testing::TestWorld world{1.0 / 30};
    engine::testing::TestInput input{world};
    Bus::CallBackObserver onWin;
    double winAt = -1;
    SpawnLevelManager* spawner = nullptr;
};

TEST_F(ShippedLevelPlay, TheLastFindPlaysTheFinalStepSoundOnTheEffectChannel) {
    ASSERT_NO_FATAL_FAILURE(Boot(3));
    ASSERT_NO_FATAL_FAILURE(WinWithThePickItemButton());
    // The last tap's find sound (0.6 s) has ended 0.7 s after the win; the final step (1.4 s)
    // still sounds, and nothing else plays on the effect channel then.
    world.RunUntil([this] { return Time::timeAsDouble() >= winAt + 0.7; });
    EXPECT_EQ(EffectOneShots(), 1);
}

// The spawned level is a copy of its template: every item's icon, button and click listener
// reach the copy's own components, never the template's, and each copy woke into the item list.
TEST_F(ShippedLevelPlay, EverySpawnedItemReachesItsOwnCopy) {
    ASSERT_NO_FATAL_FAILURE(Boot(3));
    std::vector<ItemFind*> items = Object::FindObjectsOfType<ItemFind>();
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(LevelManager::ItemAmount(), static_cast<int>(items.size()));
    for (ItemFind* item : items) {
        SCOPED_TRACE(item->gameObject()->GetName());
        ASSERT_TRUE(item->icon);
        EXPECT_EQ(item->icon->gameObject(), item->gameObject());
        auto* button = item->GetComponent<Button>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(item->button.Get(), button);
        ASSERT_EQ(button->onClick.GetPersistentEventCount(), 1);
        EXPECT_EQ(button->onClick.GetPersistentTarget(0), item);
        EXPECT_FALSE(item->gameObject()->IsDormant());
    }
}

TEST_F(ShippedLevelPlay, StarBurstsRemoveThemselvesAfterTheWin) {
    ASSERT_NO_FATAL_FAILURE(Boot(3));
    const int items = LevelManager::ItemAmount();
    ASSERT_NO_FATAL_FAILURE(WinWithThePickItemButton());
    world.RunFor(3);
    int particles = 0;
    EXPECT_EQ(LiveStarBursts(&particles), 0) << "one burst for each of the " << items << " finds stays behind";
    EXPECT_EQ(particles, 0);
}

TEST_F(ShippedLevelPlay, TheIdleNudgeStaysHiddenAfterTheWin) {
    ASSERT_NO_FATAL_FAILURE(Boot(3));
    auto* nudge = Object::FindObjectOfType<WaitShowTutorial>();
    ASSERT_TRUE(nudge && nudge->hand);
    ASSERT_NO_FATAL_FAILURE(WinWithThePickItemButton());
    world.RunFor(nudge->waitTime + 5);
    EXPECT_FALSE(nudge->hand->activeSelf());
}

TEST_F(ShippedLevelPlay, TheWinBurstsTheScenesConfetti) {
    ASSERT_NO_FATAL_FAILURE(Boot(3));
    auto* controller = GameController::Instance();
    ASSERT_NE(controller, nullptr);
    ASSERT_FALSE(controller->confettis.empty()) << "the game scene sets no confetti";
    ASSERT_NO_FATAL_FAILURE(WinWithThePickItemButton());
    bool burst = world.RunUntil(
        [controller] {
            for (const auto& c : controller->confettis)
                if (c && c->particleCount() > 0) return true;
            return false;
        },
        8);
    EXPECT_TRUE(burst);
}

TEST_F(ShippedLevelPlay, TheTitleNumbersTheLevelOnceBeforeItsName) {
    ASSERT_NO_FATAL_FAILURE(Boot(2));
    const std::string title = spawner->CurrentLevel->levelTile->text();
    EXPECT_EQ(title.rfind("Level 2 ", 0), 0u) << title;
    EXPECT_EQ(title.find("Level", 1), std::string::npos) << title;
}

struct CoverTapCase {
    const char* name;
    // Where the tap lands, found in the running scene.
    Vector2 (*where)(SpawnLevelManager&);
};

class ShippedCoverTap : public ShippedLevelPlay, public ::testing::WithParamInterface<CoverTapCase> {};

// Only a tap on the picture itself locks the items; what lies over it does not.
TEST_P(ShippedCoverTap, IsNoWrongTap) {
    ASSERT_NO_FATAL_FAILURE(Boot(3));
    auto* view = Object::FindObjectOfType<Vistrel>();
    ASSERT_TRUE(view && view->enabled());
    input.Tap(GetParam().where(*spawner));
    world.StepFrames(3);
    EXPECT_LE(view->currentDelayClick, 0.0f);
    EXPECT_TRUE(Object::FindObjectsOfType<BlockRaycastIcon>().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShippedCoverTap,
    ::testing::Values(
        CoverTapCase{"SlotBarBesideTheSlots",
                     [](SpawnLevelManager& s) {
                         Vector2 bar = CenterOf(*s.CurrentLevel->itemSlots);
                         return Vector2(1060, bar.y);
                     }},
        CoverTapCase{"SlotIcon",
                     [](SpawnLevelManager& s) { return CenterOf(*s.CurrentLevel->itemFindSlots.at(0)->icon->gameObject()); }},
        CoverTapCase{"PickItemButton", [](SpawnLevelManager& s) { return CenterOf(*s.buttonPickItem->gameObject()); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The check above can fail: a tap on the bare picture does lock.
TEST_F(ShippedLevelPlay, ATapOnTheBarePictureLocks) {
    ASSERT_NO_FATAL_FAILURE(Boot(3));
    auto* view = Object::FindObjectOfType<Vistrel>();
    ASSERT_TRUE(view && view->enabled());
    // A point of the picture clear of every item and decoration on it.
    auto* picture = dynamic_cast<RectTransform*>(spawner->CurrentLevel->content.Get());
    ASSERT_NE(picture, nullptr);
    auto covered = [picture](Vector2 p) {
        for (int i = 0; i < picture->childCount(); ++i) {
            auto* child = dynamic_cast<RectTransform*>(picture->GetChild(i));
            if (!child || !child->gameObject()->activeInHierarchy()) continue;
            Vector3 corners[4];
            child->GetWorldCorners(corners);
            if (p.x > corners[0].x - 30 && p.x < corners[2].x + 30 && p.y > corners[0].y - 30 && p.y < corners[2].y + 30)
                return true;
        }
        return false;
    };
    Vector2 at{-1, -1};
    for (float y = 500; y < 1700 && at.x < 0; y += 100)
        for (float x = 100; x < 1000 && at.x < 0; x += 100)
            if (!covered({x, y})) at = {x, y};
    ASSERT_GE(at.x, 0);
    input.Tap(at);
    world.StepFrames(3);
    EXPECT_GT(view->currentDelayClick, 0.0f);
}

}  // namespace
