/*
 * Finds plain assets by name and keeps them in a cache that belongs to the current runtime. Find
 * tries the cache, then the manifest entry, then a data document, and has Build check the entry,
 * create the object by its registered type and fill its fields. Names that give nothing are
 * remembered as missing, so the files are not searched again until Add supplies one. The returned
 * raw pointers stay owned by the cache.
 */
#include "engine/content/Assets.h"

#include <map>
#include <set>

#include "engine/content/ContentFolder.h"
#include "engine/content/DataAsset.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

constexpr const char* kManifest = "assets/manifest.json";

class AssetCache final : public RuntimeModule {
public:
    explicit AssetCache(Runtime&) {}
    std::map<std::string, std::unique_ptr<Object>, std::less<>> assets;
    std::set<std::string, std::less<>> missing;
    // Names whose Find is still running; meeting one again means that an asset refers to itself.
    std::set<std::string, std::less<>> loading;
    bool manifestRead = false;
    // Owns the nodes that manifest points into, so the two must be kept together.
    std::optional<JsonDocument> manifestDocument;
    const JsonNode* manifest = nullptr;  // the "assets" object of the manifest, once read

    void ReadManifest() {
        if (manifestRead) return;
        // Set before reading, so a missing or malformed manifest is tried once and then treated as
        // having no entries.
        manifestRead = true;
        auto text = ContentFolder::ReadFile(kManifest);
        if (!text) return;
        auto doc = DocumentReader::Parse(*text, kManifest);
        if (!doc) return;
        const JsonNode* list = doc->Root().find("assets");
        if (!list || !list->is_object()) {
            Log::Error(std::string(kManifest) + ": $: expected {\"assets\": {name: entry}}");
            return;
        }
        manifestDocument = std::move(doc);
        manifest = list;
    }
};

AssetCache& Cache() { return Runtime::Current().Module<AssetCache>(); }

}  // namespace

// Each failure is reported through the reader with its current path and gives null. The early
// returns leave pushed paths in place, which does no harm because the reader is local to this
// call.
std::unique_ptr<Object> Assets::Build(const std::string& name, const JsonNode& entry, const std::string& fileName,
                                      const std::string& path, DocumentReader::Sources sources) {
    DocumentReader reader(fileName, std::move(sources));
    reader.PushPath(path);
    auto fail = [&](const std::string& message) -> std::unique_ptr<Object> {
        reader.Error(message);
        return nullptr;
    };
    if (!entry.is_object()) return fail("expected an asset entry {\"type\", \"fields\"}");
    for (const auto& [key, value] : entry.members())
        if (key != "type" && key != "fields") {
            const std::string name(key);
            reader.PushPath('.' + name);
            reader.Error("unknown key \"" + name + '"');
            return nullptr;
        }
    const JsonNode* typeName = entry.find("type");
    if (!typeName || !typeName->is_string()) return fail("an asset needs a \"type\" name");
    const std::string typeText = typeName->get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeText);
    reader.PushPath(".type");
    if (!type) return fail("unknown asset type \"" + typeText + '"');
    // Components, the bare Object type and types that cannot be created are refused, even though
    // the registry knows them.
    if (type->IsComponent() || type == &Object::StaticType() || !type->CanCreate())
        return fail('"' + typeText + "\" is not an asset type");
    // Drops ".type" so that later errors name the entry or its fields.
    reader.PopPath();
    std::unique_ptr<Object> asset = type->CreateObject();
    if (!asset) return fail("could not create a " + type->FullName());
    // The name is set before the fields are read, and so before OnLoaded runs.
    asset->SetName(name);
    if (const JsonNode* fields = entry.find("fields")) {
        reader.PushPath(".fields");
        if (!reader.ReadFields(*asset, *fields)) return nullptr;
    }
    // Called last so that the data asset sees its name and fields in place.
    if (asset->GetType().IsA(DataAsset::StaticType())) static_cast<DataAsset*>(asset.get())->OnLoaded(fileName);
    return asset;
}

Object* Assets::Find(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.assets.find(name); it != cache.assets.end()) return it->second.get();
    // An empty name gives null without being recorded as missing.
    if (cache.missing.count(name) || name.empty()) return nullptr;
    std::string key(name);
    if (cache.loading.count(key)) {
        Log::Error("Assets: asset \"" + key + "\" refers to itself");
        // Only the inner request fails here; the outer Find for the same name is still running and
        // settles whether it is cached or missing.
        return nullptr;
    }
    cache.ReadManifest();
    std::unique_ptr<Object> asset;
    bool known = false;
    cache.loading.insert(key);
    // A manifest entry takes precedence, and if it fails to build, the data document is not tried
    // in its place.
    if (const JsonNode* entry = cache.manifest ? cache.manifest->find(key) : nullptr) {
        known = true;
        asset = Build(key, *entry, kManifest, ".assets[\"" + key + "\"]");
    } else if (ContentFolder::IsSafeRelativePath(key)) {
        // The asset "intro" is read from "data/intro.json"; its whole document is the entry, hence
        // the empty path passed to Build.
        std::string file = "data/" + key + ".json";
        if (auto text = ContentFolder::ReadFile(file)) {
            known = true;
            if (auto doc = DocumentReader::Parse(*text, file)) asset = Build(key, doc->Root(), file, "");
        }
    }
    // Removed whatever the outcome, or a later Find of this name would report a cycle.
    cache.loading.erase(key);
    if (!asset) {
        // An asset that failed to read stays absent for the rest of the run, logged once.
        if (known) Log::Warning("Assets: asset \"" + key + "\" could not be read");
        // Also records names with no entry or file, though the warning above is kept for those
        // that were found but failed.
        cache.missing.insert(std::move(key));
        return nullptr;
    }
    Object* raw = asset.get();
    cache.assets.emplace(std::move(key), std::move(asset));
    return raw;
}

// This type check is what makes the static_cast in Load<T> valid.
Object* Assets::LoadOfType(std::string_view name, const TypeInfo& type) {
    Object* found = Find(name);
    if (!found) {
        Log::Warning("Assets: no asset named \"" + std::string(name) + "\"");
        return nullptr;
    }
    if (!found->GetType().IsA(type)) {
        Log::Warning("Assets: asset \"" + std::string(name) + "\" is a " + found->GetType().FullName() + ", not a " +
                     type.FullName());
        return nullptr;
    }
    return found;
}

Object* Assets::Add(std::string name, std::unique_ptr<Object> asset) {
    if (!asset) return nullptr;
    auto& cache = Cache();
    asset->SetName(name);
    Object* raw = asset.get();
    // Without this, a name that Find had already failed on would stay absent although an asset now
    // exists.
    cache.missing.erase(name);
    // A previous asset of this name is destroyed here, so raw pointers to it must not be used
    // afterwards.
    cache.assets[std::move(name)] = std::move(asset);
    return raw;
}

// Compares addresses through the whole cache, so the cost grows with the number of loaded assets.
// With no current runtime the answer is empty.
std::string Assets::NameOf(const Object* asset) {
    if (!asset) return {};
    auto* rt = Runtime::TryCurrent();
    if (!rt) return {};
    for (const auto& [name, a] : rt->Module<AssetCache>().assets)
        if (a.get() == asset) return name;
    return {};
}

}  // namespace engine
