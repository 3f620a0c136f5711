/*
 * Loads templates and text resources on first request and hands out raw pointers to the copies it
 * keeps. A request looks in the cache, checks the path, reads a file under resources/, builds the
 * object and stores it under its path. The maps live in a module of the current Runtime, so the
 * functions here share them. Failures are logged but not cached, so a path that failed is tried
 * again on the next request.
 */
#include "engine/content/Resources.h"

#include <map>
#include <memory>
#include <set>

#include "engine/content/ContentFolder.h"
#include "engine/content/DocumentReader.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

class ResourcesCache final : public RuntimeModule {
public:
    explicit ResourcesCache(Runtime&) {}
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> templates;
    std::map<std::string, std::unique_ptr<TextAsset>, std::less<>> texts;
    // Keys of the templates being read right now. A nested Load of one of them means a cycle, and
    // fails instead of recursing without end.
    std::set<std::string, std::less<>> loading;
};

ResourcesCache& Cache() { return Runtime::Current().Module<ResourcesCache>(); }

}  // namespace

GameObject* Resources::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.templates.find(path); it != cache.templates.end()) return it->second.get();
    std::string key(path);
    if (!ContentFolder::IsSafeRelativePath(key)) {
        Log::Warning("Resources: \"" + key + "\" is not a valid resource path");
        return nullptr;
    }
    if (cache.loading.count(key)) {
        Log::Error("Resources: template \"" + key + "\" refers to itself");
        return nullptr;
    }
    std::string file = "resources/" + key + ".json";
    auto text = ContentFolder::ReadFile(file);
    if (!text) {
        Log::Warning("Resources: no template at \"" + key + "\"");
        return nullptr;
    }
    auto doc = DocumentReader::Parse(*text, file);
    if (!doc) {
        Log::Warning("Resources: template \"" + key + "\" could not be read");
        return nullptr;
    }
    cache.loading.insert(key);
    DocumentReader reader(file);
    std::unique_ptr<GameObject> root = reader.ReadTemplate(doc->Root());
    cache.loading.erase(key);
    if (!root) {
        Log::Warning("Resources: template \"" + key + "\" could not be read");
        return nullptr;
    }
    // Taken before the move. The map holds the object through a unique_ptr, so its address stays
    // the same as the map grows.
    GameObject* raw = root.get();
    cache.templates.emplace(std::move(key), std::move(root));
    return raw;
}

TextAsset* Resources::LoadText(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.texts.find(path); it != cache.texts.end()) return it->second.get();
    std::string key(path);
    if (!ContentFolder::IsSafeRelativePath(key)) {
        Log::Warning("Resources: \"" + key + "\" is not a valid resource path");
        return nullptr;
    }
    // The first extension found wins, so a .txt hides a .csv of the same name.
    for (const char* ext : {".txt", ".csv", ".bytes"}) {
        if (auto text = ContentFolder::ReadFile("resources/" + key + ext)) {
            auto asset = std::make_unique<TextAsset>(std::move(*text));
            // The name is the last path segment: "UI/Names" has its slash at 2, so substr(3) gives
            // "Names".
            size_t slash = key.rfind('/');
            asset->SetName(slash == std::string::npos ? key : key.substr(slash + 1));
            TextAsset* raw = asset.get();
            cache.texts.emplace(std::move(key), std::move(asset));
            return raw;
        }
    }
    Log::Warning("Resources: no text resource at \"" + key + "\"");
    return nullptr;
}

std::string Resources::PathOf(const Object* templateRoot) {
    if (!templateRoot) return {};
    auto* rt = Runtime::TryCurrent();
    if (!rt) return {};
    // The maps are keyed by path, so finding a path from an object means comparing addresses one
    // by one.
    for (const auto& [path, root] : rt->Module<ResourcesCache>().templates)
        if (root.get() == templateRoot) return path;
    return {};
}

void Resources::UnloadAll() {
    auto& cache = Cache();
    cache.templates.clear();
    cache.texts.clear();
}

}  // namespace engine
