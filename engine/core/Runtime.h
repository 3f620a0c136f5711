#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Clock.h"

namespace engine {

class Component;
class GameObject;
class MonoBehaviour;
class Transform;
class SceneLoadOperation;

// The steps of one frame, in order. Subsystems (input, timers, tweens, content) hook into
// their step through AddHook.
enum class FramePhase {
    Time,
    MainThreadQueue,
    Input,
    Start,
    EventSystem,
    Update,
    Timers,
    Routines,
    Tasks,
    AsyncOperations,
    Tweens,
    LateUpdate,
    EndOfFrameWaits,  // routines and tasks waiting for the end of the frame, before destructions
    EndOfFrame,
    Render,
};

// Per-world state owned by a subsystem (tween engine, schedulers, input ...). Made on first use
// and destroyed with the world, after its scenes.
class RuntimeModule {
public:
    virtual ~RuntimeModule() = default;
    // For modules that asked to watch objects (Runtime::WatchObjects).
    virtual void ObjectDeactivated(const GameObject& object) {}
    virtual void ComponentDestroyed(const Component& component) {}
    // The world is going: its scenes are gone, no module has been destroyed yet.
    virtual void WorldEnding() {}
};

// One running world: time, scenes, objects, the frame loop. The newest live world is current
// (a world is also current inside its own frame); the game's static APIs (Time, SceneManager,
// Object::Find...) read the current one, and reading it while no world lives is an error.
class Runtime {
public:
    explicit Runtime(std::unique_ptr<Clock> clock = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The current world; throws std::logic_error when no world lives.
    [[nodiscard]] static Runtime& Current();
    [[nodiscard]] static Runtime* TryCurrent() noexcept;

    // Runs one frame whose unscaled delta comes from the clock.
    void Tick();
    // Runs one frame of the given unscaled delta (the manual clock's time moves with it).
    void Step(double unscaledDelta);

    // Time
    [[nodiscard]] long long frameCount() const noexcept { return frame_; }
    // How many scene loads failed to build their scene, so that a runner can end with a failure.
    [[nodiscard]] int sceneBuildFailures() const noexcept { return sceneBuildFailures_; }
    [[nodiscard]] double time() const noexcept { return time_; }
    [[nodiscard]] double unscaledTime() const noexcept { return unscaledTime_; }
    [[nodiscard]] double realtime() const noexcept;
    [[nodiscard]] double deltaTime() const noexcept { return delta_; }
    [[nodiscard]] double unscaledDeltaTime() const noexcept { return unscaledDelta_; }
    [[nodiscard]] float timeScale() const noexcept { return timeScale_; }
    void SetTimeScale(float s) noexcept { timeScale_ = s < 0 ? 0 : s; }
    [[nodiscard]] Clock& clock() noexcept { return *clock_; }
    [[nodiscard]] FramePhase phase() const noexcept { return phase_; }
    [[nodiscard]] bool InFrame() const noexcept { return inFrame_; }

    // Hooks run in their phase, by order then by the order they were added.
    int AddHook(FramePhase phase, std::function<void()> hook, int order = 0);
    void RemoveHook(int id);

    template <class M>
    M& Module() {
        auto key = std::type_index(typeid(M));
        auto it = modules_.find(key);
        if (it != modules_.end()) return static_cast<M&>(*it->second);
        auto m = std::make_unique<M>(*this);
        M& ref = *m;
        modules_[key] = std::move(m);
        moduleOrder_.push_back(key);
        return ref;
    }

    // Per-world storage for a value the game reads as a static (WorldStatic): made from
    // `initial` on first use in this world, destroyed with the world's modules.
    template <class T>
    T& Slot(const void* key, const T& initial) {
        return SlotMade<T>(key, [&initial] { return T(initial); });
    }
    // The same, the value made by `make` (which returns a T) in place.
    template <class T, class Make>
    T& SlotMade(const void* key, Make&& make) {
        auto it = slots_.find(key);
        if (it != slots_.end()) return static_cast<SlotOf<T>&>(*it->second).value;
        auto slot = std::make_unique<SlotOf<T>>(std::forward<Make>(make));
        T& ref = slot->value;
        slots_.emplace(key, std::move(slot));
        return ref;
    }
    // Distinct for every world made in this process (addresses may be reused, this never is).
    [[nodiscard]] unsigned long long serial() const noexcept { return serial_; }

    // Modules every world makes as it is born and keeps in place until it ends, so that any
    // thread may reach them once it holds the world (the main-thread queue). Registered from
    // static initialisers; the slot returned is the one BornModule reads.
    using ModuleMaker = std::unique_ptr<RuntimeModule> (*)(Runtime&);
    static size_t AddBornModule(ModuleMaker make);
    [[nodiscard]] RuntimeModule& BornModule(size_t slot);

    // Objects
    void Destroy(Object* target, float delay);
    void DestroyImmediate(Object* target);
    void DontDestroyOnLoad(Object* target);
    GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays);
    GameObject* InstantiateInto(const GameObject& original, Transform* parent, bool worldPositionStays,
                                std::unordered_map<const Object*, Object*>* map);
    // Every live game object in search order: loaded scenes in load order, then the
    // persistent scene, each depth first.
    void ForEachGameObject(const std::function<bool(GameObject&)>& visit, bool includeInactive) const;
    // Calls fn on every enabled component of an active object (application events).
    void ForEachActiveComponent(const std::function<void(Component&)>& fn);

