#pragma once
#include "engine/ui/Button.h"
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/content/AsyncOperationHandle.h"
#include "engine/core/Ref.h"
#include "game/framework/SingletonSceneObject.h"

namespace engine {
class AssetBundle;
class BundleDownload;
class GameObject;
class InputField;
class Transform;
}  // namespace engine
struct LevelDataObject;
class LevelManager;
class MultiTouchScrollRect;
class Vistrel;

// Picks the level of the saved play position, loads its template from the app's addressed
// content or from the bundle at the record's address, places it under `parentMap` and hands it
// to the zoom and pan views. It also holds the play order for the rest of the scene.
class SpawnLevelManager : public SingletonSceneObject<SpawnLevelManager> {
    LUMORA_OBJECT(SpawnLevelManager, SingletonSceneObject<SpawnLevelManager>)
public:
    // Ids of the play order whose records are normal levels, as they stood at wake-up.
    std::vector<int> levelIdsNoBonus;
    // The remote-configuration list itself, so a later refill shows here too.
    std::vector<int>* LevelIds = nullptr;
    engine::Ref<engine::InputField> inputLevel;
    bool isTestLevel = false;
    engine::Ref<Vistrel> vistrel;
    engine::Ref<MultiTouchScrollRect> multiTouchScrollRect;
    engine::Ref<engine::Transform> parentMap;
    engine::Ref<engine::Button> buttonPickItem;
    // The spawned level's component, not the saved position.
    engine::Ref<LevelManager> CurrentLevel;
    engine::Ref<engine::AssetBundle> bundle;
    std::string url;
    engine::AsyncOperationHandle levelLoader;
    engine::AsyncOperationHandle nextLevelLoader;
    engine::Ref<engine::GameObject> levelRoot;
    bool isLoadNextLevelSuccess = false;

    static constexpr const char* kLevelTestKey = "LevelTest";
    static constexpr float kLoadCompleteDelay = 3.0f;
    static constexpr const char* kInitFailMessage = "Something wrong =)), init level fail";

    [[nodiscard]] static int LevelTest();
    static void SetLevelTest(int value);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Starts the addressed load of the level at the saved position.
    void PlayLevel();
    void AllowZoom(const std::any& data);
    // The test panel's button: plays the typed position after a scene reload.
    void OnClickNextLevel();
    // The pick-item button: finds the first unfound item in slot order as if it were tapped.
    void FindItem();

    // The running or finished download of the level's bundle, if any.
    [[nodiscard]] const std::shared_ptr<engine::BundleDownload>& download() const noexcept { return download_; }

    // The saved position, brought inside the play order (and saved back when it was outside).
    [[nodiscard]] int PlayPosition();

private:
    LevelDataObject* RecordAtPosition(int position);
    void BeginLoad();
    engine::Routine TemplateWait();
    engine::Routine BundleRoutine(std::shared_ptr<engine::BundleDownload> download);
    engine::Routine NotifyLoadComplete();
    void OnLoadDone(engine::AddressableRequest& request);
    void UnloadLoadingScene();
    void AttachLevel();
    // Whether the instantiated level holds any item to find; one without can never be won.
    [[nodiscard]] bool HasItems() const;
    // Takes the instantiated level, the requests and the bundle away.
    void DiscardLevel();
    // A template that did not arrive: one step back to the previous position, then give up
    // without leaving the loading box waiting.
    void LoadFailed();
    void ReleaseLoaders();

    std::shared_ptr<engine::BundleDownload> download_;
    bool retried_ = false;
};
