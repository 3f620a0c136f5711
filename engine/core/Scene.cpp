/*
 * Answers questions about a scene through a small handle, looking the scene up again on each call
 * and giving an empty, false or -1 result when it is not found.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

SceneData::SceneData(int handle, std::string name, int buildIndex)
    : handle_(handle), name_(std::move(name)), buildIndex_(buildIndex) {}
// Defined where GameObject.h is included, because destroying roots_ deletes the objects it owns.
SceneData::~SceneData() = default;

std::vector<GameObject*> SceneData::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

// Handle 0 means no scene. The lookup uses the world current now, so the result can change between
// calls.
SceneData* Scene::Data() const {
    auto* rt = Runtime::TryCurrent();
    return rt && handle_ ? rt->FindScene(handle_) : nullptr;
}
bool Scene::IsValid() const { return Data() != nullptr; }
bool Scene::isLoaded() const {
    auto* d = Data();
    return d && d->isLoaded();
}
std::string Scene::name() const {
    auto* d = Data();
    return d ? d->name() : std::string();
}
int Scene::buildIndex() const {
    auto* d = Data();
    return d ? d->buildIndex() : -1;
}
int Scene::rootCount() const {
    auto* d = Data();
    return d ? d->rootCount() : 0;
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    auto* d = Data();
    return d ? d->GetRootGameObjects() : std::vector<GameObject*>{};
}

}  // namespace engine