    // Scenes
    [[nodiscard]] const std::vector<SceneData*>& LoadedScenes() const noexcept { return loadedOrder_; }
    [[nodiscard]] SceneData* ActiveScene() const noexcept { return active_; }
    [[nodiscard]] SceneData* PersistentScene() noexcept { return persistent_.get(); }
    [[nodiscard]] SceneData* FindScene(int handle) const;
    // The scene a new root object lands in (the scene being built, else the active one).
    SceneData& TargetSceneForNewObject();
    bool SetActiveScene(SceneData* scene);

    // Modules told when an object is deactivated or a component destroyed (routines stop then).
    void WatchObjects(RuntimeModule& watcher);
    void UnwatchObjects(RuntimeModule& watcher);
    void NotifyObjectDeactivated(const GameObject& object);

    // Asynchronous operations advanced once a frame.
    void RegisterOperation(std::shared_ptr<AsyncOperation> op);
    // Work to run at the end of the current frame (before destructions).
    void AtEndOfFrame(std::function<void()> work);

    // Components enabled and waiting for their Start.
    [[nodiscard]] std::size_t PendingStarts() const noexcept { return startList_.size(); }

    // Internals used by GameObject and Component.
    void OnComponentEnabled(Component& c);
    void OnComponentDisabled(Component& c);
    void OnComponentRemoved(Component& c);
    void AddToUpdateLists(Component& c);

    friend class SceneManager;
    friend class SceneLoadOperation;

private:
    enum class ListKind { Update, Late, Start };
    struct Hook {
        int id;
        FramePhase phase;
        int order;
        std::function<void()> fn;
    };
    struct PendingDestroy {
        Ref<Object> target;
        double due;
    };

    void RunPhase(FramePhase phase);
    void RunHooks(FramePhase phase);
    void RunStarts();
    void RunUpdates(bool late);
    void RunOperations();
    void RunEndOfFrame();
    void Compact(std::vector<Component*>& list, ListKind kind);

    void DestroyNow(Object* target);
    void DestroyGameObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void UnloadSceneNow(SceneData* scene);
    void DestroyAllScenes();

    // Scene loading (SceneManager)
    SceneData* CreateScene(const std::string& name, int buildIndex);
    bool BuildScene(SceneData* scene);
    int BuildIndexOf(std::string_view name) const;
    void ActivateLoadedScene(SceneData* scene, LoadSceneMode mode);

    // Buffers of the last copy (Instantiate), kept so that the next copy allocates none of them.
    struct CloneScratch;
    // Complete only beside the copying code, which frees it.
    struct CloneScratchDeleter {
        void operator()(CloneScratch* scratch) const noexcept;
    };
    using ScratchPtr = std::unique_ptr<CloneScratch, CloneScratchDeleter>;
    ScratchPtr cloneScratch_;

    std::unique_ptr<Clock> clock_;
    long long frame_ = 0;
    double time_ = 0, unscaledTime_ = 0, delta_ = 0, unscaledDelta_ = 0;
    float timeScale_ = 1;
    FramePhase phase_ = FramePhase::Time;
    bool inFrame_ = false;
    double pendingStepDelta_ = -1;

    std::vector<Hook> hooks_;
    std::vector<Hook> hookScratch_;
    int nextHookId_ = 0;
    bool hooksDirty_ = false;
    bool runningHooks_ = false;

    template <class T>
    struct SlotOf final : RuntimeModule {
        template <class Make>
        explicit SlotOf(Make&& make) : value(make()) {}
        T value;
    };
    std::map<std::type_index, std::unique_ptr<RuntimeModule>> modules_;
    std::unordered_map<const void*, std::unique_ptr<RuntimeModule>> slots_;
    unsigned long long serial_ = 0;
    std::vector<std::type_index> moduleOrder_;

    std::vector<std::unique_ptr<RuntimeModule>> born_;

    std::vector<Component*> updateList_;
    std::vector<Component*> lateList_;
    std::vector<Component*> startList_;
    bool updateDirty_ = false, lateDirty_ = false, startDirty_ = false;

    std::vector<RuntimeModule*> watchers_;

    std::vector<std::shared_ptr<AsyncOperation>> operations_;
    std::vector<std::function<void()>> endOfFrame_;
    std::vector<PendingDestroy> destroys_;

    // Scenes
    std::map<int, std::unique_ptr<SceneData>> scenes_;
    std::vector<SceneData*> loadedOrder_;
    SceneData* active_ = nullptr;
    std::unique_ptr<SceneData> persistent_;
    SceneData* building_ = nullptr;
    int nextSceneHandle_ = 0;
    int sceneBuildFailures_ = 0;
    std::vector<std::string> buildList_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::function<bool(const std::string&, Scene)> sceneSource_;
    int loadFrames_ = 1;
    Event<Scene, LoadSceneMode> sceneLoaded_;
    Event<Scene> sceneUnloaded_;
    Event<Scene, Scene> activeSceneChanged_;
    bool tearingDown_ = false;
};

}  // namespace engine
