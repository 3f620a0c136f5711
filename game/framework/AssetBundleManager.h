#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AssetBundle.h"
#include "engine/core/Ref.h"
#include "game/framework/AssetBundleManifest.h"

// Loads the content bundles stored with the game: the main bundle holds the manifest that lists
// the others. Bundle files sit in the data folder's bundle folder.
class AssetBundleManager {
public:
    static constexpr std::string_view AssetBundleLocation = "/~/AssetBundles/";
    static constexpr std::string_view MainAssetBundleName = "AssetBundles";
    static constexpr std::string_view AssetBundleManifestName = "AssetBundleManifest";

    // Reads the manifest out of the main bundle and unloads that bundle, keeping the manifest.
    static void Initialize();
    // The manifest loaded by Initialize in the current world, or null.
    [[nodiscard]] static AssetBundleManifest* manifest();
    // Every bundle the manifest lists, in its order; empty without a manifest.
    static std::vector<engine::AssetBundle*> LoadAllAssetBundles();
    // Takes every name off `queue`; names that fail to load are logged and skipped. A name must
    // be a plain file name inside the bundle folder.
    static std::vector<engine::AssetBundle*> LoadAssetBundles(std::deque<std::string>& queue);
};
