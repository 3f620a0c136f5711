/*
 * Registers small recording callbacks on an observer and checks who runs, in what order and with
 * what data. A watcher writes "name:data" into the fixture's shared journal each time its callback
 * fires, so comparing the journal shows both order and count. The later tests change the
 * registration while a notification is running, throw from inside a callback, or destroy the
 * component that a callback is bound to. Callbacks hold the address of their watcher, so a watcher
 * has to stay in place for as long as it is registered.
 */
#include "game/framework/YarbBase/Observer.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Reflection.h"
#include "engine/testing/TestWorld.h"
#include "game/framework/YarbBase/ObserverName.h"

using YarbBase::DesignPattern::Observer;
using YarbBase::DesignPattern::ObserverName;

namespace {

// Stands in for a tapped item: the argument the find loop passes along.
class FoundItem : public engine::MonoBehaviour {
    LUMORA_OBJECT(FoundItem, engine::MonoBehaviour)
};
LUMORA_DEFINE_TYPE(FoundItem, "LumoraTest.FoundItem") {}

// A component that never removes its callback.
class HintListener : public engine::MonoBehaviour {
    LUMORA_OBJECT(HintListener, engine::MonoBehaviour)
public:
    // Static, so the count can still be read after the component itself is destroyed. The test
    // resets it because it outlives a single test.
    static inline int calls = 0;
    void OnHint(const std::any&) { ++calls; }
};
LUMORA_DEFINE_TYPE(HintListener, "LumoraTest.HintListener") {}

// A scriptable callback: it records its call first, then optionally removes another watcher, then
// optionally throws. Because of that order, a failing watcher still leaves its journal entry.
struct Watcher {
    std::vector<std::string>* journal;
    std::string name;
    Observer* observer = nullptr;
    Watcher* removes = nullptr;  // removed by this watcher's callback
    bool fail = false;

    void OnTopic(const std::any& data) {
        std::string what = "null";
        // The pointer form of any_cast gives null instead of throwing when the data is absent or
        // of another type, so such calls are recorded as "null".
        if (auto* item = std::any_cast<FoundItem*>(&data)) what = (*item)->gameObject()->GetName();
        journal->push_back(name + ":" + what);
        if (removes) observer->RemoveObserver(ObserverName::WIN, removes->Callback());
        if (fail) throw std::runtime_error("observer broke");
    }
    // Callbacks made by two calls on one watcher count as the same callback, which lets a fresh
    // one be passed to RemoveObserver. They bind this, so copying a watcher does not carry its
    // registration over.
    Observer::CallBackObserver Callback() { return Observer::CallBackObserver::Bind(this, &Watcher::OnTopic); }
};

class ObserverTest : public ::testing::Test {
protected:
    engine::testing::TestWorld world;
    Observer observer;
    std::vector<std::string> journal;
    Watcher Make(std::string name) { return Watcher{&journal, std::move(name), &observer}; }
};

TEST_F(ObserverTest, TwoObserversBothRunInsideTheNotifyAndDuplicatesCountOnce) {
    Watcher a = Make("a"), b = Make("b");
    observer.AddObserver(ObserverName::WIN, a.Callback());
    // The second registration of the same object and method adds nothing: the journal holds one
    // "a:null", not two.
    observer.AddObserver(ObserverName::WIN, a.Callback());
    observer.AddObserver(ObserverName::WIN, b.Callback());
    observer.Notify(ObserverName::WIN);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:null", "b:null"}));
}

TEST_F(ObserverTest, DataIsDeliveredToEveryCallback) {
    Watcher a = Make("a"), b = Make("b");
    observer.AddObserver(ObserverName::CLICK_FIND_ITEM, a.Callback());
    observer.AddObserver(ObserverName::CLICK_FIND_ITEM, b.Callback());
    auto* item = engine::GameObject::Create("Teapot")->AddComponent<FoundItem>();
    observer.Notify(ObserverName::CLICK_FIND_ITEM, item);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Teapot", "b:Teapot"}));
}

TEST_F(ObserverTest, RemovingUnknownCallbacksChangesNothingButNamesTheTopic) {
    Watcher a = Make("a");
    observer.RemoveObserver(ObserverName::SHOW_HINT, a.Callback());
    EXPECT_TRUE(observer.CreateListObserverForTopic(ObserverName::SHOW_HINT).empty());
    observer.AddObserver(ObserverName::SHOW_HINT, a.Callback());
    // It has the same name as the first watcher but is a different object. If removal matched on
    // anything less than the object, a would be gone and the journal empty.
    Watcher other = Make("a");
    observer.RemoveObserver(ObserverName::SHOW_HINT, other.Callback());
    observer.Notify(ObserverName::SHOW_HINT);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:null"})) << "another object's method is another callback";
}

TEST_F(ObserverTest, CallbackRemovedDuringANotifyIsNotCalledAfterwards) {
    Watcher a = Make("a"), b = Make("b"), c = Make("c");
    // The order of registration is a, b, addsC. In the first round a drops b before its turn, then
    // addsC registers c too late to run, leaving only "a:null".
    a.removes = &b;
    observer.AddObserver(ObserverName::WIN, a.Callback());
    observer.AddObserver(ObserverName::WIN, b.Callback());
    // Added during the notification: waits for the next one.
    auto addsC = Observer::CallBackObserver::From([&](const std::any&) {
        observer.AddObserver(ObserverName::WIN, c.Callback());
    });
    observer.AddObserver(ObserverName::WIN, addsC);
    observer.Notify(ObserverName::WIN);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:null"}));
    journal.clear();
    // Otherwise a would try to remove b again. In this second round addsC also adds c once more,
    // but c is already registered and so runs once.
    a.removes = nullptr;
    observer.Notify(ObserverName::WIN);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:null", "c:null"}));
}

TEST_F(ObserverTest, FailingCallbackEndsTheNotifyAndReachesTheNotifier) {
    Watcher a = Make("a"), b = Make("b");
    a.fail = true;
    observer.AddObserver(ObserverName::LOAD_LEVEL_COMPLETE, a.Callback());
    observer.AddObserver(ObserverName::LOAD_LEVEL_COMPLETE, b.Callback());
    EXPECT_THROW(observer.Notify(ObserverName::LOAD_LEVEL_COMPLETE), std::runtime_error);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:null"}));
    // The throw left both registrations in place. The journal is not cleared, so it reads a from
    // the failed round, then a and b from this one.
    a.fail = false;
    observer.Notify(ObserverName::LOAD_LEVEL_COMPLETE);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:null", "a:null", "b:null"}));
}

TEST_F(ObserverTest, CallbackOfADestroyedComponentIsSkipped) {
    auto* listener = engine::GameObject::Create("Listener")->AddComponent<HintListener>();
    HintListener::calls = 0;
    observer.AddObserver(ObserverName::SHOW_HINT, Observer::CallBackObserver::Bind(listener, &HintListener::OnHint));
    observer.Notify(ObserverName::SHOW_HINT);
    engine::Object::Destroy(listener->gameObject());
    // Destroy is followed by a step so that the removal has taken effect before the second
    // notification. The callback was never unregistered, yet the count stays at 1.
    world.Step();
    observer.Notify(ObserverName::SHOW_HINT);
    EXPECT_EQ(HintListener::calls, 1);
}

}  // namespace
