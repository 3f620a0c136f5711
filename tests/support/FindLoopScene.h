/*
 * Sets up the find loop in two stages. The constructor clears the preferences, installs the play
 * order and catalogue, and creates the controller, spawner, canvas and effect factory. SetProgress
 * then places the player, and BuildLevel lays out the picture, items, slot bar and texts and wires
 * them into a LevelManager. Neither stage steps the world, so a test decides when the objects run.
 * Play order and assets are reached through static calls and are not restored when the scene goes
 * away.
 */
#pragma once
// A game scene for the find loop, built in code: catalogue and play order, the game
// controller, a spawner that has woken but never starts, the effect factory with its templates,
// and a level of `n` items on a 1080 x 1920 overlay canvas.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/media/ParticleSystem.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VectorImage.h"
#include "game/framework/SimplePool.h"
#include "game/gameplay/BlockRaycastIcon.h"
#include "game/gameplay/CreateManager.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/ItemFind.h"
#include "game/gameplay/ItemFindSlot.h"
#include "game/gameplay/LevelDatabase.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/SnowMissile.h"
#include "game/gameplay/SpawnLevelManager.h"
#include "game/services/FirebaseRemoteConfigManager.h"
#include "tests/support/UiFixture.h"

namespace lumora_test {

class FindLoopScene {
public:
    engine::testing::TestWorld& world;
    engine::Canvas* canvas = nullptr;
    CreateManager* factory = nullptr;
    GameController* controller = nullptr;
    SpawnLevelManager* spawner = nullptr;
    LevelManager* level = nullptr;
    // Filled by BuildLevel in index order: items[0] is the object "Item 1" with the art "item/0".
    std::vector<ItemFind*> items;
    engine::RectTransform* slotParent = nullptr;
    engine::ScrollRect* bar = nullptr;

    // Ids 1, 2, 1001 (a bonus level), 3, 4, 5; level number = id; titles "T<id>".
    explicit FindLoopScene(engine::testing::TestWorld& w) : world(w) {
        engine::PlayerPrefs::DeleteAll();
        FirebaseRemoteConfigManager::PlayOrder() = {1, 2, 1001, 3, 4, 5};
        auto db = std::make_unique<LevelDatabase>();
        for (int id : FirebaseRemoteConfigManager::PlayOrder()) {
            LevelDataObject r;
            r.level = r.id = id;
            // With the order above only 1001 is a bonus level.
            r.bonusLevel = id > 1000;
            r.levelTitle = "T" + std::to_string(id);
            (r.bonusLevel ? db->levelBonusDatas : db->levelDataObjects).push_back(r);
            // A bonus record goes into both lists, so levelDataObjects ends up with all six ids in
            // play order while levelBonusDatas holds just 1001.
            if (r.bonusLevel) db->levelDataObjects.push_back(r);
        }
        // Assets takes ownership; the raw pointer is kept only to hand the catalogue to the
        // controller.
        auto* catalogue = static_cast<LevelDatabase*>(engine::Assets::Add("LevelDatabase", std::move(db)));
        controller = engine::GameObject::Create("GameController")->AddComponent<GameController>();
        controller->levelDatabase = catalogue;
        engine::GameObject* spawnerObject = engine::GameObject::Create("SpawnLevelManager");
        // The object is off while the component is added and disabled. Switching it on afterwards
        // lets the spawner wake but, being disabled, not start, so it doesn't bring in a level of
        // its own.
        spawnerObject->SetActive(false);
        spawner = spawnerObject->AddComponent<SpawnLevelManager>();
        spawner->SetEnabled(false);
        spawnerObject->SetActive(true);

        canvas = MakeCanvas("Canvas");
        factory = engine::GameObject::Create("CreateManager")->AddComponent<CreateManager>();
        factory->canvas = canvas;
        // One parent keeps the effect templates together and apart from the canvas.
        engine::Transform* templates = engine::GameObject::Create("Templates")->transform();
        auto* missile = engine::GameObject::Create("Missile")->AddComponent<SnowMissile>();
        missile->transform()->SetParent(templates);
        missile->moveDuration = 100;
        factory->snowMissile = missile;
        auto* burst = engine::GameObject::Create("Stars")->AddComponent<engine::ParticleSystem>();
        burst->transform()->SetParent(templates);
        factory->starExp = burst;
        engine::Image* circle = MakeImage(templates, "Countdown", {0, 0}, {80, 80});
        // The icon component sits on the same object as the image it refers to as its circle.
        auto* icon = circle->gameObject()->AddComponent<BlockRaycastIcon>();
        icon->circle = circle;
        factory->blockRaycastIcon = icon;
    }

