// Fuzzes the content reader: any text as a template document, read, copied and destroyed, and as
// a bundle whose every entry is read. Nothing may crash, leak or overflow.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/content/AssetBundle.h"
#include "engine/content/DocumentReader.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"

namespace {

void ReadAsTemplate(const engine::JsonNode& doc) {
    engine::DocumentReader reader("fuzz.json");
    std::unique_ptr<engine::GameObject> root = reader.ReadTemplate(doc);
    if (!root) return;
    if (engine::GameObject* copy = engine::Object::Instantiate(root.get())) engine::Object::DestroyImmediate(copy);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One world for the whole run, kept to the end of the process.
    static auto* world = new engine::testing::TestWorld();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto doc = engine::DocumentReader::Parse(text, "fuzz.json")) ReadAsTemplate(doc->Root());
    if (auto doc = engine::DocumentReader::Parse(text, "fuzz.bundle")) {
        std::string error;
        // Bundles are how hostile content arrives: read every entry the way a download does.
        if (engine::AssetBundle* bundle = engine::AssetBundle::FromDocument(std::move(*doc), "fuzz.bundle", error)) {
            (void)bundle->ReadAll(error);
            bundle->Unload(true);
        }
    }
    world->Step();
    world->log().Clear();
    return 0;
}
