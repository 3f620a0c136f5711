/*
 * Pins down how MessageRouter delivers: by exact runtime type, once per distinct callback, and
 * with a removal asked for during a raise held back until that raise ends. Listeners append to one
 * shared journal, so a test compares the whole order of deliveries with an expected list. Tests of
 * removal and failure raise again afterwards, because that is where the lasting effect shows.
 */
#include "game/framework/MessageRouter.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "game/framework/GameMessages.h"

using engine::LogLevel;
using engine::Callback;
using Quenby::GameMessages;
using Quenby::MessageRouter;

namespace {

struct Shape {
    // Makes Shape polymorphic, so the runtime type of a Circle can be found through a const
    // Shape&.
    virtual ~Shape() = default;
    int id = 0;
};
struct Circle : Shape {};

// Handlers that record what they got, so a test reads as the sequence of deliveries.
struct Listener {
    std::vector<std::string>* journal = nullptr;
    std::string name;
    MessageRouter* router = nullptr;
    bool removeSelf = false;
    bool fail = false;

    // Writes to the journal first, so a delivery is on record even when the listener then throws.
    // The removal comes before the throw, so with both flags set it has been asked for by the time
    // the exception leaves.
    void OnInternet(const GameMessages::InternetMessage& m) {
        journal->push_back(name + (m.isConnected ? ":online" : ":offline"));
        if (removeSelf) router->RemoveHandler<GameMessages::InternetMessage>(Handler());
        if (fail) throw std::runtime_error("listener broke");
    }
    void OnShape(const Shape& s) { journal->push_back(name + ":shape" + std::to_string(s.id)); }
    void OnCircle(const Circle& c) { journal->push_back(name + ":circle" + std::to_string(c.id)); }

    // Builds a new callback on every call. Adding and removing therefore pass separate objects,
    // which the router has to match by the bound listener and method.
    Callback<const GameMessages::InternetMessage&> Handler() {
        return Callback<const GameMessages::InternetMessage&>::Bind(this, &Listener::OnInternet);
    }
};

class MessageRouterTest : public ::testing::Test {
protected:
    engine::testing::TestWorld world;
    MessageRouter router;
    std::vector<std::string> journal;
    // Handlers bind the address of the listener, so keep the result in a local that is neither
    // moved nor out of scope while the router may still call it.
    Listener MakeListener(std::string name) { return Listener{&journal, std::move(name), &router}; }
    void RaiseOnline(bool online = true) { router.RaiseMessage(GameMessages::InternetMessage{online}); }
};

TEST_F(MessageRouterTest, SameCallbackAddedTwiceIsCalledOnce) {
    Listener a = MakeListener("a");
    router.AddHandler(a.Handler());
    router.AddHandler(a.Handler());
    RaiseOnline();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:online"}));
}

TEST_F(MessageRouterTest, HandlerRemovingItselfGetsThisMessageButNotTheNext) {
    Listener a = MakeListener("a"), b = MakeListener("b");
    // The first raise gives a:online and b:online although a removes itself in the middle; the
    // second reaches b alone.
    a.removeSelf = true;
    router.AddHandler(a.Handler());
    router.AddHandler(b.Handler());
    RaiseOnline();
    RaiseOnline(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:online", "b:online", "b:offline"}));
}

TEST_F(MessageRouterTest, RemovalOfAnotherTypeDuringARaiseTakesEffectWhenItEnds) {
    Listener a = MakeListener("a");
    router.AddHandler<Shape>(Callback<const Shape&>::Bind(&a, &Listener::OnShape));
    // The Shape handler is removed while an InternetMessage is being raised. The nested raise
    // still journals shape1, and shape2, sent after the outer raise, finds no handler.
    auto removeShape = Callback<const GameMessages::InternetMessage&>::From([&](const GameMessages::InternetMessage&) {
        router.RemoveHandler<Shape>(Callback<const Shape&>::Bind(&a, &Listener::OnShape));
        Shape during;
        during.id = 1;
        router.RaiseMessage(during);  // still registered until the outer raise ends
    });
    router.AddHandler(removeShape);
    RaiseOnline();
    Shape after;
    after.id = 2;
    router.RaiseMessage(after);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:shape1"}));
}

TEST_F(MessageRouterTest, OnlyHandlersOfTheExactRuntimeTypeAreCalled) {
    Listener a = MakeListener("a");
    router.AddHandler<Shape>(Callback<const Shape&>::Bind(&a, &Listener::OnShape));
    router.AddHandler<Circle>(Callback<const Circle&>::Bind(&a, &Listener::OnCircle));
    Circle c;
    c.id = 7;
    const Shape& seenAsBase = c;
    // The static type here is Shape, but the object is a Circle, so only the Circle handler runs
    // and no a:shape7 appears.
    router.RaiseMessage(seenAsBase);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:circle7"}));
}

TEST_F(MessageRouterTest, FailingHandlerIsLoggedAndSkipsTheRestOfThatRaiseOnly) {
    Listener a = MakeListener("a"), b = MakeListener("b"), c = MakeListener("c");
    // In registration order a asks for its removal, b throws, and c is skipped.
    a.removeSelf = true;
    b.fail = true;
    router.AddHandler(a.Handler());
    router.AddHandler(b.Handler());
    router.AddHandler(c.Handler());
    EXPECT_NO_THROW(RaiseOnline());
    EXPECT_EQ(journal, (std::vector<std::string>{"a:online", "b:online"}));
    auto errors = world.log().Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The log writes both type names with dots instead of the C++ double colon, followed by the
    // text of the exception.
    EXPECT_EQ(errors[0], "Exception while raising message Quenby.GameMessages.InternetMessage: "
                         "std.runtime_error: listener broke");

    journal.clear();
    // The failure does not unregister b, so the second raise reaches it again and goes on to c.
    b.fail = false;
    RaiseOnline();
    // The removal asked for before the failure still took effect.
    EXPECT_EQ(journal, (std::vector<std::string>{"b:online", "c:online"}));
}

TEST_F(MessageRouterTest, ResetDropsEveryHandlerAndUnknownTypesAreIgnoredQuietly) {
    Listener a = MakeListener("a");
    router.AddHandler(a.Handler());
    router.AddHandler<Shape>(Callback<const Shape&>::Bind(&a, &Listener::OnShape));
    router.Reset();
    RaiseOnline();
    router.RaiseMessage(Shape{});
    // No handler was added for this type at all, while the two types before it lost theirs in
    // Reset. Neither situation may log anything.
    router.RaiseMessage(GameMessages::FirebaseMessage{Quenby::FirebaseAction::Initialized});
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(world.log().Entries().empty());
}

}  // namespace
