#pragma once
#include <string>
#include <vector>

#include "engine/content/DataAsset.h"

// The list of content bundles stored with the game, in load order; kept in the main bundle.
class AssetBundleManifest : public engine::DataAsset {
    LUMORA_OBJECT(AssetBundleManifest, engine::DataAsset)
public:
    std::vector<std::string> bundles;

    [[nodiscard]] const std::vector<std::string>& GetAllAssetBundles() const noexcept { return bundles; }
};
