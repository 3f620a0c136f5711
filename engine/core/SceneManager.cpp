/*
 * Turns scene requests into work on the current world, which holds the loaded scenes, build list,
 * builders and events used here. A load is first resolved against the build list, then its
 * creation and activation are queued for the end of a frame, either directly or by an operation
 * that advances over several frames. Unloading is queued the same way. LoadFirstScene alone skips
 * the queue. The build list must be filled before a load is asked for, since names and indices are
 * resolved at the call.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

namespace engine {

// Loads a scene over frames: reading, held at 0.9 while activation is not allowed, then built at
// the end of a later frame.
class SceneLoadOperation final : public AsyncOperation {
public:
    SceneLoadOperation(Runtime& rt, std::string name, int buildIndex, LoadSceneMode mode)
        : rt_(rt), name_(std::move(name)), buildIndex_(buildIndex), mode_(mode), startFrame_(rt.frameCount()) {}

    // Returns false only once the operation is done. Requested in frame 10 with three load frames,
    // it reports 0.3, 0.6 and 0.9 in frames 11, 12 and 13, and can queue its activation in frame
    // 13 at the earliest.
    bool Advance() override {
        if (isDone()) return false;
        // Activation is already queued; without this test a further call could queue it, and so
        // create the scene, twice.
        if (activating_) return true;
        if (rt_.frameCount() <= startFrame_) return true;
        // Read again on each call, so SetLoadFrames also affects loads already under way.
        int frames = std::max(1, rt_.loadFrames_);
        if (framesRead_ < frames) {
            ++framesRead_;
            SetProgress(0.9f * static_cast<float>(framesRead_) / static_cast<float>(frames));
            if (framesRead_ < frames) return true;
        }
        // While activation is not allowed the operation stays here at 0.9 and tests again on the
        // next call.
        if (allowSceneActivation() && rt_.frameCount() > allowedFrame()) {
            activating_ = true;
            // The queued work holds a shared pointer, keeping the operation alive until Activate
            // runs even if the caller has dropped its own. The operation must therefore be owned
            // by a shared_ptr.
            auto self = std::static_pointer_cast<SceneLoadOperation>(shared_from_this());
            rt_.AtEndOfFrame([self] { self->Activate(); });
        }
        return true;
    }

private:
    // Finishes only after the scene has been handed to ActivateLoadedScene, so the operation is
    // not marked done ahead of that step.
    void Activate() {
        SceneData* scene = rt_.CreateScene(name_, buildIndex_);
        rt_.ActivateLoadedScene(scene, mode_);
        SetProgress(1.0f);
        Finish();
    }

    Runtime& rt_;
    std::string name_;
    int buildIndex_;
    LoadSceneMode mode_;
    long long startFrame_;
    int framesRead_ = 0;
    bool activating_ = false;
};

// Has no steps of its own and is never registered with the world; the queued unload completes it.
class ImmediateOperation final : public AsyncOperation {
public:
    void Complete() {
        SetProgress(1.0f);
        Finish();
    }
};

// The current world's scene loading.

int SceneManager::sceneCount() { return static_cast<int>(Runtime::Current().loadedOrder_.size()); }

// Indices follow load order and shift when an earlier scene is unloaded. One out of range gives a
// Scene with handle 0.
Scene SceneManager::GetSceneAt(int index) {
    auto& l = Runtime::Current().loadedOrder_;
    if (index < 0 || index >= static_cast<int>(l.size())) return Scene();
    return Scene(l[static_cast<size_t>(index)]->handle_);
}

Scene SceneManager::GetActiveScene() {
    auto* a = Runtime::Current().active_;
    return a ? Scene(a->handle_) : Scene();
}

bool SceneManager::SetActiveScene(Scene scene) { return Runtime::Current().SetActiveScene(scene.Data()); }

// If several loaded scenes share the name, the one loaded first is returned.
Scene SceneManager::GetSceneByName(std::string_view name) {
    for (SceneData* s : Runtime::Current().loadedOrder_)
        if (s->name_ == name) return Scene(s->handle_);
    return Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int index) {
    for (SceneData* s : Runtime::Current().loadedOrder_)
        if (s->buildIndex_ == index) return Scene(s->handle_);
    return Scene();
}

namespace {
// A non-negative index is used alone and the name is ignored; a negative one selects the search by
// name. With three scenes listed, index 2 is the last accepted and 3 is logged and refused. On
// failure the out parameters are left unchanged.
bool ResolveBuildScene(Runtime& rt, std::string_view name, int index, std::string& outName, int& outIndex) {
    const auto& list = SceneManager::BuildList();
    if (index >= 0) {
        if (index >= static_cast<int>(list.size())) {
            Log::Error("Cannot load scene: invalid scene index " + std::to_string(index) +
                       ". The build list holds " + std::to_string(list.size()) + " scenes.");
            return false;
        }
        outName = list[static_cast<size_t>(index)];
        outIndex = index;
        return true;
    }
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) {
            outName = list[i];
            outIndex = static_cast<int>(i);
            return true;
        }
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been added to the build list");
    return false;
}
}  // namespace

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    auto& rt = Runtime::Current();
    std::string n;
    int idx = -1;
    if (!ResolveBuildScene(rt, name, -1, n, idx)) return;
    // The name is captured as an owned string because the caller's view may be gone by the end of
    // the frame. Later changes to the build list do not alter this load.
    rt.AtEndOfFrame([&rt, n, idx, mode] { rt.ActivateLoadedScene(rt.CreateScene(n, idx), mode); });
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    auto& rt = Runtime::Current();
    std::string n;
    int idx = -1;
    if (!ResolveBuildScene(rt, {}, buildIndex, n, idx)) return;
    rt.AtEndOfFrame([&rt, n, idx, mode] { rt.ActivateLoadedScene(rt.CreateScene(n, idx), mode); });
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto& rt = Runtime::Current();
    std::string n;
    int idx = -1;
    if (!ResolveBuildScene(rt, name, -1, n, idx)) return nullptr;
    auto op = std::make_shared<SceneLoadOperation>(rt, n, idx, mode);
    // Registration is what gets the operation advanced once a frame, and it shares ownership with
    // the caller, who may ignore the result.
    rt.RegisterOperation(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto& rt = Runtime::Current();
    std::string n;
    int idx = -1;
    if (!ResolveBuildScene(rt, {}, buildIndex, n, idx)) return nullptr;
    auto op = std::make_shared<SceneLoadOperation>(rt, n, idx, mode);
    rt.RegisterOperation(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene s = GetSceneByName(name);
    if (!s.IsValid()) {
        Log::Error("Cannot unload scene '" + std::string(name) + "': it is not loaded");
        return nullptr;
    }
    return UnloadSceneAsync(s);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    auto& rt = Runtime::Current();
    SceneData* data = scene.Data();
    if (!data || !data->isLoaded() || data->isPersistent()) {
        Log::Error("Cannot unload a scene that is not loaded");
        return nullptr;
    }
    auto op = std::make_shared<ImmediateOperation>();
    int handle = scene.handle();
    // Captures the handle instead of the SceneData pointer, since work queued earlier in the frame
    // may remove the scene first. The operation completes after the unload call.
    rt.AtEndOfFrame([&rt, op, handle] {
        rt.UnloadSceneNow(rt.FindScene(handle));
        op->Complete();
    });
    return op;
}

// Replaces the whole list, so build indices may change, while registered builders stay as they
// are.
void SceneManager::SetBuildList(std::vector<std::string> names) { Runtime::Current().buildList_ = std::move(names); }
const std::vector<std::string>& SceneManager::BuildList() { return Runtime::Current().buildList_; }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Runtime::Current().buildList_.size()); }

void SceneManager::RegisterBuilder(std::string name, SceneBuilder builder) {
    auto& rt = Runtime::Current();
    // Registering a known name again swaps its builder and keeps its build index. This must come
    // before the next line, which moves the name away.
    if (rt.BuildIndexOf(name) < 0) rt.buildList_.push_back(name);
    rt.builders_[std::move(name)] = std::move(builder);
}

void SceneManager::SetSceneSource(std::function<bool(const std::string&, Scene)> source) {
    Runtime::Current().sceneSource_ = std::move(source);
}

void SceneManager::SetLoadFrames(int frames) { Runtime::Current().loadFrames_ = std::max(1, frames); }

void SceneManager::LoadFirstScene() {
    auto& rt = Runtime::Current();
    if (rt.buildList_.empty()) {
        Log::Error("The build list is empty: there is no scene to start with");
        return;
    }
    // Index 0 is taken straight from the list, so no resolving is needed, and both calls have run
    // when this returns.
    rt.ActivateLoadedScene(rt.CreateScene(rt.buildList_[0], 0), LoadSceneMode::Single);
}

// These events belong to the current world, so handlers added in one world are not carried over to
// another.
Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() { return Runtime::Current().sceneLoaded_; }
Event<Scene>& SceneManager::sceneUnloaded() { return Runtime::Current().sceneUnloaded_; }
Event<Scene, Scene>& SceneManager::activeSceneChanged() { return Runtime::Current().activeSceneChanged_; }

}  // namespace engine
