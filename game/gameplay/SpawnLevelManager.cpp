/*
 * Brings the level at the saved position into the game scene and hands it to the scroll and zoom
 * views. A record without a url is loaded from the app's own content; one with a url is downloaded
 * as a bundle, with the app's content as the fallback. Both routes instantiate the template under
 * the map parent, check that it has a level component and items, attach it and announce completion
 * after a delay. A load that fails for good goes through LoadFailed, which steps back one position
 * once. The level root, bundle and load handles are shared by all these steps and must be cleared
 * together before another attempt.
 */
#include "game/gameplay/SpawnLevelManager.h"

#include <algorithm>
#include <charconv>

#include "engine/content/Addressables.h"
#include "game/gameplay/ItemFind.h"
#include "engine/content/AssetBundle.h"
#include "engine/content/BundleDownload.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/YarbBase/Observer.h"
#include "game/framework/YarbBase/ObserverName.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelDatabase.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/LoadLevelManager.h"
#include "game/gameplay/MultiTouchScrollRect.h"
#include "game/gameplay/Vistrel.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/FirebaseRemoteConfigManager.h"

using engine::Log;
using YarbBase::DesignPattern::Observer;
using YarbBase::DesignPattern::ObserverName;

LUMORA_DEFINE_TYPE(SpawnLevelManager, "SpawnLevelManager") {
    t.Field("levelIdsNoBonus", &SpawnLevelManager::levelIdsNoBonus);
    t.Field("inputLevel", &SpawnLevelManager::inputLevel);
    t.Field("isTestLevel", &SpawnLevelManager::isTestLevel);
    t.Field("vistrel", &SpawnLevelManager::vistrel);
    t.Field("multiTouchScrollRect", &SpawnLevelManager::multiTouchScrollRect);
    t.Field("parentMap", &SpawnLevelManager::parentMap);
    t.Field("buttonPickItem", &SpawnLevelManager::buttonPickItem);
    t.Method("FindItem", &SpawnLevelManager::FindItem);
    t.Method("OnClickNextLevel", &SpawnLevelManager::OnClickNextLevel);
}

namespace {

// Returns null quietly when there is no game controller, but logs an error when the controller
// exists without a database. Callers have to handle null in both cases.
LevelDatabase* Catalogue() {
    GameController* controller = GameController::Instance();
    if (!controller) return nullptr;
    if (!controller->levelDatabase) Log::Error("GameController has no level database");
    return controller->levelDatabase.Get();
}

const char* StatusName(engine::AsyncOperationStatus status) {
    switch (status) {
        case engine::AsyncOperationStatus::None: return "None";
        case engine::AsyncOperationStatus::Succeeded: return "Succeeded";
        case engine::AsyncOperationStatus::Failed: return "Failed";
    }
    return "Unknown";
}

// Builds the key used both for the app's content and inside a bundle: level 12 gives "Level 12".
// It takes the record's level number, not its id.
std::string TemplateKey(int level) { return "Level " + std::to_string(level); }

}  // namespace

int SpawnLevelManager::LevelTest() { return engine::PlayerPrefs::GetInt(kLevelTestKey, 1); }
void SpawnLevelManager::SetLevelTest(int value) { engine::PlayerPrefs::SetInt(kLevelTestKey, value); }

// LevelIds points at the shared play order rather than a copy. The second list keeps the ids whose
// record has a level below 1000, in play order. An id unknown to the catalogue is judged by the
// last record, because that is what the lookup falls back to.
void SpawnLevelManager::Awake() {
    LevelIds = &FirebaseRemoteConfigManager::PlayOrder();
    levelIdsNoBonus.clear();
    if (LevelDatabase* db = Catalogue()) {
        for (int id : *LevelIds) {
            const LevelDataObject* record = db->GetLevelDataObjectByID(id);
            if (record && record->level < 1000) levelIdsNoBonus.push_back(id);
        }
    }
    if (isTestLevel && inputLevel) inputLevel->gameObject()->SetActive(true);
}

