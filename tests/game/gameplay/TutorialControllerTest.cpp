/*
 * Checks the tutorial that walks a player through a level's items one at a time. The fixture
 * builds a small level with items A, B and C, plus the factory that holds the hint-hand template,
 * and plays a find by sending the find notice and running a frame. The tests then read which
 * buttons can be tapped, which item the hint points at and how often zooming was allowed. The last
 * test loads the real first level and compares its tutorial list with the live items.
 */
#include "game/gameplay/TutorialController.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/Addressables.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "game/framework/YarbBase/Observer.h"
#include "game/framework/YarbBase/ObserverName.h"
#include "game/gameplay/CreateManager.h"
#include "game/gameplay/ItemFind.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/ZoomHand.h"

namespace {

using engine::GameObject;
using YarbBase::DesignPattern::Observer;
using YarbBase::DesignPattern::ObserverName;

class TutorialControllerTest : public ::testing::Test {
protected:
    TutorialControllerTest() {
        GameObject* handTemplate = GameObject::CreateUI("HintHand");
        handTemplate->SetActive(false);
        factory = GameObject::Create("CreateManager")->AddComponent<CreateManager>();
        factory->hintHand = handTemplate->AddComponent<ZoomHand>();

        GameObject* root = GameObject::CreateUI("Level 1");
        level = root->AddComponent<LevelManager>();
        GameObject* picture = GameObject::CreateUI("Picture", root->transform());
        for (const char* name : {"A", "B", "C"}) {
            GameObject* item = GameObject::CreateUI(name, picture->transform());
            item->AddComponent<engine::Button>();
            items.push_back(item->AddComponent<ItemFind>());
        }
        // The fields are filled after the component is added. The lesson does not start until a
        // frame runs, so a test can still change the list before its first step.
        tutorial = root->AddComponent<TutorialController>();
        tutorial->levelManager = level;
        tutorial->itemFinds = items;
        allowZoom = Observer::CallBackObserver::From([this](const std::any&) { ++allowZoomCount; });
        Observer::Instance().AddObserver(ObserverName::ALLOW_ZOOM, allowZoom);
    }
    ~TutorialControllerTest() override {
        // The callback captures the fixture, so it must leave the shared observer before the
        // fixture is gone.
        Observer::Instance().RemoveObserver(ObserverName::ALLOW_ZOOM, allowZoom);
    }

    // Which items can be tapped, as a string such as "A".
    std::string Tappable() const {
        std::string out;
        // Goes through the fixture's three items and not the tutorial's list, so items outside
        // that list show up too.
        for (const auto& item : items)
            if (item->button->interactable) out += item->gameObject()->GetName();
        return out;
    }
    std::string Hinted() const {
        if (!level->currentHint || !level->currentHint->Item()) return "";
        return level->currentHint->Item()->gameObject()->GetName();
    }
    void Find() {
        // The notice carries no item: the tutorial moves on by counting finds, not by which item
        // was tapped.
        Observer::Instance().Notify(ObserverName::COMPLETE_FIND_ONE_ITEM);
        world.Step();
    }

    engine::testing::TestWorld world;
    engine::Ref<CreateManager> factory;
    engine::Ref<LevelManager> level;
    std::vector<engine::Ref<ItemFind>> items;
    engine::Ref<TutorialController> tutorial;
    Observer::CallBackObserver allowZoom;
    int allowZoomCount = 0;
};

TEST_F(TutorialControllerTest, TeachesOneItemAtATimeAndAllowsZoomAfterTheFirstFind) {
    world.Step();
    EXPECT_EQ(Tappable(), "A");
    EXPECT_EQ(Hinted(), "A");
    EXPECT_EQ(allowZoomCount, 0);

    Find();
    EXPECT_EQ(Hinted(), "B");
    EXPECT_TRUE(items[1]->button->interactable);
    EXPECT_EQ(allowZoomCount, 1);

    Find();
    EXPECT_EQ(Hinted(), "C");
    EXPECT_TRUE(items[2]->button->interactable);
    EXPECT_EQ(allowZoomCount, 2);

    // The list has ended: nothing changes.
    Find();
    EXPECT_EQ(Hinted(), "C");
    EXPECT_EQ(allowZoomCount, 2);
    // Three finds move the index from 0 to 3, one past the last item.
    EXPECT_EQ(tutorial->currentIndex, 3);
}

TEST_F(TutorialControllerTest, OneHintHandAtATime) {
    world.Step();
    Find();
    Find();
    world.Step();
    int hands = 0;
    // The template is a ZoomHand too and is left out of the count. If old hands stayed, the hints
    // for A, B and C would give 3.
    for (ZoomHand* hand : engine::Object::FindObjectsOfType<ZoomHand>())
        if (hand != factory->hintHand.Get()) ++hands;
    EXPECT_EQ(hands, 1);
}

TEST_F(TutorialControllerTest, AbsentEntriesAndAnEmptyListAreSkipped) {
    tutorial->itemFinds = {nullptr, items[1]};
    world.Step();
    // Only items in the tutorial's list are locked, so B is locked while A and C keep their
    // buttons. The absent first entry gives no hint but still takes a turn, and the next find
    // reaches B.
    EXPECT_EQ(Tappable(), "AC");
    EXPECT_EQ(Hinted(), "");
    Find();
    EXPECT_EQ(Hinted(), "B");

    auto* empty = GameObject::Create("Empty")->AddComponent<TutorialController>();
    empty->levelManager = level;
    world.Step();
    Find();
    // The index counts a find even when the list is empty.
    EXPECT_EQ(empty->currentIndex, 1);
}

TEST(FirstLevelTutorial, TheFirstLevelTeachesEveryItemOfItsPicture) {
    engine::testing::TestWorld world;
    engine::ContentFolder::Set(std::filesystem::path(LUMORA_SOURCE_DIR) / "content");
    engine::AsyncOperationHandle request = engine::Addressables::LoadAssetAsync("Level 1");
    ASSERT_TRUE(world.RunUntil([&] { return request.IsDone(); }));
    ASSERT_NE(request.Result(), nullptr);
    GameObject* level = engine::Object::Instantiate(request.Result());
    engine::ContentFolder::Set({});

    auto* tutorial = level->GetComponent<TutorialController>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->levelManager.Get(), level->GetComponent<LevelManager>());
    // Without this check two empty lists would match and the comparison below would prove nothing.
    ASSERT_FALSE(LevelManager::itemFinds.empty());
    ASSERT_EQ(tutorial->itemFinds.size(), LevelManager::itemFinds.size());
    for (std::size_t i = 0; i < tutorial->itemFinds.size(); ++i)
        EXPECT_EQ(tutorial->itemFinds[i].Get(), LevelManager::itemFinds[i].Get());
    engine::Addressables::Release(request);
    engine::Object::DestroyImmediate(level);
}

}  // namespace
