#pragma once
#include <deque>
#include <map>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldStatic.h"

// Recycles instances of templates: spawning reuses the longest-resting inactive instance of the
// template or makes a new one; despawning deactivates an instance and queues it for reuse.
// Pools outlive scenes; instances destroyed with their scene are skipped.
class SimplePool {
public:
    static constexpr int DEFAULT_POOL_SIZE = 3;

    // One template's instances.
    class Pool {
    public:
        Pool(const engine::GameObject* prefab, int initialQty);
        engine::GameObject* Spawn(engine::Vector3 position, engine::Quaternion rotation);
        void Despawn(engine::GameObject* obj);
        // A new inactive instance, queued.
        void AddInactive();
        [[nodiscard]] int QueuedCount();
        [[nodiscard]] bool Holds(int instanceId) const { return MemberIDs.count(instanceId) != 0; }

    private:
        engine::GameObject* Make();
        void DropDestroyed();

        int _nextId = 1;
        std::deque<engine::Ref<engine::GameObject>> _inactive;
        std::set<int> MemberIDs;
        engine::Ref<const engine::GameObject> _prefab;
    };

    static engine::GameObject* Spawn(const engine::GameObject* prefab, engine::Vector3 position,
                                     engine::Quaternion rotation);
    static engine::GameObject* Spawn(const engine::GameObject* prefab);
    template <class T>
    static T* Spawn(const T* component, engine::Vector3 position, engine::Quaternion rotation) {
        engine::GameObject* spawned = Spawn(component ? component->gameObject() : nullptr, position, rotation);
        return spawned ? spawned->GetComponent<T>() : nullptr;
    }
    template <class T>
    static T* Spawn(const T* component) {
        return Spawn(component, engine::Vector3{}, engine::Quaternion{});
    }

    // Queues an instance for reuse, or destroys an object that no pool made.
    static void Despawn(engine::GameObject* obj);

    static void Init(const engine::GameObject* prefab, int qty = DEFAULT_POOL_SIZE);
    static std::vector<engine::GameObject*> Preload(const engine::GameObject* prefab, int qty = 1,
                                                    engine::Transform* parent = nullptr);
    // Adds qty new inactive instances; they stay at the scene root whatever the parent.
    static void PoolPreLoad(const engine::GameObject* prefab, int qty, engine::Transform* parent = nullptr);
    // Queued instances still alive; 0 for an absent template or one without a pool.
    static int GetStackCount(const engine::GameObject* prefab);
    // Forgets every pool; the instances stay.
    static void ClearPool();

private:
    static Pool* PoolOf(const engine::GameObject* prefab, int qty);
    static engine::WorldStatic<std::map<int, Pool>> _pools;
};