// Forces the saved position into the play order and stores the correction: with 120 levels, a
// saved 130 becomes 120 and a saved 0 becomes 1. The inner max keeps the upper bound at 1 for an
// empty order, since std::clamp needs a low bound no greater than the high one.
int SpawnLevelManager::PlayPosition() {
    auto& order = FirebaseRemoteConfigManager::PlayOrder();
    int saved = DataManager::CurrentLevel();
    int position = std::clamp(saved, 1, std::max(1, static_cast<int>(order.size())));
    if (position != saved) {
        Log::Warning("Saved position " + std::to_string(saved) + " lies outside the play order of " +
                     std::to_string(order.size()) + " levels; playing position " + std::to_string(position));
        DataManager::SetCurrentLevel(position);
    }
    return position;
}

// Positions count from 1, so position 1 reads order[0]. The range test also covers an empty order,
// for which PlayPosition still returns 1.
LevelDataObject* SpawnLevelManager::RecordAtPosition(int position) {
    LevelDatabase* db = Catalogue();
    auto& order = FirebaseRemoteConfigManager::PlayOrder();
    if (!db || position < 1 || position > static_cast<int>(order.size())) return nullptr;
    LevelDataObject* record = db->GetLevelDataObjectByID(order[position - 1]);
    if (!record) Log::Error("The level database has no records");
    return record;
}

void SpawnLevelManager::Start() {
    int position = PlayPosition();
    const LevelDataObject* record = RecordAtPosition(position);
    url = record ? record->url : std::string();
    Log::Info(url);
    // The loader comes from the loading scene and may be absent, so it is looked up rather than
    // assumed.
    auto* loader = engine::Object::FindObjectOfType<LoadLevelManager>();
    if (loader && loader->firstLoad) loader->firstLoad = false;

    BeginLoad();

    // The first position starts with zooming off. AttachLevel leaves it off there, and AllowZoom
    // turns it on when ALLOW_ZOOM is notified.
    if (position == 1 && vistrel) {
        vistrel->defaultZoom = 1;
        vistrel->SetEnabled(false);
    }
    auto& order = FirebaseRemoteConfigManager::PlayOrder();
    if (position >= 1 && position <= static_cast<int>(order.size())) AnalyticsManager::LogEventLevelStart(order[position - 1]);
    // OnDestroy removes this registration with the same object and method; keep the two in step.
    Observer::Instance().AddObserver(ObserverName::ALLOW_ZOOM,
                                     Observer::CallBackObserver::Bind(this, &SpawnLevelManager::AllowZoom));
}

// Entry point of the first attempt and of the retry. It looks the record up again because
// LoadFailed may have changed the position, and refreshes url to match.
void SpawnLevelManager::BeginLoad() {
    const LevelDataObject* record = RecordAtPosition(PlayPosition());
    if (!record) {
        LoadFailed();
        return;
    }
    url = record->url;
    if (url.empty()) {
        PlayLevel();
    } else if (!bundle) {
        download_ = engine::BundleDownload::Start(url);
        StartCoroutine(BundleRoutine(download_));
    }
}

// Loads the template from the app's content, either directly for an empty url or as the fallback
// of BundleRoutine. The handle is stored before the coroutine starts, because TemplateWait copies
// it as its first step.
void SpawnLevelManager::PlayLevel() {
    const LevelDataObject* record = RecordAtPosition(PlayPosition());
    if (!record) {
        LoadFailed();
        return;
    }
    Log::Info("Level" + std::to_string(record->level));
    nextLevelLoader = engine::Addressables::LoadAssetAsync(TemplateKey(record->level));
    StartCoroutine(TemplateWait());
}