    // Call this after the constructor, which deletes all preferences. The values are passed on
    // unchecked, so they must fit the six-entry play order.
    static void SetProgress(int position, int frontier) {
        DataManager::SetCurrentLevel(position);
        DataManager::SetLevelUnlockAmount(frontier);
    }

    // A level of `n` items in a row across the picture's upper half, and a slot bar along the
    // bottom of the screen; the slot template waits inactive beside it.
    LevelManager* BuildLevel(int n, bool needRandomFirstPlay = false) {
        // Meant to be called once per scene: items is appended to and not cleared, and the sprites
        // are added under the same "item/<i>" names each time.
        engine::RectTransform* root = MakeRect(canvas->transform(), "Level", {0, 0}, {1080, 1920});
        engine::RectTransform* view = MakeRect(root, "View", {0, 0}, {1080, 1920});
        // The picture is larger than the 1080 x 1920 view in both directions, which leaves room to
        // move it around.
        engine::RectTransform* picture = MakeRect(view, "Picture", {0, 0}, {2000, 2000});
        for (int i = 0; i < n; ++i) {
            // Columns repeat after nine items: x runs from -400 for i = 0 to 400 for i = 8, and i
            // = 9 is back at -400 on top of the first item. Up to nine items, the 60-wide boxes
            // stay 40 apart. A test that taps by position should keep n at 9 or below.
            engine::RectTransform* rect =
                MakeRect(picture, "Item " + std::to_string(i + 1), {-400.0f + 100.0f * static_cast<float>(i % 9), 500}, {60, 60});
            auto* art = rect->gameObject()->AddComponent<engine::VectorImage>();
            // Each item gets a sprite of its own, so items can be told apart by their art.
            art->sprite = static_cast<engine::Sprite*>(
                engine::Assets::Add("item/" + std::to_string(i), std::make_unique<engine::Sprite>()));
            rect->gameObject()->AddComponent<engine::Button>();
            auto* item = rect->gameObject()->AddComponent<ItemFind>();
            item->icon = art;
            item->zoomValueAllowSeeItem = 3;
            items.push_back(item);
        }
        // Centred at -860 and 200 high, the bar covers -960 to -760, the lowest strip of a screen
        // 1920 high.
        engine::RectTransform* slots = MakeRect(root, "Slots", {0, -860}, {1080, 200});
        bar = slots->gameObject()->AddComponent<engine::ScrollRect>();
        engine::RectTransform* barView = MakeRect(slots, "Viewport", {0, 0}, {1080, 200});
        // One slot is 180 wide, so six fill the 1080 viewport exactly, and from seven on (1260)
        // the content is wider than the viewport and can scroll.
        slotParent = MakeRect(barView, "Content", {0, 0}, {180.0f * static_cast<float>(n), 200});
        bar->viewport = barView;
        bar->content = slotParent;
        bar->vertical = false;

        // Matches the 180 allowed per item in the content width above; change both together.
        engine::RectTransform* slotTemplate = MakeRect(root, "SlotTemplate", {0, 0}, {180, 180});
        // Switched off before the slot component is added, so the template doesn't act as a live
        // slot.
        slotTemplate->gameObject()->SetActive(false);
        auto* slot = slotTemplate->gameObject()->AddComponent<ItemFindSlot>();
        slot->icon = MakeRect(slotTemplate, "Icon", {0, 0}, {150, 150})->gameObject()->AddComponent<engine::VectorImage>();
        slot->border = MakeImage(slotTemplate, "Border", {0, 0}, {180, 180});
        slot->bordertTick = MakeImage(slotTemplate, "Tick", {0, 0}, {180, 180});

        // Added last, when the objects it refers to exist. The remaining fields are filled before
        // this method returns, so step the world only afterwards.
        level = root->gameObject()->AddComponent<LevelManager>();
        level->needRandomFirstPlay = needRandomFirstPlay;
        level->content = picture;
        level->viewTranform = view;
        // This is the whole bar, while itemSlotParent is the scrolling content inside it.
        level->itemSlots = slots->gameObject();
        level->itemSlotParent = slotParent;
        level->slot = slot;
        level->levelTile = MakeRect(root, "Title", {0, 900}, {600, 80})->gameObject()->AddComponent<engine::Text>();
        level->itemFillAmountText =
            MakeRect(root, "Progress", {300, 900}, {200, 80})->gameObject()->AddComponent<engine::Text>();
        level->itemFillImage = MakeImage(root, "Bar", {0, 800}, {600, 40});
        // The progress bar starts empty, as no item has been found yet.
        level->itemFillImage->SetFillAmount(0);
        return level;
    }
};

}  // namespace lumora_test
