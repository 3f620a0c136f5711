/*
 * Checks the static message helpers against a MessageRouter registered as a singleton in the
 * service factory. One test sends messages both through the helpers and through the resolved
 * router and compares what a single handler collected; the other follows one subscription made
 * through an observable. Both register the router before adding a handler, because that instance
 * is the one expected to receive it.
 */
#include "game/framework/GameUtils.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "game/framework/GameMessages.h"

using engine::LogLevel;
using engine::Callback;
using Quenby::GameMessages;
using Quenby::GameUtils;

namespace {

TEST(GameUtils, ForwardsToTheRouterOfTheLocator) {
    engine::testing::TestWorld world;
    Quenby::ServiceFactory::Instance().RegisterSingleton<Quenby::MessageRouter>();
    std::vector<Quenby::AppOpenAdState> seen;
    auto handler = Callback<const GameMessages::AppOpenAdMessage&>::From(
        [&](const GameMessages::AppOpenAdMessage& m) { seen.push_back(m.AppOpenAdState); });

    GameUtils::AddHandler(handler);
    GameUtils::RaiseMessage(GameMessages::AppOpenAdMessage{Quenby::AppOpenAdState::CLOSED});
    auto router = Quenby::ServiceFactory::Instance().Resolve<Quenby::MessageRouter>(true);
    ASSERT_NE(router, nullptr);
    // Raised on the router itself. The handler was added through GameUtils, so TIME_OUT reaches it
    // only if both use the same instance.
    router->RaiseMessage(GameMessages::AppOpenAdMessage{Quenby::AppOpenAdState::TIME_OUT});
    GameUtils::RemoveHandler(handler);
    // Sent after the removal, so OPENING must be missing from the list compared below.
    GameUtils::RaiseMessage(GameMessages::AppOpenAdMessage{Quenby::AppOpenAdState::OPENING});

    EXPECT_EQ(seen, (std::vector<Quenby::AppOpenAdState>{Quenby::AppOpenAdState::CLOSED,
                                                         Quenby::AppOpenAdState::TIME_OUT}));
    EXPECT_TRUE(world.log().Messages(LogLevel::Error).empty());
}

}  // namespace

namespace {

TEST(GameUtils, AsObservableAddsAHandlerPerSubscriptionAndDisposingRemovesIt) {
    engine::testing::TestWorld world;
    Quenby::ServiceFactory::Instance().RegisterSingleton<Quenby::MessageRouter>();
    std::vector<bool> seen;
    auto subscription = GameUtils::AsObservable<GameMessages::InternetMessage>().Subscribe(
        [&seen](const GameMessages::InternetMessage& m) { seen.push_back(m.isConnected); });
    GameUtils::RaiseMessage(GameMessages::InternetMessage{false});
    subscription.Dispose();
    // A handler left behind by Dispose would add true as a second element.
    GameUtils::RaiseMessage(GameMessages::InternetMessage{true});
    EXPECT_EQ(seen, (std::vector<bool>{false}));
}

}  // namespace
