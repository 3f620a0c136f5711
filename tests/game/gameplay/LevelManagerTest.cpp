#include "game/gameplay/LevelManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/Addressables.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/ItemFind.h"
#include "game/gameplay/MultiTouchScrollRect.h"
#include "game/gameplay/Vistrel.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

std::vector<int> PlayOrderIds() {
    std::vector<int> ids;
    for (int i = 1; i <= 35; ++i) ids.push_back(i);
    for (int i = 1001; i <= 1005; ++i) ids.push_back(i);
    return ids;
}

// The game's own content folder, with the generated level templates.
class ShippedLevels : public ::testing::Test {
protected:
    ShippedLevels() {
        ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
        LevelManager::itemFinds.clear();
    }
    ~ShippedLevels() override {
        LevelManager::itemFinds.clear();
        ContentFolder::Set({});
    }
    TestWorld world;

    GameObject* Load(int number, AsyncOperationHandle& handle) {
        handle = Addressables::LoadAssetAsync("Level " + std::to_string(number));
        world.Step();
        return handle.Status() == AsyncOperationStatus::Succeeded ? handle.Result() : nullptr;
    }
};

TEST_F(ShippedLevels, EveryLevelOfThePlayOrderHasATemplateTheViewCanZoom) {
    for (int number : PlayOrderIds()) {
        SCOPED_TRACE("Level " + std::to_string(number));
        AsyncOperationHandle handle;
        GameObject* level = Load(number, handle);
        ASSERT_NE(level, nullptr);
        auto* manager = level->GetComponent<LevelManager>();
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(manager->content);
        ASSERT_TRUE(manager->viewTranform);
        EXPECT_GE(manager->zoomMaxValue, 2);
        EXPECT_TRUE(manager->content->transform()->IsChildOf(manager->viewTranform.Get()));
        const Vector2 size = manager->content->sizeDelta();
        EXPECT_GE(size.x, 2000);
        EXPECT_GE(size.y, 2000);

        std::vector<ItemFind*> items = manager->content->gameObject()->GetComponentsInChildren<ItemFind>(true);
        EXPECT_GE(items.size(), 5u);
        for (ItemFind* item : items) {
            EXPECT_EQ(item->transform()->parent(), manager->content->transform()) << "items sit directly under the picture";
            EXPECT_NE(item->GetComponent<Button>(), nullptr);
            // Reachable within the level's own maximum zoom.
            EXPECT_LE(item->zoomValueAllowSeeItem / 3, static_cast<float>(manager->zoomMaxValue));
        }
        // Smaller items ask for more zoom.
        std::sort(items.begin(), items.end(), [](ItemFind* a, ItemFind* b) {
            return a->GetComponent<RectTransform>()->sizeDelta().x < b->GetComponent<RectTransform>()->sizeDelta().x;
        });
        for (size_t i = 1; i < items.size(); ++i)
            EXPECT_GE(items[i - 1]->zoomValueAllowSeeItem, items[i]->zoomValueAllowSeeItem);

        int decorations = 0;
        for (Image* image : manager->content->gameObject()->GetComponentsInChildren<Image>(true))
            if (image->gameObject()->CompareTag("BlockRaycast")) ++decorations;
        EXPECT_GE(decorations, 1);
        handle.Release();
    }
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 0);
}

TEST_F(ShippedLevels, PlacedLevelIsGatedByZoomAndClearsItsItemsWhenDestroyed) {
    Canvas* canvas = lumora_test::MakeCanvas("Canvas");
    RectTransform* scrollObject = lumora_test::MakeRect(canvas->transform(), "ScrollView", {0, 0}, {1080, 1920});
    auto* pan = scrollObject->gameObject()->AddComponent<MultiTouchScrollRect>();
    auto* view = scrollObject->gameObject()->AddComponent<Vistrel>();
    view->SetEnabled(false);

    AsyncOperationHandle handle;
    GameObject* level = Load(7, handle);
    ASSERT_NE(level, nullptr);
    GameObject* placed = Object::Instantiate(level, scrollObject);
    auto* manager = placed->GetComponent<LevelManager>();
    ASSERT_NE(manager, nullptr);
    const size_t itemCount = manager->content->gameObject()->GetComponentsInChildren<ItemFind>().size();
    EXPECT_EQ(LevelManager::itemFinds.size(), itemCount);

    pan->content = manager->content;
    pan->viewport = manager->viewTranform;
    view->minMaxZoom = {view->minMaxZoom.min, static_cast<float>(manager->zoomMaxValue)};
    view->SetEnabled(true);
    world.Step();

    ItemFind* smallest = nullptr;
    for (const Ref<ItemFind>& item : LevelManager::itemFinds)
        if (!smallest || item->zoomValueAllowSeeItem > smallest->zoomValueAllowSeeItem) smallest = item.Get();
    ASSERT_NE(smallest, nullptr);
    const float threshold = smallest->zoomValueAllowSeeItem / 3;
    ASSERT_GT(threshold, 1.0f);

    view->SetTargetZoom(threshold - 0.01f);
    view->SetCurrentZoom(threshold - 0.01f);
    world.StepFrames(2);
    EXPECT_FALSE(smallest->button->interactable);
    view->SetTargetZoom(threshold);
    view->SetCurrentZoom(threshold);
    world.StepFrames(2);
    EXPECT_TRUE(smallest->button->interactable);

    Object::Destroy(placed);
    world.Step();
    EXPECT_TRUE(LevelManager::itemFinds.empty());
    world.Step();
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);
}

}  // namespace
