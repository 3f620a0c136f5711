#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/DocumentReader.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace engine {

// Plain assets by name: sprites, audio clips, text assets, mixers, data assets. An asset comes
// from the manifest content/assets/manifest.json ({"assets": {name: {"type", "fields"}}}), or
// is a data asset document content/data/<name>.json ({"type", "fields"}). The asset's type is
// any registered non-component type, so kinds added later (sprites of the UI layer) need nothing
// here. Loaded once per world on first use.
class Assets {
public:
    // The asset, loading it on first use; null when no asset has that name or it cannot be read.
    [[nodiscard]] static Object* Find(std::string_view name);
    // Same, when the asset is a T; null with a warning otherwise.
    template <class T>
    [[nodiscard]] static T* Load(std::string_view name) {
        return static_cast<T*>(LoadOfType(name, T::StaticType()));
    }
    [[nodiscard]] static Object* LoadOfType(std::string_view name, const TypeInfo& type);

    // Makes an asset in code (tests, generated content); it replaces one of the same name.
    static Object* Add(std::string name, std::unique_ptr<Object> asset);
    // The name an asset was loaded or added under; empty for objects that are not assets.
    [[nodiscard]] static std::string NameOf(const Object* asset);

    // Builds an asset from an entry {"type": name, "fields": {...}}; errors name `fileName`
    // and the entry's JSON path (`path`, after the document root). Used by the manifest and by
    // bundles.
    [[nodiscard]] static std::unique_ptr<Object> Build(const std::string& name, const JsonNode& entry,
                                                       const std::string& fileName, const std::string& path,
                                                       DocumentReader::Sources sources = {});
};

}  // namespace engine
