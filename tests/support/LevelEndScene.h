#pragma once
// A game scene for the level end, built in code: a catalogue and play order, the game controller
// with the saved bonus state, and the HUD started without its buttons. The shipped content
// folder is current, so the HUD's template dialogs and boxes come from the game's own files.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/TestWorld.h"
#include "game/ads/Advertisements.h"
#include "game/ads/ICustomAds.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelDatabase.h"
#include "game/screens/UIManager.h"
#include "game/services/FirebaseRemoteConfigManager.h"

namespace lumora_test {

// A wrapper that holds every request until the test answers it.
class HeldRewardAds : public engine::MonoBehaviour, public Quenby::Ads::ICustomAds {
    LUMORA_OBJECT(HeldRewardAds, engine::MonoBehaviour)
public:
    bool accept = true;
    std::vector<std::string> placements;
    std::function<void(bool)> pendingReward;
    std::function<void()> pendingInterstitial;

    bool IsInterstitialAvailable() override { return false; }
    bool ShowInterstitial(std::function<void()> closed, const std::string& placement, bool, bool) override {
        placements.push_back(placement);
        pendingInterstitial = std::move(closed);
        return true;
    }
    bool ShowRewardVideo(std::function<void(bool)> complete, const std::string& placement) override {
        placements.push_back(placement);
        if (!accept) return false;
        pendingReward = std::move(complete);
        return true;
    }
    void Reward(bool success) {
        auto done = std::move(pendingReward);
        pendingReward = nullptr;
        if (done) done(success);
    }
};

class LevelEndScene {
public:
    engine::testing::TestWorld& world;
    GameController* controller = nullptr;
    UIManager* hud = nullptr;

    // Level number = id; ids above 1000 are bonus levels with a bonus record; `unlocked` lists
    // the bonus levels saved as unlocked. 1000 is a normal record.
    LevelEndScene(engine::testing::TestWorld& w, std::vector<int> order, int position, int frontier,
                  const std::vector<int>& unlocked = {})
        : world(w) {
        engine::ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
        FirebaseRemoteConfigManager::PlayOrder() = order;
        auto db = std::make_unique<LevelDatabase>();
        for (int id : order) {
            LevelDataObject r;
            r.level = r.id = id;
            r.bonusLevel = id > 1000;
            r.levelTitle = (r.bonusLevel ? "Bonus " : "Level ") + std::to_string(id);
            db->levelDataObjects.push_back(r);
            if (r.bonusLevel) db->levelBonusDatas.push_back(r);
        }
        catalogue = static_cast<LevelDatabase*>(engine::Assets::Add("LevelDatabase", std::move(db)));
        LevelBonusSaveData saved;
        for (int level : unlocked) saved.levelBonusUnlockedDatas.push_back(*catalogue->GetLevelBonusDataObject(level));
        engine::PlayerPrefs::SetString(DataManager::LevelBonusUnlockedKey, saved.ToJson());
        DataManager::SetCurrentLevel(position);
        DataManager::SetLevelUnlockAmount(frontier);
        // The facade as the game makes it on demand: ads off, so a rewarded request grants its
        // reward at once. Made here so that no earlier test's facade decides.
        ads = engine::GameObject::Create("Advertisements")->AddComponent<Quenby::Ads::Advertisements>();
        controller = engine::GameObject::Create("GameController")->AddComponent<GameController>();
        controller->levelDatabase = catalogue;
        hud = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
        world.Step();
    }
    ~LevelEndScene() {
        engine::ContentFolder::Set({});
    }

    // The facade with an ad network that holds its requests.
    HeldRewardAds* InstallAds() {
        ads->enableAds = true;
        auto* wrapper = ads->gameObject()->AddComponent<HeldRewardAds>();
        ads->selectedAdvertiser = wrapper;
        return wrapper;
    }

    LevelDatabase* catalogue = nullptr;
    Quenby::Ads::Advertisements* ads = nullptr;
};

}  // namespace lumora_test
