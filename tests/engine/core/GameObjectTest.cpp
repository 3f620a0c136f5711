/*
 * Checks how a game object finds its components by type. Small component classes cover a base, a
 * registered subclass, a subclass without a type of its own, and one that also implements an
 * interface. Each table case adds components in a given order, runs one lookup and compares the
 * result with the pointer at an expected index. A separate test asks for every match at once and
 * checks their order.
 */
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"

using engine::Component;
using engine::GameObject;
using engine::testing::TestWorld;

namespace {

class Plain : public engine::MonoBehaviour {
    LUMORA_OBJECT(Plain, engine::MonoBehaviour)
};

class Derived : public Plain {
    LUMORA_OBJECT(Derived, Plain)
};

// Declares no type of its own: it answers to Plain's.
class Unregistered : public Plain {};

class IProbe {
public:
    virtual ~IProbe() = default;
};

// IProbe is no Component, so a lookup by it cannot rest on the registered base types and has to
// look at the object itself.
class Probed : public engine::MonoBehaviour, public IProbe {
    LUMORA_OBJECT(Probed, engine::MonoBehaviour)
};

LUMORA_DEFINE_TYPE(Plain, "LumoraTest.Plain") {}
LUMORA_DEFINE_TYPE(Derived, "LumoraTest.Derived") {}
LUMORA_DEFINE_TYPE(Probed, "LumoraTest.Probed") {}

enum class Kind { Plain, Derived, Unregistered, Probed };

Component* Add(GameObject& go, Kind kind) {
    switch (kind) {
        case Kind::Plain: return go.AddComponent<Plain>();
        case Kind::Derived: return go.AddComponent<Derived>();
        case Kind::Unregistered: return go.AddComponent<Unregistered>();
        case Kind::Probed: return go.AddComponent<Probed>();
    }
    // Reached only by a value outside the enum, as every enumerator returns above.
    return nullptr;
}

// A cast across to a sibling base, which works at run time because both are polymorphic. Null
// stays null, so "not found" passes through.
const Component* AsComponent(const IProbe* probe) { return dynamic_cast<const Component*>(probe); }

struct LookupCase {
    const char* name;
    std::vector<Kind> components;
    // The component found, or null.
    std::function<const Component*(const GameObject&)> find;
    int expected;  // index into `components`, -1 for none
};

class ComponentLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(ComponentLookup, FindsTheFirstComponentOfTheAskedType) {
    const auto& c = GetParam();
    TestWorld world;
    GameObject* go = GameObject::Create("probe");
    std::vector<const Component*> added;
    // Filled in the order of the case's list, so a position here matches the case's expected
    // index.
    for (Kind k : c.components) added.push_back(Add(*go, k));
    const Component* found = c.find(*go);
    // The absent case is split off because -1 turned into size_t would index far past the end.
    if (c.expected < 0) EXPECT_EQ(found, nullptr);
    else EXPECT_EQ(found, added[static_cast<size_t>(c.expected)]);
}

// In the last case Probed at 0 is no Plain and Derived at 1 is one, so 1 is expected although an
// exact Plain sits at 2: order decides, not closeness of type.
const LookupCase kLookupCases[] = {
    {"ABaseFindsARegisteredSubclass", {Kind::Derived},
     [](const GameObject& go) -> const Component* { return go.GetComponent<Plain>(); }, 0},
    {"ASubclassIsNotFoundForItsBase", {Kind::Plain},
     [](const GameObject& go) -> const Component* { return go.GetComponent<Derived>(); }, -1},
    {"AnUnregisteredSubclassSkipsAPlainBase", {Kind::Plain, Kind::Unregistered},
     [](const GameObject& go) -> const Component* { return go.GetComponent<Unregistered>(); }, 1},
    {"AnUnregisteredSubclassAnswersToItsBase", {Kind::Unregistered},
     [](const GameObject& go) -> const Component* { return go.GetComponent<Plain>(); }, 0},
    {"AnInterfaceIsFoundOnTheClassThatImplementsIt", {Kind::Plain, Kind::Probed},
     [](const GameObject& go) { return AsComponent(go.GetComponent<IProbe>()); }, 1},
    {"AnInterfaceNoComponentImplementsIsAbsent", {Kind::Plain, Kind::Derived},
     [](const GameObject& go) { return AsComponent(go.GetComponent<IProbe>()); }, -1},
    {"TheFirstOfTwoMatchesWins", {Kind::Probed, Kind::Derived, Kind::Plain},
     [](const GameObject& go) -> const Component* { return go.GetComponent<Plain>(); }, 1},
};

INSTANTIATE_TEST_SUITE_P(Table, ComponentLookup, ::testing::ValuesIn(kLookupCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ComponentLookup, AllOfATypeInOrder) {
    TestWorld world;
    GameObject* go = GameObject::Create("probe");
    auto* plain = go->AddComponent<Plain>();
    go->AddComponent<Probed>();
    auto* derived = go->AddComponent<Derived>();
    auto* loose = go->AddComponent<Unregistered>();
    // The unregistered component counts as a Plain here, yet asking for Unregistered must not
    // return the other Plains, even though they share its registered type.
    EXPECT_EQ(go->GetComponents<Plain>(), (std::vector<Plain*>{plain, derived, loose}));
    EXPECT_EQ(go->GetComponents<Unregistered>(), (std::vector<Unregistered*>{loose}));
    // The transform was never added by hand: it comes with the object.
    EXPECT_EQ(go->GetComponent<engine::Transform>(), go->transform());
}

}  // namespace
