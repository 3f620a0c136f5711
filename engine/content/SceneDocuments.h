#pragma once
#include <string>

namespace engine {

class Scene;

// Scenes from content: the build list content/build.json ({"scenes": [names]}, index 0 first
// at launch) and each scene's document content/scenes/<name>.json.
class SceneDocuments {
public:
    // Sets the current world's build list from content and makes scene loads read documents.
    // False (with an error) when the build list is missing or malformed.
    static bool Install();
    // Builds a scene document into the scene under construction; false on bad content.
    static bool Build(const std::string& name, Scene scene);
};

}  // namespace engine
