/*
 * Exercises a pool with one list per kind of component. Asking for an object never builds one: it
 * returns a pooled one or null. The first request also creates the list, and without a list a
 * returned object is destroyed, so the order of calls matters.
 */
#include "game/framework/TesselBase/PoolingObject.h"

#include <gtest/gtest.h>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Reflection.h"
#include "engine/testing/TestWorld.h"

using engine::GameObject;
using TesselBase::Base::DesignPattern::PoolingObject;

namespace {

class Coin : public engine::MonoBehaviour {
    LUMORA_OBJECT(Coin, engine::MonoBehaviour)
};
LUMORA_DEFINE_TYPE(Coin, "LumoraTest.Coin") {}

class Gem : public engine::MonoBehaviour {
    LUMORA_OBJECT(Gem, engine::MonoBehaviour)
};
LUMORA_DEFINE_TYPE(Gem, "LumoraTest.Gem") {}

TEST(PoolingObject, FirstRequestPreparesTheListSoALaterReturnIsPooled) {
    engine::testing::TestWorld world;
    auto& pooling = PoolingObject::Instance();
    auto* coin = GameObject::Create("Coin")->AddComponent<Coin>();

    // Null because nothing is pooled yet, but the empty list now exists.
    EXPECT_EQ(pooling.createPooling(coin), nullptr);
    EXPECT_EQ(PoolingObject::dic_PoolingObject.count("Coin"), 1u);
    pooling.DestroyPooling(coin);
    // The second return must not queue the coin twice, or two requests would share it.
    pooling.DestroyPooling(coin);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_EQ(pooling.createPooling(coin), coin) << "handed back unchanged, still inactive";
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_EQ(pooling.createPooling(coin), nullptr) << "pooled once however often it was returned";

    auto* gem = GameObject::Create("Gem")->AddComponent<Gem>();
    engine::Ref<Gem> ref(gem);
    // No request for a gem came first, so there is no list to take it.
    pooling.DestroyPooling(gem);
    world.Step();
    EXPECT_FALSE(ref) << "a type without a list is destroyed";
}

}  // namespace
