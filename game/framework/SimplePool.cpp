/*
 * Keeps one pool per template, keyed by the template's instance ID, and routes the static calls to
 * it. Spawning takes from the front of a pool's queue or instantiates a copy; despawning
 * deactivates the object and appends it to the back. Make records the ID of each instance it
 * creates, which is how Despawn finds the owning pool without being told the template.
 */
#include "game/framework/SimplePool.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/platform/StringFormat.h"

engine::WorldStatic<std::map<int, SimplePool::Pool>> SimplePool::_pools;

SimplePool::Pool::Pool(const engine::GameObject* prefab, int)
    : _prefab(prefab) {}

// The number in the name advances only on success, so a template named Coin yields "Coin (1)",
// then "Coin (2)". Callers set the active state themselves.
engine::GameObject* SimplePool::Pool::Make() {
    const engine::GameObject* prefab = _prefab.Get();
    if (!prefab) {
        engine::Log::Error("SimplePool: the template of this pool has been destroyed");
        return nullptr;
    }
    engine::GameObject* obj = engine::Object::Instantiate(prefab);
    if (!obj) return nullptr;
    obj->SetName(engine::Format("{0} ({1})", prefab->GetName(), _nextId));
    ++_nextId;
    MemberIDs.insert(obj->GetInstanceID());
    return obj;
}

engine::GameObject* SimplePool::Pool::Spawn(engine::Vector3 position, engine::Quaternion rotation) {
    engine::GameObject* obj = nullptr;
    // Rejected entries are popped for good. With a destroyed, an active and a resting object
    // queued, all three are popped and the third is returned.
    while (!obj && !_inactive.empty()) {
        engine::GameObject* candidate = _inactive.front().Get();
        _inactive.pop_front();
        // Gone with its scene, about to go, or already handed out again: not reusable.
        if (!candidate || candidate->IsDestroyRequested() || candidate->activeSelf()) continue;
        obj = candidate;
    }
    if (!obj) obj = Make();
    if (!obj) return nullptr;
    // Placed before activation, so a reused object is never active at its old position.
    obj->transform()->SetPosition(position);
    obj->transform()->SetRotation(rotation);
    obj->SetActive(true);
    return obj;
}

void SimplePool::Pool::Despawn(engine::GameObject* obj) {
    // Returning early for an inactive object keeps a second Despawn from queueing it twice.
    if (!obj->activeSelf()) return;
    obj->SetActive(false);
    _inactive.emplace_back(obj);
}

void SimplePool::Pool::AddInactive() {
    // Calls Make directly, because Spawn would take a resting instance instead of adding one.
    engine::GameObject* obj = Make();
    if (!obj) return;
    obj->SetActive(false);
    _inactive.emplace_back(obj);
}

void SimplePool::Pool::DropDestroyed() {
    std::erase_if(_inactive, [](const engine::Ref<engine::GameObject>& r) { return !r || r->IsDestroyRequested(); });
}

int SimplePool::Pool::QueuedCount() {
    DropDestroyed();
    return static_cast<int>(_inactive.size());
}

SimplePool::Pool* SimplePool::PoolOf(const engine::GameObject* prefab, int qty) {
    if (!prefab) {
        engine::Log::Error("SimplePool: no template given");
        return nullptr;
    }
    // An existing pool is returned as it is. std::map does not move its elements, so the pointer
    // stays valid while other pools are added.
    auto it = _pools.find(prefab->GetInstanceID());
    if (it == _pools.end()) it = _pools.emplace(prefab->GetInstanceID(), Pool(prefab, qty)).first;
    return &it->second;
}

engine::GameObject* SimplePool::Spawn(const engine::GameObject* prefab, engine::Vector3 position,
                                      engine::Quaternion rotation) {
    Pool* pool = PoolOf(prefab, DEFAULT_POOL_SIZE);
    return pool ? pool->Spawn(position, rotation) : nullptr;
}

engine::GameObject* SimplePool::Spawn(const engine::GameObject* prefab) {
    return Spawn(prefab, engine::Vector3{}, engine::Quaternion{});
}

void SimplePool::Despawn(engine::GameObject* obj) {
    if (!obj) {
        engine::Log::Error("SimplePool: Despawn called with no object");
        return;
    }
    // The object carries no link to its pool, so each pool's ID set is searched until one matches.
    for (auto& [id, pool] : _pools)
        if (pool.Holds(obj->GetInstanceID())) {
            pool.Despawn(obj);
            return;
        }
    engine::Log::Info("Object '" + obj->GetName() + "' wasn't spawned from a pool. Destroying it instead.");
    engine::Object::Destroy(obj);
}

void SimplePool::Init(const engine::GameObject* prefab, int qty) {
    if (prefab) PoolOf(prefab, qty);
}

std::vector<engine::GameObject*> SimplePool::Preload(const engine::GameObject* prefab, int qty,
                                                     engine::Transform* parent) {
    std::vector<engine::GameObject*> made;
    Pool* pool = PoolOf(prefab, qty);
    if (!pool) return made;
    for (int i = 0; i < qty; ++i) {
        engine::GameObject* obj = pool->Spawn(engine::Vector3{}, engine::Quaternion{});
        if (!obj) break;
        if (parent) obj->transform()->SetParent(parent, false);
        made.push_back(obj);
    }
    // Despawning waits until all are spawned. Done inside the loop, the next Spawn would take the
    // same object back, and a qty of 3 could return one object three times.
    for (engine::GameObject* obj : made) pool->Despawn(obj);
    return made;
}

void SimplePool::PoolPreLoad(const engine::GameObject* prefab, int qty, engine::Transform*) {
    Pool* pool = PoolOf(prefab, 1);
    if (!pool) return;
    // With two instances already queued and a qty of 3 this ends at five, whereas Preload would
    // reuse those two and make one.
    for (int i = 0; i < qty; ++i) pool->AddInactive();
}

int SimplePool::GetStackCount(const engine::GameObject* prefab) {
    if (!prefab) return 0;
    // Looks the pool up without PoolOf, so asking for a count never creates one.
    auto it = _pools.find(prefab->GetInstanceID());
    return it == _pools.end() ? 0 : it->second.QueuedCount();
}

// The recorded IDs go too, so a later Despawn of an instance made before this destroys it.
void SimplePool::ClearPool() { _pools.clear(); }
