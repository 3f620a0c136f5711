// Every list of callbacks in the game finds a callback by what it was bound to. A component
// destroyed and replaced by a new one at the same address must not be mistaken for it: the new
// one's removal leaves the old binding alone, the old binding's removal leaves the new one's,
// and the new one's add is not taken for a copy of the dead binding.
#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Reflection.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/UIEvent.h"
#include "game/framework/EventDispatcher/EventDispatcher.h"
#include "game/framework/GameMessages.h"
#include "game/framework/MessageRouter.h"
#include "game/framework/YarbBase/Observer.h"
#include "game/framework/YarbBase/ObserverName.h"

using engine::Callback;
using Quenby::GameMessages;

namespace {

// A listener whose storage is one fixed slot, handed out again as soon as it is freed, so the
// subscriber made after one is destroyed sits at the very same address whatever the allocator
// (or a sanitizer's quarantine) would have done.
class Subscriber : public engine::MonoBehaviour {
    LUMORA_OBJECT(Subscriber, engine::MonoBehaviour)
public:
    int calls = 0;
    void OnAny(const std::any&) { ++calls; }
    void OnInternet(const GameMessages::InternetMessage&) { ++calls; }
    void OnClick() { ++calls; }

    static void* operator new(std::size_t size);
    static void operator delete(void* p) noexcept;
};
LUMORA_DEFINE_TYPE(Subscriber, "LumoraTest.Subscriber") {}

alignas(std::max_align_t) unsigned char g_slot[sizeof(Subscriber)];
bool g_slotTaken = false;

void* Subscriber::operator new(std::size_t size) {
    if (g_slotTaken || size > sizeof(g_slot)) return ::operator new(size);
    g_slotTaken = true;
    return g_slot;
}
void Subscriber::operator delete(void* p) noexcept {
    if (p == g_slot) g_slotTaken = false;
    else ::operator delete(p);
}

// One list of callbacks, driven the way its users drive it.
struct Bus {
    virtual ~Bus() = default;
    // Adds the subscriber's binding and returns the removal of that very binding, built now
    // while the subscriber is alive.
    virtual std::function<void()> Add(Subscriber* s) = 0;
    // Removes by a binding built from the subscriber now.
    virtual void Remove(Subscriber* s) = 0;
    virtual void Raise() = 0;
    // Bindings held, where the list tells; -1 where it does not.
    virtual int Count() { return -1; }
};

struct UIEventBus : Bus {
    engine::UIEvent<> onClick;
    std::function<void()> Add(Subscriber* s) override {
        onClick.AddListener(s, &Subscriber::OnClick);
        return [this, old = Callback<>::Bind(s, &Subscriber::OnClick)] { onClick.RemoveListener(old); };
    }
    void Remove(Subscriber* s) override { onClick.RemoveListener(s, &Subscriber::OnClick); }
    void Raise() override { onClick.Invoke(); }
    int Count() override { return onClick.listenerCount(); }
};

struct ObserverBus : Bus {
    using Observer = YarbBase::DesignPattern::Observer;
    using ObserverName = YarbBase::DesignPattern::ObserverName;
    Observer observer;
    static Observer::CallBackObserver Of(Subscriber* s) {
        return Observer::CallBackObserver::Bind(s, &Subscriber::OnAny);
    }
    std::function<void()> Add(Subscriber* s) override {
        observer.AddObserver(ObserverName::WIN, Of(s));
        return [this, old = Of(s)] { observer.RemoveObserver(ObserverName::WIN, old); };
    }
    void Remove(Subscriber* s) override { observer.RemoveObserver(ObserverName::WIN, Of(s)); }
    void Raise() override { observer.Notify(ObserverName::WIN); }
    int Count() override { return static_cast<int>(observer.CreateListObserverForTopic(ObserverName::WIN).size()); }
};

struct RouterBus : Bus {
    using Message = GameMessages::InternetMessage;
    Quenby::MessageRouter router;
    static Callback<const Message&> Of(Subscriber* s) {
        return Callback<const Message&>::Bind(s, &Subscriber::OnInternet);
    }
    std::function<void()> Add(Subscriber* s) override {
        router.AddHandler<Message>(Of(s));
        return [this, old = Of(s)] { router.RemoveHandler<Message>(old); };
    }
    void Remove(Subscriber* s) override { router.RemoveHandler<Message>(Of(s)); }
    void Raise() override { router.RaiseMessage(Message{true}); }
};

struct DispatcherBus : Bus {
    using Dispatcher = EventDispatcher::EventDispatcher;
    static constexpr auto kId = EventDispatcher::EventID::START_GAME;
    static Dispatcher::Callback Of(Subscriber* s) { return Dispatcher::Callback::Bind(s, &Subscriber::OnAny); }
    std::function<void()> Add(Subscriber* s) override {
        Dispatcher::Instance()->RegisterListener(kId, Of(s));
        return [old = Of(s)] { Dispatcher::Instance()->RemoveListener(kId, old); };
    }
    void Remove(Subscriber* s) override { Dispatcher::Instance()->RemoveListener(kId, Of(s)); }
    void Raise() override { Dispatcher::Instance()->PostEvent(kId); }
};

struct BusCase {
    const char* name;
    std::function<std::unique_ptr<Bus>()> make;
};
void PrintTo(const BusCase& c, std::ostream* os) { *os << c.name; }

class ReusedAddress : public ::testing::TestWithParam<BusCase> {
protected:
    engine::testing::TestWorld world;
    static Subscriber* Make() { return engine::GameObject::Create("Subscriber")->AddComponent<Subscriber>(); }
};

TEST_P(ReusedAddress, NewObjectAtAnOldAddressIsAnotherListener) {
    std::unique_ptr<Bus> bus = GetParam().make();
    Subscriber* old = Make();
    std::function<void()> removeOld = bus->Add(old);
    bus->Raise();
    ASSERT_EQ(old->calls, 1);
    const void* address = old;
    engine::Object::DestroyImmediate(old->gameObject());

    Subscriber* fresh = Make();
    ASSERT_EQ(static_cast<const void*>(fresh), address) << "the test needs the freed address reused";
    bus->Remove(fresh);
    if (bus->Count() >= 0) {
        EXPECT_EQ(bus->Count(), 1) << "the new object's removal took the old binding";
    }

    bus->Add(fresh);
    bus->Raise();
    EXPECT_EQ(fresh->calls, 1) << "the new binding runs once, the dead one not at all";

    removeOld();
    bus->Raise();
    EXPECT_EQ(fresh->calls, 2) << "the old binding's removal took the new one";

    bus->Remove(fresh);
    bus->Raise();
    EXPECT_EQ(fresh->calls, 2) << "the new object's own removal did not work";
}

INSTANTIATE_TEST_SUITE_P(
    Buses, ReusedAddress,
    ::testing::Values(BusCase{"UIEvent", [] { return std::unique_ptr<Bus>(new UIEventBus); }},
                      BusCase{"Observer", [] { return std::unique_ptr<Bus>(new ObserverBus); }},
                      BusCase{"MessageRouter", [] { return std::unique_ptr<Bus>(new RouterBus); }},
                      BusCase{"EventDispatcher", [] { return std::unique_ptr<Bus>(new DispatcherBus); }}),
    [](const ::testing::TestParamInfo<BusCase>& info) { return std::string(info.param.name); });

}  // namespace
