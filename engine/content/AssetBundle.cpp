/*
 * Turns parsed JSON documents into bundles and builds their templates and assets when they are
 * first asked for by name. LoadLocal, LoadFromFile and FromText each hand over to the next and end
 * in FromDocument, which checks the outer shape and puts the bundle into a store owned by the
 * current Runtime. Callers get raw pointers, valid until Unload or the end of that Runtime.
 * LoadAsset calls itself through lookup callbacks when one entry names another.
 */
#include "engine/content/AssetBundle.h"

#include <algorithm>

#include "engine/content/Assets.h"
#include "engine/content/DocumentReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/Log.h"

namespace engine {

LUMORA_DEFINE_TYPE(AssetBundle, "engine.AssetBundle") {}

namespace {

// Owns the bundles and the objects that outlived theirs. As a module of the Runtime it gives each
// world its own set, and its destructor ends them all.
class BundleStore final : public RuntimeModule {
public:
    explicit BundleStore(Runtime&) {}
    ~BundleStore() override {
        // Bundles go before the objects they let outlive them, newest first.
        while (!bundles.empty()) bundles.pop_back();
        kept.clear();
    }
    std::vector<std::unique_ptr<AssetBundle>> bundles;
    std::vector<std::unique_ptr<Object>> kept;
};

BundleStore& Store() { return Runtime::Current().Module<BundleStore>(); }

// Accepts "level.json" but refuses "a/b", "a\b", "." and "..", so the joined path stays directly
// inside LocalFolder. A null character is refused because system calls would end the path there.
bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; });
}

}  // namespace

AssetBundle::AssetBundle(std::string sourceName, JsonDocument contents)
    : sourceName_(std::move(sourceName)), contents_(std::move(contents)) {}

AssetBundle::~AssetBundle() = default;

AssetBundle* AssetBundle::FromText(const std::string& text, const std::string& sourceName) {
    auto doc = DocumentReader::Parse(text, sourceName);
    if (!doc) return nullptr;
    std::string error;
    // FromDocument only reports its reason through the argument; logging is left to the caller, so
    // a download can put the reason into its own message.
    AssetBundle* bundle = FromDocument(std::move(*doc), sourceName, error);
    if (!bundle) Log::Error(error);
    return bundle;
}

AssetBundle* AssetBundle::FromDocument(JsonDocument doc, const std::string& sourceName, std::string& error) {
    auto bad = [&](const std::string& path, const std::string& message) -> AssetBundle* {
        error = sourceName + ": " + path + ": " + message;
        return nullptr;
    };
    const JsonNode& root = doc.Root();
    if (!root.is_object()) return bad("$", "expected a bundle {\"templates\", \"assets\"}");
    // Both sections are optional, so an empty object passes. Only the outer shape is checked here;
    // faults inside an entry appear when LoadAsset reads it.
    for (const auto& [name, value] : root.members()) {
        const std::string key(name);
        if (key != "templates" && key != "assets") return bad("$." + key, "unknown key \"" + key + "\"");
        if (!value.is_object()) return bad("$." + key, "expected an object of named entries");
    }
    // The constructor is private, so std::make_unique cannot be used. The move also takes the
    // content that `root` refers to; do not use `root` below this line.
    std::unique_ptr<AssetBundle> bundle(new AssetBundle(sourceName, std::move(doc)));
    // For the source "packs/forest.json" the object is named "forest.json", while messages go on
    // using the full source name.
    size_t slash = sourceName.find_last_of('/');
    bundle->SetName(slash == std::string::npos ? sourceName : sourceName.substr(slash + 1));
    AssetBundle* raw = bundle.get();
    Store().bundles.push_back(std::move(bundle));
    return raw;
}

// Stops at the first entry that fails. Entries read before it stay in loaded_ until the bundle is
// unloaded.
bool AssetBundle::ReadAll(std::string& error) {
    for (const std::string& name : GetAllAssetNames())
        if (!LoadAsset(name)) {
            error = sourceName_ + ": \"" + name + "\" could not be read";
            return false;
        }
    return true;
}

AssetBundle* AssetBundle::LoadFromFile(const std::filesystem::path& file) {
    std::string error;
    auto text = FileReader::Read(file, FileReader::kContentLimit, error);
    if (!text) {
        Log::Error("AssetBundle: " + error);
        return nullptr;
    }
    return FromText(*text, file.filename().string());
}

