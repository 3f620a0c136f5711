/*
 * Exercises an object pool that hands out copies of a prefab, switches them off when they come
 * back and reuses them first in, first out. The fixture owns a prefab outside the scene, and each
 * test expects that prefab's numbering to begin at 1. The number in a copy's name counts the
 * copies made, so it shows whether a spawn reused an old one or built a new one. Copies belong to
 * the scene, so the queue can hold entries whose objects are gone, and spawning has to pass over
 * them.
 */
#include "game/framework/SimplePool.h"

#include <gtest/gtest.h>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestWorld.h"

using engine::GameObject;
using engine::LogLevel;
using engine::Quaternion;
using engine::SceneManager;
using engine::Vector3;

namespace {

class Missile : public engine::MonoBehaviour {
    LUMORA_OBJECT(Missile, engine::MonoBehaviour)
};
LUMORA_DEFINE_TYPE(Missile, "LumoraTest.Missile") {}

class SimplePoolTest : public ::testing::Test {
protected:
    // The world comes before the prefab, so the prefab is destroyed while the world still exists.
    engine::testing::TestWorld world;
    std::unique_ptr<GameObject> prefab = GameObject::CreateLoose("Snow");

    void SetUp() override {
        prefab->AddComponent<Missile>();
        // Both builders add no objects; the second scene is there so that a test can leave the
        // first.
        SceneManager::RegisterBuilder("Game", [](engine::Scene) { return true; });
        SceneManager::RegisterBuilder("Game2", [](engine::Scene) { return true; });
        SceneManager::LoadFirstScene();
    }
};

TEST_F(SimplePoolTest, FirstSpawnMakesNumberedInstanceAndDespawnedOneComesBackActiveAtTheNewPlace) {
    GameObject* first = SimplePool::Spawn(prefab.get(), Vector3{1, 2, 0}, Quaternion{});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "Snow (1)");
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->transform()->position(), (Vector3{1, 2, 0}));

    SimplePool::Despawn(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(SimplePool::GetStackCount(prefab.get()), 1);
    GameObject* again = SimplePool::Spawn(prefab.get(), Vector3{5, 6, 0}, Quaternion{});
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform()->position(), (Vector3{5, 6, 0}));
    // The reuse above took no number, so the second copy ever made is (2) although this is the
    // third spawn.
    EXPECT_EQ(SimplePool::Spawn(prefab.get())->GetName(), "Snow (2)");
}

TEST_F(SimplePoolTest, ReusesInTheOrderInstancesWereDespawned) {
    GameObject* a = SimplePool::Spawn(prefab.get());
    GameObject* b = SimplePool::Spawn(prefab.get());
    GameObject* c = SimplePool::Spawn(prefab.get());
    SimplePool::Despawn(b);
    SimplePool::Despawn(a);
    SimplePool::Despawn(a);  // already inactive: queued once
    SimplePool::Despawn(c);
    // Four calls but three entries: b, a, c. The repeated return of a must not let two later
    // spawns share one object.
    EXPECT_EQ(SimplePool::GetStackCount(prefab.get()), 3);
    EXPECT_EQ(SimplePool::Spawn(prefab.get()), b);
    EXPECT_EQ(SimplePool::Spawn(prefab.get()), a);
    EXPECT_EQ(SimplePool::Spawn(prefab.get()), c);
    // The queue is empty again after three reuses, so a fourth copy is made.
    EXPECT_EQ(SimplePool::Spawn(prefab.get())->GetName(), "Snow (4)");
}

TEST_F(SimplePoolTest, ComponentSpawnReturnsTheCopysComponent) {
    Missile* templateMissile = prefab->GetComponent<Missile>();
    Missile* spawned = SimplePool::Spawn(templateMissile, Vector3{3, 0, 0}, Quaternion{});
    ASSERT_NE(spawned, nullptr);
    EXPECT_NE(spawned, templateMissile);
    EXPECT_EQ(spawned->gameObject()->GetName(), "Snow (1)");
    // The cast picks the component overload, which must log an error and return null.
    EXPECT_EQ(SimplePool::Spawn(static_cast<Missile*>(nullptr)), nullptr);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "no template"));
}

TEST_F(SimplePoolTest, InstancesGoneWithTheirSceneOrBeingDestroyedAreSkipped) {
    GameObject* a = SimplePool::Spawn(prefab.get());
    GameObject* b = SimplePool::Spawn(prefab.get());
    SimplePool::Despawn(a);
    SimplePool::Despawn(b);
    engine::Object::Destroy(b);  // still present until the end of the frame
    // The scene change takes a away as well, so both queued entries are dead by the next spawn.
    SceneManager::LoadScene("Game2");
    world.Step();

    GameObject* fresh = SimplePool::Spawn(prefab.get());
    ASSERT_NE(fresh, nullptr);
    // Two copies were made before, and neither can be reused, so the new one is (3). The count of
    // 0 below shows that the dead entries left the queue.
    EXPECT_EQ(fresh->GetName(), "Snow (3)");
    EXPECT_EQ(SimplePool::GetStackCount(prefab.get()), 0);

    GameObject* c = SimplePool::Spawn(prefab.get());
    SimplePool::Despawn(c);
    // No frame runs between this and the spawn, so c still exists and must be passed over because
    // its destruction is pending. It was (4), hence (5) next.
    engine::Object::Destroy(c);
    EXPECT_EQ(SimplePool::Spawn(prefab.get())->GetName(), "Snow (5)") << "an instance about to be destroyed is not reused";
}

TEST_F(SimplePoolTest, ForeignObjectIsDestroyedWithALogLine) {
    SimplePool::Spawn(prefab.get());
    GameObject* stray = GameObject::Create("Stray");
    SimplePool::Despawn(stray);
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "Object 'Stray' wasn't spawned from a pool. Destroying it instead."));
    // The reference is taken while the object still exists and turns false once the frame has
    // destroyed it.
    engine::Ref<GameObject> ref(stray);
    world.Step();
    EXPECT_FALSE(ref);
    SimplePool::Despawn(nullptr);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "Despawn called with no object"));
}

TEST_F(SimplePoolTest, PreloadingFillsTheQueue) {
    auto* holder = GameObject::Create("Holder");
    auto made = SimplePool::Preload(prefab.get(), 2, holder->transform());
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->transform()->parent(), holder->transform());
    EXPECT_FALSE(made[1]->activeSelf());
    SimplePool::PoolPreLoad(prefab.get(), 2);
    // Both preloading calls add to the same queue: 2 + 2 = 4. The spawn below takes the oldest
    // entry, made[0].
    EXPECT_EQ(SimplePool::GetStackCount(prefab.get()), 4);
    EXPECT_EQ(SimplePool::Spawn(prefab.get()), made[0]);

    auto other = GameObject::CreateLoose("Other");
    // The 5 creates no copies, so the count stays 0.
    SimplePool::Init(other.get(), 5);
    EXPECT_EQ(SimplePool::GetStackCount(other.get()), 0) << "a pool starts with no instance";
    EXPECT_EQ(SimplePool::GetStackCount(nullptr), 0);
}

}  // namespace