engine::Routine SpawnLevelManager::TemplateWait() {
    levelLoader = nextLevelLoader;
    // A local reference keeps the request alive across the wait, even if ReleaseLoaders clears the
    // member handles meanwhile.
    std::shared_ptr<engine::AsyncOperation> request = levelLoader;
    co_await request;
    // A request can finish without an asset, so both the status and the result are checked before
    // instantiating.
    if (levelLoader.Status() != engine::AsyncOperationStatus::Succeeded || !levelLoader.Result()) {
        Log::Error(std::string("levelLoader.Status ") + StatusName(levelLoader.Status()));
        LoadFailed();
        co_return;
    }
    // Instantiated before the second request, so OnLoadDone finds levelRoot already set when that
    // request completes.
    levelRoot = engine::Object::Instantiate(levelLoader.Result(), parentMap.Get());
    nextLevelLoader = engine::Addressables::LoadAssetAsync(levelLoader.request()->key());
    // The hand-over waits for the second request; a spawner gone by then does nothing.
    engine::Ref<SpawnLevelManager> self(this);
    // The handler holds no handle: the request owns it, so a handle would keep the request alive.
    if (auto* completed = nextLevelLoader.Completed())
        completed->Add([self](engine::AddressableRequest& request) {
            if (self) self->OnLoadDone(request);
        });
}

// Second half of the app-content route, run when the repeated request completes. The loading scene
// is unloaded before the level is checked, so it goes away whether or not the level turns out
// playable.
void SpawnLevelManager::OnLoadDone(engine::AddressableRequest& request) {
    isLoadNextLevelSuccess = request.Result() != nullptr;
    CurrentLevel = levelRoot ? levelRoot->GetComponent<LevelManager>() : nullptr;
    UnloadLoadingScene();
    if (!CurrentLevel) {
        Log::Info(kInitFailMessage);
        LoadFailed();
        return;
    }
    if (!HasItems()) {
        Log::Error(engine::Addressables::SourceOf(request.key()).string() + ": the level has no items to find");
        LoadFailed();
        return;
    }
    AttachLevel();
    // This is a plain callback and cannot await, so the delayed notice runs in its own coroutine;
    // BundleRoutine waits in place instead.
    StartCoroutine(NotifyLoadComplete());
    Observer::Instance().Notify(ObserverName::ALLOW_SHOW_RATE);
    if (buttonPickItem) buttonPickItem->onClick.AddListener(this, &SpawnLevelManager::FindItem);
}

// Takes the download by value: the coroutine's own copy keeps it alive through the waits, whatever
// happens to the member.
engine::Routine SpawnLevelManager::BundleRoutine(std::shared_ptr<engine::BundleDownload> download) {
    // A named operation: temporaries with captures inside co_await trip GCC 12's coroutine code.
    std::shared_ptr<engine::AsyncOperation> transfer = download;
    co_await transfer;
    // Kept in the member at once, so DiscardLevel and OnDestroy can unload it from here on.
    bundle = download->bundle();
    if (!download->error().empty()) {
        Log::Info(download->error());
        // The app may ship the same level; failing that it is handled as a failed load.
        PlayLevel();
        co_return;
    }
    UnloadLoadingScene();
    const LevelDataObject* record = RecordAtPosition(PlayPosition());
    if (!record || !bundle) {
        LoadFailed();
        co_return;
    }
    std::string key = TemplateKey(record->level);
    Log::Info(key);
    // Stays empty when the level is playable. Otherwise it names the first check that failed: no
    // template under the key, no level component, or no items.
    std::string fault;
    if (auto* levelTemplate = bundle->LoadAsset<engine::GameObject>(key)) {
        levelRoot = engine::Object::Instantiate(levelTemplate, parentMap.Get());
        CurrentLevel = levelRoot->GetComponent<LevelManager>();
        if (!CurrentLevel) {
            Log::Info(kInitFailMessage);
            fault = "\"" + key + "\" has no level component";
        } else if (!HasItems()) {
            fault = "\"" + key + "\" has no items to find";
        }
    } else {
        fault = "holds no \"" + key + "\"";
    }
    if (!fault.empty()) {
        // A bundle that builds no playable level is not kept: the next launch fetches the address
        // again, and this one plays the app's own copy.
        Log::Error("The bundle at " + url + " " + fault + "; playing the level from the app's own content");
        // Clears the broken instance and unloads its bundle first, so the fallback starts with no
        // level root and no bundle held.
        DiscardLevel();
        download->Drop();
        PlayLevel();
        co_return;
    }
    // Reached after every check has passed, so a download is kept once it has produced a playable
    // level.
    download->Keep();
    AttachLevel();
    Observer::Instance().Notify(ObserverName::ALLOW_SHOW_RATE);
    co_await engine::WaitForSeconds{kLoadCompleteDelay};
    Observer::Instance().Notify(ObserverName::LOAD_LEVEL_COMPLETE);
    if (buttonPickItem) buttonPickItem->onClick.AddListener(this, &SpawnLevelManager::FindItem);
}

