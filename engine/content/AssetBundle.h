#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/JsonDocument.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeMacros.h"

namespace engine {

// One file of named templates and assets:
//   {"templates": {name: template document}, "assets": {name: {"type", "fields"}}}
// Contents are read on first load by name; a bundle's templates may refer to its own assets and
// templates by name before the game's. Bundles belong to the world that loaded them.
class AssetBundle final : public Object {
    LUMORA_OBJECT(AssetBundle, Object)
public:
    ~AssetBundle() override;

    // Null, with an error, when the file is missing or is not a bundle.
    static AssetBundle* LoadFromFile(const std::filesystem::path& file);
    // A bundle stored with the game under the data folder's "AssetBundles" folder. The name is a
    // plain file name: separators and ".." are refused.
    static AssetBundle* LoadLocal(std::string_view fileName);
    // The folder LoadLocal reads from.
    [[nodiscard]] static std::filesystem::path LocalFolder();
    [[nodiscard]] static std::vector<AssetBundle*> GetAllLoadedAssetBundles();
    // A parsed document of the bundle shape, loaded; null, with the reason in `error`, otherwise.
    static AssetBundle* FromDocument(JsonDocument doc, const std::string& sourceName, std::string& error);

    // Reads every template and asset once; false, with the first fault in `error`, when any
    // fails (the faults themselves are logged as they are found).
    bool ReadAll(std::string& error);

    // A template (GameObject) or asset by name; null, with an error, when the bundle lacks it
    // or its content is bad, and once the bundle has been unloaded.
    [[nodiscard]] Object* LoadAsset(std::string_view name);
    template <class T>
    [[nodiscard]] T* LoadAsset(std::string_view name) {
        Object* o = LoadAsset(name);
        return o && o->GetType().IsA(T::StaticType()) ? static_cast<T*>(o) : nullptr;
    }
    [[nodiscard]] bool Contains(std::string_view name) const;
    [[nodiscard]] std::vector<std::string> GetAllAssetNames() const;

    // Unloads the bundle. With `unloadAllLoadedObjects`, the templates and assets loaded from it
    // go too (handles to them read absent; copies made from them stay, without those assets);
    // without, they stay alive for the rest of the world. The bundle itself goes at once.
    void Unload(bool unloadAllLoadedObjects);

private:
    AssetBundle(std::string sourceName, JsonDocument contents);
    static AssetBundle* FromText(const std::string& text, const std::string& sourceName);

    Object* Loaded(std::string_view name) const;

    std::string sourceName_;
    JsonDocument contents_;
    std::map<std::string, std::unique_ptr<Object>, std::less<>> loaded_;
    std::vector<std::string> loading_;

    friend class BundleDownload;
};

}  // namespace engine
