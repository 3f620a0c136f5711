/*
 * Runs small scenes frame by frame in a TestWorld and checks which callbacks components get, in
 * what order, and what copying and destroying do to objects. In the table tests, Recorder
 * components write "label.Callback" lines to one static journal, scripts add marker lines of their
 * own, and the whole journal is compared with the expected list. Other tests cover handles, type
 * search, Instantiate and the choice of types that get Update. The journal, Recorder::nextLabel
 * and the statics of CopierOnAwake outlive a single test, so tests that rely on them set them
 * first. Objects are made only once a TestWorld stands.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "tests/support/Recorder.h"

using engine::GameObject;
using engine::Object;
using engine::testing::TestWorld;
using lumora_test::Recorder;

namespace {

// Adds a Recorder to a chosen object in its first Update.
class Spawner : public engine::MonoBehaviour {
    LUMORA_OBJECT(Spawner, engine::MonoBehaviour)
public:
    bool done = false;
    void Update() override {
        // Without this guard another recorder would be added every frame.
        if (done) return;
        done = true;
        Recorder::Journal().push_back("spawn");
        // The label has to be set before AddComponent: the object is active, so Awake runs inside
        // that call and already writes "late.Awake".
        Recorder::nextLabel = "late";
        gameObject()->AddComponent<Recorder>();
    }
};

// Destroys a target's object in its first Update.
class Killer : public engine::MonoBehaviour {
    LUMORA_OBJECT(Killer, engine::MonoBehaviour)
public:
    // Turns empty once the target is gone, so the test in Update also covers a target that
    // something else destroyed.
    engine::Ref<GameObject> target;
    // Besides making the kill happen once, this is set to true by the copy tests, so their Killers
    // would leave their targets alone if a frame ran.
    bool done = false;
    void Update() override {
        if (done || !target) return;
        done = true;
        Recorder::Journal().push_back("kill");
        // The destroy is deferred: the victim stays until the end of the frame, but gets no Update
        // in what is left of it.
        Destroy(target.Get());
    }
};

LUMORA_DEFINE_TYPE(Spawner, "LumoraTest.Spawner") {}
// Both fields are registered with the type, and the Instantiate tests expect both in a copy: done
// by value, target redirected when it points inside the copied tree.
LUMORA_DEFINE_TYPE(Killer, "LumoraTest.Killer") {
    t.Field("target", &Killer::target);
    t.Field("done", &Killer::done);
}

// The expected list is the complete journal, so a callback too many fails a case just as one too
// few does.
struct LifecycleCase {
    const char* name;
    std::function<void(TestWorld&)> script;
    std::vector<std::string> expected;
};

// Each recorder keeps the label that was set when it was added. In the parents case p1 wakes only
// after nextLabel has moved on to "c", and still writes "p1.Awake".
Recorder* AddRecorder(GameObject* go, const char* label) {
    Recorder::nextLabel = label;
    return go->AddComponent<Recorder>();
}

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

// The journal is static, so lines of earlier tests are cleared first. The comparison runs while
// the world still stands, so nothing that its teardown may write belongs in an expected list.
TEST_P(LifecycleOrder, CallbacksComeInEngineOrder) {
    TestWorld world;
    Recorder::Journal().clear();
    GetParam().script(world);
    EXPECT_EQ(Recorder::Journal(), GetParam().expected);
}

const LifecycleCase kCases[] = {
    {"ActiveObject",
     [](TestWorld& w) {
         // Awake and OnEnable come inside AddComponent, before the "frame1" marker. Start waits
         // for the first frame and is followed by Update in that same frame; the second frame
         // brings Update alone.
         AddRecorder(GameObject::Create("a"), "a");
         Recorder::Journal().push_back("frame1");
         w.Step();
         Recorder::Journal().push_back("frame2");
         w.Step();
     },
     {"a.Awake", "a.OnEnable", "frame1", "a.Start", "a.Update", "frame2", "a.Update"}},
    {"ParentsWakeBeforeChildrenAndComponentsInOrder",
     [](TestWorld& w) {
         auto* parent = GameObject::Create("p");
         // With the parent off, nothing wakes while the tree is built, so the one SetActive(true)
         // shows the order of the walk. Each component gets Awake and OnEnable as a pair before
         // the next one, and the parent's components come before the child's.
         parent->SetActive(false);
         AddRecorder(parent, "p1");
         AddRecorder(parent, "p2");
         AddRecorder(GameObject::Create("c", parent->transform()), "c");
         parent->SetActive(true);
     },
     {"p1.Awake", "p1.OnEnable", "p2.Awake", "p2.OnEnable", "c.Awake", "c.OnEnable"}},
    {"InactiveSavedObjectWakesOnFirstActivation",
     [](TestWorld& w) {
         auto* go = GameObject::Create("i");
         go->SetActive(false);
         AddRecorder(go, "i");
         // A frame passes while the object is inactive and leaves no line before "activate".
         w.Step();
         Recorder::Journal().push_back("activate");
         go->SetActive(true);
         w.Step();
         // The second switch off and on gives OnDisable and OnEnable but no second Awake. No frame
         // follows, so no Update is expected either.
         go->SetActive(false);
         go->SetActive(true);
     },
     {"activate", "i.Awake", "i.OnEnable", "i.Start", "i.Update", "i.OnDisable", "i.OnEnable"}},
    {"DisabledComponentAwakesButStartsOnlyOnceEnabled",
     [](TestWorld& w) {
         auto* go = GameObject::Create("d");
         go->SetActive(false);
         auto* r = AddRecorder(go, "d");
         // Disabled before the object is activated, the component gets Awake but no OnEnable, and
         // the two frames add nothing. Enabling it gives OnEnable at once, with Start and Update
         // in the next frame; enabling it a second time does not repeat Start.
         r->SetEnabled(false);
         go->SetActive(true);
         w.StepFrames(2);
         Recorder::Journal().push_back("enable");
         r->SetEnabled(true);
         w.Step();
         r->SetEnabled(false);
         w.Step();
         r->SetEnabled(true);
         w.Step();
     },
     {"d.Awake", "enable", "d.OnEnable", "d.Start", "d.Update", "d.OnDisable", "d.OnEnable", "d.Update"}},
    {"ComponentAddedDuringUpdateStartsNextFrame",
     [](TestWorld& w) {
         // The recorder wakes in the middle of frame 1, right after "spawn", but its Start and
         // first Update belong to frame 2.
         GameObject::Create("s")->AddComponent<Spawner>();
         Recorder::Journal().push_back("frame1");
         w.Step();  // the spawner starts and adds a recorder in its Update
         Recorder::Journal().push_back("frame2");
         w.Step();
     },
     {"frame1", "spawn", "late.Awake", "late.OnEnable", "frame2", "late.Start", "late.Update"}},
    {"DestroyedDuringUpdateIsSkippedThenTornDown",
     [](TestWorld& w) {
         // The killer is created first, yet "v.Start" stands before "kill": the pending Starts run
         // before the updates. No "v.Update" follows, and the teardown lines come last.
         auto* killer = GameObject::Create("k")->AddComponent<Killer>();
         auto* victim = GameObject::Create("v");
         AddRecorder(victim, "v");
         killer->target = victim;
         w.Step();  // both start; the killer runs first and destroys the victim
     },
     {"v.Awake", "v.OnEnable", "v.Start", "kill", "v.OnDisable", "v.OnDestroy"}},
    {"DestroyRunsDisableThenDestroyParentsFirst",
     [](TestWorld& w) {
         auto* parent = GameObject::Create("p");
         AddRecorder(parent, "p");
         AddRecorder(GameObject::Create("c", parent->transform()), "c");
         // Drops the Awake and OnEnable lines of the setup, leaving only the teardown. That goes
         // over the tree twice: OnDisable for parent and child, then OnDestroy for both, not both
         // callbacks for one object at a time.
         Recorder::Journal().clear();
         Object::DestroyImmediate(parent);
     },
     {"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}},
    {"InactiveNeverWokenObjectDestroysSilently",
     [](TestWorld& w) {
         auto* go = GameObject::Create("n");
         go->SetActive(false);
         AddRecorder(go, "n");
         // This destroy is deferred too, so the step below is needed for the object to go at all.
         // A component that never had Awake gets neither OnDisable nor OnDestroy.
         Object::Destroy(go);
         w.Step();
     },
     {}},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, LifecycleOrder, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Switched off before its Start, in whatever way: a component leaves the list of pending
// Starts (which would otherwise hold every object pooled away unstarted, and be walked every
// frame) and starts once, the frame after it is back.
struct UnstartedCase {
    const char* name;
    std::function<void(Recorder&)> switchOff;
    std::function<void(Recorder&)> switchOn;
    // GoogleTest finds this through the argument's type and prints the name, where it would
    // otherwise dump the raw bytes of the struct.
    friend void PrintTo(const UnstartedCase& c, std::ostream* os) { *os << c.name; }
};

class UnstartedSwitchedOff : public ::testing::TestWithParam<UnstartedCase> {};

TEST_P(UnstartedSwitchedOff, LeavesThePendingStartsAndStartsOnceWhenBack) {
    TestWorld world;
    Recorder::Journal().clear();
    std::vector<Recorder*> recorders;
    for (int i = 0; i < 100; ++i) {
        Recorder* r = AddRecorder(GameObject::Create("pooled"), "pooled");
        // Switched off before any frame runs, so all 100 have had Awake but none has had Start.
        GetParam().switchOff(*r);
        recorders.push_back(r);
    }
    world.StepFrames(2);
    EXPECT_EQ(engine::Runtime::Current().PendingStarts(), 0u);
    // Only one of the hundred comes back. The count of "pooled.Start" runs over the lines of all
    // of them, so 1 also proves that the other 99 never started.
    GetParam().switchOn(*recorders[7]);
    EXPECT_GT(engine::Runtime::Current().PendingStarts(), 0u);
    world.StepFrames(2);
    EXPECT_EQ(engine::Runtime::Current().PendingStarts(), 0u);
    EXPECT_EQ(std::count(Recorder::Journal().begin(), Recorder::Journal().end(), "pooled.Start"), 1);
    // Start and the first Update share a frame, so two frames give two updates.
    EXPECT_EQ(recorders[7]->updates, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnstartedSwitchedOff,
    ::testing::Values(UnstartedCase{"ObjectDeactivated", [](Recorder& r) { r.gameObject()->SetActive(false); },
                                    [](Recorder& r) { r.gameObject()->SetActive(true); }},
                      UnstartedCase{"ComponentDisabled", [](Recorder& r) { r.SetEnabled(false); },
                                    [](Recorder& r) { r.SetEnabled(true); }},
                      UnstartedCase{"OffAndOnAgainBeforeAFrame",
                                    [](Recorder& r) {
                                        // Off, on, and off again by another route: the component
                                        // returns to the pending Starts and must leave them once
                                        // more. An entry left behind would keep the count above 0,
                                        // and a double one could start it twice.
                                        r.SetEnabled(false);
                                        r.SetEnabled(true);
                                        r.gameObject()->SetActive(false);
                                    },
                                    [](Recorder& r) { r.gameObject()->SetActive(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lifecycle, SearchSeesDestroyedObjectUntilTheFrameEnds) {
    TestWorld world;
    auto* go = GameObject::Create("x");
    auto* r = go->AddComponent<Recorder>();
    engine::Ref<Recorder> handle(r);
    Object::Destroy(go);
    // Destroy has been called, but until the step both the search and the handle still give the
    // object.
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(), r);
    EXPECT_TRUE(handle);
    world.Step();
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_FALSE(handle);
}

TEST(Lifecycle, DelayedDestroyWaitsGameTime) {
    TestWorld world(0.1);
    auto* go = GameObject::Create("x");
    engine::Ref<GameObject> handle(go);
    Object::Destroy(go, 0.5f);
    // At 0.1 of game time a frame, four frames make 0.4, short of the 0.5 delay. The ten frames at
    // time scale 0 add nothing, and two more make 0.6. Going past 0.5 keeps the result free of
    // rounding in the sum.
    world.StepFrames(4);
    EXPECT_TRUE(handle);
    world.runtime().SetTimeScale(0);
    world.StepFrames(10);
    EXPECT_TRUE(handle) << "a delayed destroy counts game time";
    world.runtime().SetTimeScale(1);
    world.StepFrames(2);
    EXPECT_FALSE(handle);
}

TEST(Lifecycle, TypeSearchCoversDerivedTypesInactiveObjectsAndPersistentScene) {
    TestWorld world;
    auto* a = GameObject::Create("a");
    a->AddComponent<Recorder>();
    auto* hidden = GameObject::Create("hidden");
    hidden->AddComponent<Recorder>();
    hidden->SetActive(false);
    auto* kept = GameObject::Create("kept");
    auto* keptRecorder = kept->AddComponent<Recorder>();
    Object::DontDestroyOnLoad(kept);

    // Searching by the base type finds the recorders, but only the two on active objects. Passing
    // true below adds the hidden one, which makes three.
    EXPECT_EQ(Object::FindObjectsOfType<engine::MonoBehaviour>().size(), 2u);
    EXPECT_EQ(Object::FindObjectsOfType<Recorder>(true).size(), 3u);
    EXPECT_EQ(Object::FindObjectsOfType<Recorder>().back(), keptRecorder) << "persistent scene is searched last";
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1) << "the persistent scene is not counted";
}

TEST(Lifecycle, TextFormAndTypeNames) {
    TestWorld world;
    auto* go = GameObject::Create("Box");
    auto* r = go->AddComponent<Recorder>();
    EXPECT_EQ(r->ToString(), "Box (LumoraTest.Recorder)");
    EXPECT_EQ(go->ToString(), "Box (engine.GameObject)");
    EXPECT_EQ(r->GetType().ShortName(), "Recorder");
    EXPECT_TRUE(r->GetType().IsA(engine::MonoBehaviour::StaticType()));
    // The short name is enough for the lookup, although the type is registered as
    // "LumoraTest.Recorder".
    EXPECT_EQ(engine::TypeRegistry::Find("Recorder"), &Recorder::StaticType());
    // Ids grow in order of creation, and the object was made before its component.
    EXPECT_LT(go->GetInstanceID(), r->GetInstanceID());
}

TEST(Lifecycle, InstantiateCopiesTreeAndRemapsInnerReferences) {
    TestWorld world;
    auto* root = GameObject::Create("Root");
    auto* outside = GameObject::Create("Outside");
    auto* child = GameObject::Create("Child", root->transform());
    child->SetActive(false);
    auto* k = root->AddComponent<Killer>();
    // Differs from the default false, so the check on the copy can tell a copied field from a
    // freshly built one.
    k->done = true;
    k->target = child;
    auto* k2 = child->AddComponent<Killer>();
    k2->done = true;
    k2->target = outside;
    root->transform()->SetLocalPosition({3, 4, 0});

    Recorder::Journal().clear();
    GameObject* copy = Object::Instantiate(root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Root(Clone)");
    ASSERT_EQ(copy->Children().size(), 1u);
    GameObject* copyChild = copy->Children()[0].get();
    EXPECT_FALSE(copyChild->activeSelf());
    auto* ck = copy->GetComponent<Killer>();
    EXPECT_EQ(ck->target.Get(), copyChild) << "a reference inside the copied tree goes to the copy";
    EXPECT_TRUE(ck->done);
    EXPECT_EQ(copyChild->GetComponent<Killer>()->target.Get(), outside) << "outside references stay";
    EXPECT_EQ(copy->transform()->localPosition(), engine::Vector3(3, 4, 0));

    // Given a component, Instantiate copies the object that holds it, here the child, and returns
    // the matching component of the copy. The new object hangs under the parent passed in.
    auto* mapped = Object::Instantiate(k2, copy->transform());
    EXPECT_EQ(mapped->gameObject()->parent(), copy);
    EXPECT_EQ(mapped->target.Get(), outside);
}

TEST(Lifecycle, InstantiateOfLooseTemplateWakesOnlyTheCopy) {
    TestWorld world;
    Recorder::Journal().clear();
    // A loose object belongs to no scene: its recorder does not wake when added, and the search at
    // the end finds only the copy's. The tmpl variable owns it, so Instantiate is given the plain
    // pointer.
    auto tmpl = GameObject::CreateLoose("Tmpl");
    Recorder::nextLabel = "t";
    tmpl->AddComponent<Recorder>();
    EXPECT_TRUE(Recorder::Journal().empty()) << "templates never wake";
    GameObject* copy = Object::Instantiate(tmpl.get());
    EXPECT_EQ((Recorder::Journal()), (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(Object::FindObjectsOfType<Recorder>().size(), 1u);
}

// Copies another template from its Awake, while the copy that woke it is being attached.
class CopierOnAwake : public engine::MonoBehaviour {
    LUMORA_OBJECT(CopierOnAwake, engine::MonoBehaviour)
public:
    // Static because the test has no pointer to the instance that will wake: Instantiate creates
    // it and runs its Awake before returning.
    static inline const GameObject* inner = nullptr;
    static inline GameObject* made = nullptr;
    void Awake() override {
        // The null test lets the original wake without copying anything, and the test on made
        // limits the work to one nested copy.
        if (inner && !made) made = Object::Instantiate(inner);
    }
};

LUMORA_DEFINE_TYPE(CopierOnAwake, "LumoraTest.CopierOnAwake") {}

// A wide tree: each child points at its next sibling, the last one at an object outside.
struct Chain {
    // Plain pointers that own nothing, good only as long as the TestWorld the chain was built in.
    GameObject* root = nullptr;
    GameObject* outside = nullptr;
    std::vector<Killer*> links;
};

// Children are all created before the links are set, since link i needs child i + 1 to exist.
// Length 3 gives Link 0 to Link 1, Link 1 to Link 2 and Link 2 to Outside; length 1 gives a single
// link straight to Outside.
Chain MakeChain(int length) {
    Chain c;
    c.root = GameObject::Create("Chain");
    c.outside = GameObject::Create("Outside");
    std::vector<GameObject*> kids;
    for (int i = 0; i < length; ++i) kids.push_back(GameObject::Create("Link " + std::to_string(i), c.root->transform()));
    for (int i = 0; i < length; ++i) {
        auto* k = kids[static_cast<size_t>(i)]->AddComponent<Killer>();
        k->done = true;
        k->target = i + 1 < length ? kids[static_cast<size_t>(i + 1)] : c.outside;
        c.links.push_back(k);
    }
    return c;
}

class WideCopy : public ::testing::TestWithParam<int> {};

// Each inner link points forward, to a sibling later in the child order, so redirecting it must
// also work for objects that come after the one holding the reference. Length 1 has no inner
// reference at all.
TEST_P(WideCopy, EveryInnerReferenceGoesToTheCopyAndTheOuterOneStays) {
    TestWorld world;
    const int length = GetParam();
    Chain chain = MakeChain(length);
    GameObject* copy = Object::Instantiate(chain.root);
    ASSERT_EQ(copy->Children().size(), static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) {
        GameObject* link = copy->Children()[static_cast<size_t>(i)].get();
        auto* k = link->GetComponent<Killer>();
        ASSERT_NE(k, nullptr);
        GameObject* expected = i + 1 < length ? copy->Children()[static_cast<size_t>(i + 1)].get() : chain.outside;
        ASSERT_EQ(k->target.Get(), expected) << "link " << i;
    }
    // The component form answers with the copy of the component asked for, here from the middle.
    Killer* middle = chain.links[static_cast<size_t>(length / 2)];
    // For length 7 this is link 3, whose target, link 4, is not part of the object being copied,
    // so the new component keeps pointing at the original link 4.
    Killer* mapped = Object::Instantiate(middle, copy->transform());
    ASSERT_NE(mapped, nullptr);
    EXPECT_NE(mapped, middle);
    EXPECT_EQ(mapped->gameObject()->parent(), copy);
    EXPECT_EQ(mapped->target.Get(), middle->target.Get()) << "its sibling lies outside the copied object";
}

INSTANTIATE_TEST_SUITE_P(Lengths, WideCopy, ::testing::Values(1, 7, 40, 600),
                         [](const auto& info) { return "Links" + std::to_string(info.param); });

TEST(Lifecycle, ACopyMadeWhileAnotherWakesKeepsEachOnesReferences) {
    TestWorld world;
    Chain inner = MakeChain(30);
    Chain outer = MakeChain(50);
    // Must come before inner is set: the chain is active, so the original component wakes right
    // here and would make the nested copy too early. With inner still null it does nothing, and
    // the copy's Awake does the work inside Instantiate.
    outer.root->AddComponent<CopierOnAwake>();
    CopierOnAwake::inner = inner.root;
    CopierOnAwake::made = nullptr;
    GameObject* copy = Object::Instantiate(outer.root);
    GameObject* nested = CopierOnAwake::made;
    // Cleared while the chain is still alive, so no later Awake can copy from a pointer whose
    // object went with this world.
    CopierOnAwake::inner = nullptr;
    ASSERT_NE(nested, nullptr);
    ASSERT_EQ(copy->Children().size(), 50u);
    ASSERT_EQ(nested->Children().size(), 30u);
    // Link 48 of 0 to 49 is the last with an inner target, and link 49 points outside. Both copies
    // are checked at their ends, because mixing up the two sets of references would send a link
    // into the wrong tree or back to its original.
    EXPECT_EQ(copy->Children()[48]->GetComponent<Killer>()->target.Get(), copy->Children()[49].get());
    EXPECT_EQ(copy->Children()[49]->GetComponent<Killer>()->target.Get(), outer.outside);
    EXPECT_EQ(nested->Children()[0]->GetComponent<Killer>()->target.Get(), nested->Children()[1].get());
    EXPECT_EQ(nested->Children()[29]->GetComponent<Killer>()->target.Get(), inner.outside);
    // And the next copy starts clean.
    GameObject* again = Object::Instantiate(inner.root);
    EXPECT_EQ(again->Children()[0]->GetComponent<Killer>()->target.Get(), again->Children()[1].get());
}

// Which types the update passes call is decided from the type, not guessed from the base body
// running: an override that chains to its base keeps being called.
class ChainingUpdate : public engine::MonoBehaviour {
    LUMORA_OBJECT(ChainingUpdate, engine::MonoBehaviour)
public:
    int updates = 0, lateUpdates = 0;
    void Update() override {
        // The base body runs first, then the count. If running it took the component out of the
        // pass, updates would stop at 1.
        Super::Update();
        ++updates;
    }
    void LateUpdate() override {
        Super::LateUpdate();
        ++lateUpdates;
    }
};

// Overrides privately; a registered subclass that adds nothing inherits the override.
class PrivateUpdate : public engine::MonoBehaviour {
    LUMORA_OBJECT(PrivateUpdate, engine::MonoBehaviour)
public:
    int updates = 0;

private:
    // C++ checks access by the static type, so a call through MonoBehaviour still reaches this
    // override, while code outside the class cannot name it.
    void Update() override { ++updates; }
};

class InheritsPrivateUpdate : public PrivateUpdate {
    LUMORA_OBJECT(InheritsPrivateUpdate, PrivateUpdate)
};

// Overrides Start only, so neither update pass should count it in. It is also the registered base
// of Unregistered below.
class NoFrameCallbacks : public engine::MonoBehaviour {
    LUMORA_OBJECT(NoFrameCallbacks, engine::MonoBehaviour)
public:
    void Start() override {}
};

LUMORA_DEFINE_TYPE(ChainingUpdate, "LumoraTest.ChainingUpdate") {}
LUMORA_DEFINE_TYPE(PrivateUpdate, "LumoraTest.PrivateUpdate") {}
LUMORA_DEFINE_TYPE(InheritsPrivateUpdate, "LumoraTest.InheritsPrivateUpdate") {}
LUMORA_DEFINE_TYPE(NoFrameCallbacks, "LumoraTest.NoFrameCallbacks") {}

struct CallbackUseCase {
    const char* name;
    // A function pointer, not a reference to the type: the table is built during static
    // initialisation, and StaticType is called only once the test runs.
    const engine::TypeInfo& (*type)();
    bool update;
    bool lateUpdate;
};

class FrameCallbackUse : public ::testing::TestWithParam<CallbackUseCase> {};

TEST_P(FrameCallbackUse, IsReadFromTheRegisteredType) {
    const auto& c = GetParam();
    EXPECT_EQ(c.type().UsesUpdate(), c.update);
    EXPECT_EQ(c.type().UsesLateUpdate(), c.lateUpdate);
}

const CallbackUseCase kCallbackUseCases[] = {
    {"ComponentItself", &engine::Component::StaticType, false, false},
    {"MonoBehaviourItself", &engine::MonoBehaviour::StaticType, false, false},
    {"OnlyStart", &NoFrameCallbacks::StaticType, false, false},
    {"ChainsToBase", &ChainingUpdate::StaticType, true, true},
    {"PrivateOverride", &PrivateUpdate::StaticType, true, false},
    {"InheritedPrivateOverride", &InheritsPrivateUpdate::StaticType, true, false},
    {"Recorder", &Recorder::StaticType, true, false},
};

INSTANTIATE_TEST_SUITE_P(Types, FrameCallbackUse, ::testing::ValuesIn(kCallbackUseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UpdatePass, AnOverrideThatCallsItsBaseKeepsRunning) {
    TestWorld world;
    auto* c = GameObject::Create("chain")->AddComponent<ChainingUpdate>();
    auto* p = GameObject::Create("private")->AddComponent<InheritsPrivateUpdate>();
    world.StepFrames(5);
    EXPECT_EQ(c->updates, 5);
    EXPECT_EQ(c->lateUpdates, 5);
    EXPECT_EQ(p->updates, 5);
}

// A class that never registered its own type may still override Update: it is called.
class Unregistered : public NoFrameCallbacks {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

// The nearest registered type is NoFrameCallbacks, which answers false for Update in the table
// above. A pass that trusted that answer alone would leave updates at 0.
TEST(UpdatePass, AnUnregisteredSubclassIsStillUpdated) {
    TestWorld world;
    auto* u = GameObject::Create("loose")->AddComponent<Unregistered>();
    world.StepFrames(3);
    EXPECT_EQ(u->updates, 3);
}

}  // namespace
