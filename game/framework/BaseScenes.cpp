/*
 * Adds a stack dump and previous-scene records to the shared back-key handling.
 */
#include "game/framework/BaseScenes.h"

#include "engine/core/Reflection.h"

LUMORA_DEFINE_TYPE(BaseScenes, "BaseScenes") { t.Field("isLockEscape", &BaseScenes::isLockEscape); }

void BaseScenes::Update() {
    // Runs first, so the dump shows the stack after any back key of this frame.
    Super::Update();
    if (isLockEscape || !engine::Input::GetKeyDown(engine::KeyCode::A)) return;
    const auto& stack = _backObjs();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        engine::Log::Info("_backObjs " + (*it ? (*it)->gameObject()->GetName() : std::string("null")));
}

void BaseScenes::LoadSceneSavePrev(const std::string& sceneName) {
    // Going from "Home" to "Shop" stores "Home" under "PrevOfShop", which PrevScene reads once
    // "Shop" is active.
    engine::PlayerPrefs::SetString(keyScene + sceneName, engine::SceneManager::GetActiveScene().name());
}

void BaseScenes::LoadScene(const std::string&) {}