// Finds the next item in slot order through the same handler as a tap on it. Once all items are
// found GetItemNeedFind returns null and the press does nothing.
void SpawnLevelManager::FindItem() {
    if (!CurrentLevel) return;
    if (ItemFind* item = CurrentLevel->GetItemNeedFind()) item->OnClickItem();
}

engine::Routine SpawnLevelManager::NotifyLoadComplete() {
    co_await engine::WaitForSeconds{kLoadCompleteDelay};
    Observer::Instance().Notify(ObserverName::LOAD_LEVEL_COMPLETE);
}

// With a single scene open, as after a reload by OnClickNextLevel, there is nothing to unload. The
// test also matters when a bundle falls back to the app's content, since both BundleRoutine and
// OnLoadDone call this.
void SpawnLevelManager::UnloadLoadingScene() {
    if (engine::SceneManager::sceneCount() <= 1) return;
    engine::SceneManager::UnloadSceneAsync(engine::SceneManager::GetSceneAt(0));
    // The loading scene goes at the end of this frame; what is made meanwhile (the rate offer
    // that follows at once) belongs in the game scene, which stays.
    if (engine::SceneData* own = gameObject()->scene(); own && !own->isPersistent())
        engine::SceneManager::SetActiveScene(engine::Scene(own->handle()));
}

// Needs a non-null CurrentLevel; both callers check it first. Content and viewport are set before
// the views are enabled, so neither view starts on an unset picture.
void SpawnLevelManager::AttachLevel() {
    if (multiTouchScrollRect) {
        multiTouchScrollRect->content = CurrentLevel->content;
        multiTouchScrollRect->viewport = CurrentLevel->viewTranform;
    }
    if (vistrel) {
        // The level decides the upper zoom limit while the view keeps its own lower one: a minimum
        // of 1 and a zoomMaxValue of 6 give the range 1 to 6.
        vistrel->minMaxZoom = MinMax(vistrel->minMaxZoom.min, static_cast<float>(CurrentLevel->zoomMaxValue));
        // Also while the zoom view waits for the first-level tutorial, the picture fills the screen.
        vistrel->CoverViewport();
    }
    if (multiTouchScrollRect) multiTouchScrollRect->SetEnabled(true);
    // On the first position the tutorial allows zooming when it is ready.
    if (vistrel && DataManager::CurrentLevel() != 1) vistrel->SetEnabled(true);
    Log::Info("Level at position " + std::to_string(DataManager::CurrentLevel()) + " handed over to the zoom view (" +
              std::to_string(LevelManager::ItemAmount()) + " items, zoom up to " +
              std::to_string(CurrentLevel->zoomMaxValue) + ")");
}

// Counts items under this level's root, not the whole list, which is shared by the world and may
// hold items from elsewhere. Items register when they wake, so call this after instantiating.
bool SpawnLevelManager::HasItems() const {
    if (!levelRoot) return false;
    const engine::Transform* root = levelRoot->transform();
    const auto& items = LevelManager::itemFinds;
    return std::any_of(items.begin(), items.end(),
                       [root](const engine::Ref<ItemFind>& item) { return item && item->transform()->IsChildOf(root); });
}

