#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: owns its root objects.
class SceneData {
public:
    SceneData(int handle, std::string name, int buildIndex);
    ~SceneData();

    [[nodiscard]] int handle() const noexcept { return handle_; }
    [[nodiscard]] const std::string& name() const noexcept { return name_; }
    [[nodiscard]] int buildIndex() const noexcept { return buildIndex_; }
    [[nodiscard]] bool isLoaded() const noexcept { return loaded_; }
    // A scene is live once built; objects of a scene under construction do not wake yet.
    [[nodiscard]] bool live() const noexcept { return live_; }
    [[nodiscard]] bool isPersistent() const noexcept { return persistent_; }

    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& roots() const noexcept { return roots_; }
    [[nodiscard]] std::vector<GameObject*> GetRootGameObjects() const;
    [[nodiscard]] int rootCount() const noexcept { return static_cast<int>(roots_.size()); }

private:
    friend class Runtime;
    friend class GameObject;
    friend class SceneManager;
    int handle_;
    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    bool live_ = false;
    bool persistent_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// A value handle to a scene; stays safe to hold after the scene is unloaded.
class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : handle_(handle) {}

    [[nodiscard]] int handle() const noexcept { return handle_; }
    [[nodiscard]] bool IsValid() const;
    [[nodiscard]] bool isLoaded() const;
    [[nodiscard]] std::string name() const;
    [[nodiscard]] int buildIndex() const;
    [[nodiscard]] int rootCount() const;
    [[nodiscard]] std::vector<GameObject*> GetRootGameObjects() const;
    [[nodiscard]] SceneData* Data() const;
    bool operator==(const Scene&) const = default;

private:
    int handle_ = 0;
};

}  // namespace engine
