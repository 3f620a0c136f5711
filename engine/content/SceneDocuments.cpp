/*
 * Connects scene loading to JSON documents in the content folder. Install reads and checks the
 * build list, then gives SceneManager the names and a source that calls Build with a scene's name.
 * Build reads that scene's document and has DocumentReader create its contents.
 */
#include "engine/content/SceneDocuments.h"

#include "engine/content/ContentFolder.h"
#include "engine/content/DocumentReader.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"

namespace engine {

bool SceneDocuments::Install() {
    const std::string file = "build.json";
    auto text = ContentFolder::ReadFile(file);
    if (!text) {
        Log::Error("Content: the build list " + file + " is missing from the content folder");
        return false;
    }
    auto doc = DocumentReader::Parse(*text, file);
    if (!doc) return false;
    const JsonNode* list = doc->Root().find("scenes");
    if (!list || !list->is_array()) {
        Log::Error(file + ": $: expected {\"scenes\": [names]}");
        return false;
    }
    // Handed over only after the whole list passes, so one bad entry leaves the build list and the
    // scene source as they were.
    std::vector<std::string> names;
    for (size_t i = 0; i < list->size(); ++i) {
        const JsonNode& n = (*list)[i];
        // Build makes a file path from the name, so it must pass the relative path check.
        if (!n.is_string() || !ContentFolder::IsSafeRelativePath(n.get<std::string>())) {
            Log::Error(file + ": $.scenes[" + std::to_string(i) + "]: expected a scene name");
            return false;
        }
        names.push_back(n.get<std::string>());
    }
    SceneManager::SetBuildList(std::move(names));
    SceneManager::SetSceneSource([](const std::string& name, Scene scene) { return Build(name, scene); });
    return true;
}

bool SceneDocuments::Build(const std::string& name, Scene) {
    std::string file = "scenes/" + name + ".json";
    auto text = ContentFolder::ReadFile(file);
    if (!text) {
        Log::Error("Content: scene document " + file + " is missing");
        return false;
    }
    auto doc = DocumentReader::Parse(*text, file);
    if (!doc) return false;
    DocumentReader reader(file);
    return reader.ReadScene(doc->Root());
}

}  // namespace engine
