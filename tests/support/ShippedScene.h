#pragma once
#include <filesystem>
#include <string>

#include "engine/content/ContentFolder.h"
#include "engine/content/SceneDocuments.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestWorld.h"

namespace lumora_test {

// The game's own content folder, with one named scene of its build list loaded the way
// `lumora --scene NAME` loads it: by name, at the end of the first frame.
class ShippedScene {
public:
    explicit ShippedScene(engine::testing::TestWorld& world) : world_(world) {
        engine::ContentFolder::Set(std::filesystem::path(LUMORA_SOURCE_DIR) / "content");
        installed_ = engine::SceneDocuments::Install();
    }
    ~ShippedScene() { engine::ContentFolder::Set({}); }
    ShippedScene(const ShippedScene&) = delete;
    ShippedScene& operator=(const ShippedScene&) = delete;

    // True once the scene is loaded and active.
    bool Load(const std::string& name) {
        if (!installed_) return false;
        engine::SceneManager::LoadScene(name);
        world_.Step();
        return engine::SceneManager::GetActiveScene().name() == name;
    }

    // The first object of that name in the loaded scenes, inactive ones included.
    static engine::GameObject* Find(const std::string& name) {
        engine::GameObject* found = nullptr;
        engine::detail::ForEachGameObject(
            [&](engine::GameObject& go) {
                if (go.GetName() != name) return true;
                found = &go;
                return false;
            },
            true);
        return found;
    }

    // A screen point at an offset from the centre of the 1080 x 1920 screen.
    static engine::Vector2 FromCentre(float x, float y) { return {540 + x, 960 + y}; }

private:
    engine::testing::TestWorld& world_;
    bool installed_ = false;
};

}  // namespace lumora_test
