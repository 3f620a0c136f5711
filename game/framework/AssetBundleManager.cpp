/*
 * Loads local content bundles in two stages: Initialize takes the manifest from the main bundle,
 * then LoadAllAssetBundles feeds its names to LoadAssetBundles. The manifest is shared through a
 * module of the current runtime, so Initialize must succeed there first. Failures are logged and
 * never thrown from here.
 */
#include "game/framework/AssetBundleManager.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace {
struct ManifestState final : engine::RuntimeModule {
    explicit ManifestState(engine::Runtime&) {}
    // Unloading the main bundle without its loaded objects keeps the manifest alive.
    engine::Ref<AssetBundleManifest> manifest;
};
ManifestState& State() { return engine::Runtime::Current().Module<ManifestState>(); }

std::string PathOf(std::string_view name) { return (engine::AssetBundle::LocalFolder() / std::string(name)).string(); }
}  // namespace

AssetBundleManifest* AssetBundleManager::manifest() { return State().manifest.Get(); }

// Either early return leaves the stored manifest as it was.
void AssetBundleManager::Initialize() {
    const std::string path = PathOf(MainAssetBundleName);
    engine::AssetBundle* bundle = engine::AssetBundle::LoadLocal(MainAssetBundleName);
    if (!bundle) {
        engine::Log::Error("Failed to load AssetBundle at " + path);
        return;
    }
    engine::Log::Info("Loaded AssetBundle at " + path);
    auto* loaded = bundle->LoadAsset<AssetBundleManifest>(AssetBundleManifestName);
    if (!loaded) {
        engine::Log::Error("Failed to load AssetBundleManifest");
        return;
    }
    engine::Log::Info("Loaded AssetBundleManifest");
    State().manifest = loaded;
    bundle->Unload(false);
}

std::vector<engine::AssetBundle*> AssetBundleManager::LoadAllAssetBundles() {
    AssetBundleManifest* m = manifest();
    if (!m || m->GetAllAssetBundles().empty()) return {};
    // A copy, because LoadAssetBundles empties the queue it is given and the manifest must keep
    // its list.
    std::deque<std::string> queue(m->GetAllAssetBundles().begin(), m->GetAllAssetBundles().end());
    return LoadAssetBundles(queue);
}

// The result can be shorter than the queue: with three names and the second failing, it holds the
// first and third, so positions need not match the input.
std::vector<engine::AssetBundle*> AssetBundleManager::LoadAssetBundles(std::deque<std::string>& queue) {
    std::vector<engine::AssetBundle*> loaded;
    while (!queue.empty()) {
        // The name is moved out first, since pop_front destroys the element.
        std::string name = std::move(queue.front());
        queue.pop_front();
        // Used for log text only; loading goes by the bare name.
        const std::string path = PathOf(name);
        // LoadLocal refuses names with separators or "..", so a manifest cannot reach outside.
        engine::AssetBundle* bundle = engine::AssetBundle::LoadLocal(name);
        if (!bundle) {
            engine::Log::Error("Failed to load AssetBundle at " + path);
            continue;
        }
        loaded.push_back(bundle);
        engine::Log::Info("Loaded AssetBundle at " + path);
    }
    return loaded;
}
