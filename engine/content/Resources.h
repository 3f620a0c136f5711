#pragma once
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/content/TextAsset.h"
#include "engine/core/GameObject.h"

namespace engine {

// Templates and text resources of the resources folder, by path without extension:
// "UI/SettingDialog" is content/resources/UI/SettingDialog.json, a text resource "Localization"
// is content/resources/Localization.txt (or .csv, .bytes). Loaded once per world and cached; a
// missing or bad path reads as absent with a warning. Templates never wake: Instantiate them.
class Resources {
public:
    [[nodiscard]] static GameObject* Load(std::string_view path);
    // The component of type T on the template's root, or the text resource for TextAsset.
    template <class T>
    [[nodiscard]] static T* Load(std::string_view path) {
        if constexpr (std::is_same_v<T, GameObject>) return Load(path);
        else if constexpr (std::is_same_v<T, TextAsset>) return LoadText(path);
        else {
            GameObject* root = Load(path);
            return root ? root->GetComponent<T>() : nullptr;
        }
    }
    [[nodiscard]] static TextAsset* LoadText(std::string_view path);

    // The path a cached template was loaded from; empty for any other object.
    [[nodiscard]] static std::string PathOf(const Object* templateRoot);
    // Drops every cached template and text; handles to them read as absent.
    static void UnloadAll();
};

}  // namespace engine