// Returns the spawner to the state before a load. Each step tolerates having nothing to clear, so
// it can run at any stage of a failed attempt.
void SpawnLevelManager::DiscardLevel() {
    if (levelRoot) {
        // Items register themselves when they wake, and only a level component clears them: a
        // broken template's items leave the live list with it.
        const engine::Transform* root = levelRoot->transform();
        auto& items = LevelManager::itemFinds;
        // Runs before Destroy because the filter needs the root's transform to tell which items
        // belong to it. References that are already empty are dropped as well.
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [root](const engine::Ref<ItemFind>& item) {
                                       return !item || item->transform()->IsChildOf(root);
                                   }),
                    items.end());
        Destroy(levelRoot.Get());
    }
    levelRoot = nullptr;
    CurrentLevel = nullptr;
    ReleaseLoaders();
    if (bundle) bundle->Unload(true);
    bundle = nullptr;
}

// Allows one step back per spawner. If position 7 fails, 6 is stored and tried; if 6 fails too, or
// the first failure was at position 1, the error is final and nothing more is loaded.
void SpawnLevelManager::LoadFailed() {
    DiscardLevel();
    int position = DataManager::CurrentLevel();
    if (!retried_ && position > 1) {
        // Set before BeginLoad, which can call back into this method directly when no record is
        // found; otherwise the steps back would continue down to position 1.
        retried_ = true;
        DataManager::SetCurrentLevel(position - 1);
        const std::string fault = "Level at position " + std::to_string(position) + " did not load; trying position " +
                                  std::to_string(position - 1);
        Log::Warning(fault);
        engine::Application::ReportFailure(fault);
        BeginLoad();
        return;
    }
    const std::string fault = "No level could be loaded at position " + std::to_string(position);
    Log::Error(fault);
    engine::Application::ReportFailure(fault);
    // The completion notice is sent after a final failure too, here without the delay used after a
    // success.
    Observer::Instance().Notify(ObserverName::LOAD_LEVEL_COMPLETE);
}

// The two handles are equal between the start of TemplateWait and its second request, so the
// comparison keeps one handle from being released twice. Both are then reset, which makes a
// repeated call harmless.
void SpawnLevelManager::ReleaseLoaders() {
    if (levelLoader.IsValid()) levelLoader.Release();
    if (nextLevelLoader.IsValid() && !(nextLevelLoader == levelLoader)) nextLevelLoader.Release();
    levelLoader = {};
    nextLevelLoader = {};
}

void SpawnLevelManager::AllowZoom(const std::any&) {
    if (vistrel) vistrel->SetEnabled(true);
}

// Jumps to a typed position. Text that is not entirely a number, such as "12a", is ignored without
// a message; a number outside the play order is logged and ignored.
void SpawnLevelManager::OnClickNextLevel() {
    if (!inputLevel) return;
    const std::string& text = inputLevel->text();
    int level = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), level);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return;
    int count = static_cast<int>(FirebaseRemoteConfigManager::PlayOrder().size());
    if (level < 1 || level > count) {
        Log::Warning("Test level " + std::to_string(level) + " is outside the play order (1 to " +
                     std::to_string(count) + ")");
        return;
    }
    SetLevelTest(level);
    // Position and unlock frontier are both moved, then the scene is reloaded, so the new
    // spawner's Start reads the typed position from the store.
    DataManager::SetCurrentLevel(LevelTest());
    DataManager::SetLevelUnlockAmount(LevelTest());
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
}

// Gives back what outlives the component: the observer entry, the bundle and the load handles. A
// second request still pending finds its reference to the spawner empty and does nothing.
void SpawnLevelManager::OnDestroy() {
    Observer::Instance().RemoveObserver(ObserverName::ALLOW_ZOOM,
                                        Observer::CallBackObserver::Bind(this, &SpawnLevelManager::AllowZoom));
    if (bundle) bundle->Unload(true);
    bundle = nullptr;
    ReleaseLoaders();
}