std::filesystem::path AssetBundle::LocalFolder() { return DataFolder::Path() / "AssetBundles"; }

AssetBundle* AssetBundle::LoadLocal(std::string_view fileName) {
    if (!IsPlainFileName(fileName)) {
        Log::Error("AssetBundle: \"" + std::string(fileName) + "\" is not a plain file name");
        return nullptr;
    }
    return LoadFromFile(LocalFolder() / std::string(fileName));
}

std::vector<AssetBundle*> AssetBundle::GetAllLoadedAssetBundles() {
    std::vector<AssetBundle*> out;
    for (auto& b : Store().bundles) out.push_back(b.get());
    return out;
}

bool AssetBundle::Contains(std::string_view name) const {
    for (const char* section : {"templates", "assets"})
        if (contents_.Root()[section].contains(name)) return true;
    return false;
}

// Lists templates before assets. A name present in both sections appears twice.
std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    for (const char* section : {"templates", "assets"})
        for (const auto& [key, value] : contents_.Root()[section].members()) out.emplace_back(key);
    return out;
}

// The map's transparent comparison lets a string_view be looked up without building a string.
Object* AssetBundle::Loaded(std::string_view name) const {
    auto it = loaded_.find(name);
    return it == loaded_.end() ? nullptr : it->second.get();
}

Object* AssetBundle::LoadAsset(std::string_view name) {
    if (Object* o = Loaded(name)) return o;
    std::string key(name);
    // loading_ holds the names being read at this moment, outermost first. If A refers to B and B
    // back to A, it is [A, B] when A is asked for again, and the inner request gets null instead
    // of recursing without end.
    if (std::find(loading_.begin(), loading_.end(), key) != loading_.end()) {
        Log::Error(sourceName_ + ": \"" + key + "\" refers to itself");
        return nullptr;
    }
    // Names inside the bundle resolve to its own contents first.
    DocumentReader::Sources sources;
    // Contains is asked first because LoadAsset logs an error for an unknown name, and a name this
    // bundle lacks may belong to the game's own content.
    sources.templateByPath = [this](const std::string& path) -> Object* {
        return Contains(path) ? LoadAsset(path) : nullptr;
    };
    sources.assetByName = [this](const std::string& n) -> Object* { return Contains(n) ? LoadAsset(n) : nullptr; };

    std::unique_ptr<Object> made;
    loading_.push_back(key);
    const JsonNode& templates = contents_.Root()["templates"];
    const JsonNode& assets = contents_.Root()["assets"];
    // Templates are searched first, so a name found in both sections gives the template.
    if (const JsonNode* entry = templates.find(key)) {
        DocumentReader reader(sourceName_, sources);
        reader.PushPath(".templates[\"" + key + "\"]");
        made = reader.ReadTemplate(*entry);
    } else if (const JsonNode* entry = assets.find(key)) {
        made = Assets::Build(key, *entry, sourceName_, ".assets[\"" + key + "\"]", sources);
    } else {
        Log::Error(sourceName_ + ": the bundle holds no asset named \"" + key + "\"");
    }
    loading_.pop_back();
    if (!made) return nullptr;
    Object* raw = made.get();
    // Stored only when the read succeeded; a failed name is read, and its error logged, again on
    // the next request.
    loaded_[key] = std::move(made);
    return raw;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    auto& store = Store();
    // Ownership moves to the store, so raw pointers to these objects stay valid. What remains in
    // loaded_ is null and cleared next.
    if (!unloadAllLoadedObjects)
        for (auto& [name, o] : loaded_) store.kept.push_back(std::move(o));
    loaded_.clear();
    auto it = std::find_if(store.bundles.begin(), store.bundles.end(), [this](auto& b) { return b.get() == this; });
    if (it == store.bundles.end()) return;
    // Taking ownership before the erase delays the destructor to the end of this method, after the
    // store's vector is consistent again. Callers must not use the bundle pointer afterwards.
    std::unique_ptr<AssetBundle> self = std::move(*it);
    store.bundles.erase(it);
    // `this` is destroyed when `self` leaves scope; nothing below touches it.
}

}  // namespace engine
