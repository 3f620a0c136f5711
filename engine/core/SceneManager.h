#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// Builds a scene's objects into it; returns false when the scene cannot be built.
using SceneBuilder = std::function<bool(Scene scene)>;

// Scene loading of the running world.
class SceneManager {
public:
    [[nodiscard]] static int sceneCount();
    [[nodiscard]] static Scene GetSceneAt(int index);
    [[nodiscard]] static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    [[nodiscard]] static Scene GetSceneByName(std::string_view name);
    [[nodiscard]] static Scene GetSceneByBuildIndex(int index);

    // Single-mode load, deferred to the end of the frame.
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Null (with an error logged) for a scene the build does not hold.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);

    // The build list and how its scenes are made.
    static void SetBuildList(std::vector<std::string> names);
    [[nodiscard]] static const std::vector<std::string>& BuildList();
    [[nodiscard]] static int sceneCountInBuildSettings();
    static void RegisterBuilder(std::string name, SceneBuilder builder);
    // Used for build-list scenes without a registered builder (JSON scene documents).
    static void SetSceneSource(std::function<bool(const std::string& name, Scene scene)> source);
    // Frames a load spends reading before it reaches 0.9 (at least 1).
    static void SetLoadFrames(int frames);

    // Builds build index 0 at once (start-up, before the first frame).
    static void LoadFirstScene();

    static Event<Scene, LoadSceneMode>& sceneLoaded();
    static Event<Scene>& sceneUnloaded();
    static Event<Scene, Scene>& activeSceneChanged();
};

}  // namespace engine
