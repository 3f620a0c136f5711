/*
 * Plays a scripted connectivity timeline against the SDK start-up component and records what comes
 * out: the second its service starts, the messages routed, the values its subject gives and what
 * is logged. Everything is wired before the first world step, because that step starts the
 * component. Two further tests run it without an overlay in the scene and destroy it while it
 * still waits. The last one covers a small component that sets the sleep timeout on its first
 * step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/Engine.h"
#include "engine/platform/Application.h"
#include "engine/testing/TestWorld.h"
#include "game/framework/GameMessages.h"
#include "game/framework/GameUtils.h"
#include "game/framework/InternetNotAvailable.h"
#include "game/framework/NeverSleep.h"
#include "game/framework/SdkAutoInitializer.h"
#include "game/framework/ServiceFactory.h"
#include "game/services/AppTrackingTransparency.h"

using namespace engine;
using engine::testing::TestWorld;
using Quenby::SdkAutoInitializer;

namespace {

struct StartupCase {
    const char* name;
    // Connectivity from each second on (seconds since the component started).
    std::map<int, bool> timeline;
    double runSeconds;
    bool flags;
    bool log;
    // Expected: second at which the services started (-1: never), messages in order, time-out.
    int servicesAt;
    std::vector<bool> messages;
    // Stays false in the case with logging off, although that run is offline for 65 seconds,
    // because the switch must silence the exception too.
    bool timeoutLogged;
};

class ServiceStartup : public ::testing::TestWithParam<StartupCase> {};

TEST_P(ServiceStartup, FollowsTheReachabilityTimeline) {
    const StartupCase& c = GetParam();
    TestWorld world(0.1);
    auto& services = Quenby::ServiceFactory::Instance();
    services.RegisterSingleton<Quenby::MessageRouter>();
    std::vector<bool> messages;
    Quenby::GameUtils::AddHandler<Quenby::GameMessages::InternetMessage>(
        engine::Callback<const Quenby::GameMessages::InternetMessage&>::From(
            [&messages](const Quenby::GameMessages::InternetMessage& m) { messages.push_back(m.isConnected); }));

    // This handle owns the template and the overlay gets only a raw pointer to it, so the handle
    // has to live until the run is over.
    auto overlayTemplate = GameObject::CreateLoose("NoInternet");
    overlayTemplate->SetActive(false);
    auto* overlayHolder = GameObject::Create("Overlay");
    overlayHolder->AddComponent<Quenby::InternetNotAvailable>()->prefab = overlayTemplate.get();
    GameObject::Create("Services")->AddComponent<Quenby::ATT::AppTrackingTransparency>();
    auto* init = GameObject::Create("Sdk")->AddComponent<SdkAutoInitializer>();
    init->initAppTrackingTransparency = c.flags;
    init->enableDebugLog = c.log;
    std::vector<bool> changes;
    // Subscribed before the first step so that the first sample is recorded too.
    init->InternetSubject->Subscribe([&changes](bool v) { changes.push_back(v); });

    auto setOnline = [](bool on) {
        Application::SetInternetReachability(on ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                : NetworkReachability::NotReachable);
    };
    setOnline(c.timeline.begin()->second);
    world.Step();  // the component starts
    double start = world.runtime().unscaledTime();
    int servicesAt = -1;
    // Time scale 0 must not matter: every poll ignores it.
    Time::SetTimeScale(0);
    while (world.runtime().unscaledTime() - start < c.runSeconds) {
        double t = world.runtime().unscaledTime() - start;
        // The entry in force is the last one whose second is not above t: in Flapping at t = 4,
        // upper_bound gives key 5 and the entry before it is key 3, online. Each timeline has a
        // key 0, so std::prev has an entry to return. The 1e-6 keeps a sum such as 2.9999999 from
        // counting as second 2.
        auto it = c.timeline.upper_bound(static_cast<int>(t + 1e-6));
        setOnline(std::prev(it)->second);
        world.Step();
        // Latches the first sighting only, rounded to the nearest second, so 1.1 is recorded as 1.
        if (servicesAt < 0 && Quenby::ATT::AppTrackingTransparency::completedWaits > 0)
            servicesAt = static_cast<int>(world.runtime().unscaledTime() - start + 0.5);
    }
    EXPECT_EQ(servicesAt, c.servicesAt);
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(world.log().Contains(LogLevel::Exception, "Timed out"), c.timeoutLogged);
    if (!c.log) {
        EXPECT_TRUE(world.log().Entries().empty()) << "the log switch silences everything";
    }
    bool everOffline = false;
    for (auto& [s, on] : c.timeline) everOffline |= !on;
    auto overlay = overlayHolder->GetComponent<Quenby::InternetNotAvailable>();
    EXPECT_EQ(static_cast<bool>(overlay->obj), everOffline) << "the overlay is made at the first offline sample only";
    // Neighbours with the same value merge into one, as the subject is expected to report changes
    // only. The first value counts as a change, so an online start gives {true} here while its
    // message list stays empty.
    std::vector<bool> expectedChanges;
    for (auto& [s, on] : c.timeline)
        if (expectedChanges.empty() || expectedChanges.back() != on) expectedChanges.push_back(on);
    EXPECT_EQ(changes, expectedChanges);
}

// Services are expected one second after connectivity comes: online at 30 gives 31, at 3 gives 4.
// Online at 70 is too late to start them, yet the message for it is still expected.
INSTANTIATE_TEST_SUITE_P(
    Table, ServiceStartup,
    ::testing::Values(
        StartupCase{"OnlineFromTheStart", {{0, true}}, 5, true, true, 1, {}, false},
        StartupCase{"OnlineAfterThirtySeconds", {{0, false}, {30, true}}, 35, true, true, 31, {false, true}, false},
        StartupCase{"OfflinePastTheWindow", {{0, false}, {70, true}}, 75, true, true, -1, {false, true}, true},
        StartupCase{"Flapping", {{0, false}, {3, true}, {5, false}, {8, true}, {9, false}}, 12, true, true, 4,
                    {false, true, false, true, false}, false},
        StartupCase{"AllFlagsOff", {{0, false}, {2, true}}, 5, false, true, -1, {false, true}, false},
        StartupCase{"LogSwitchOff", {{0, false}}, 65, true, false, -1, {false}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SdkAutoInitializer, KeepsTheScreenAwakeAndSurvivesAMissingOverlay) {
    TestWorld world;
    Application::SetSleepTimeout(30);
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    GameObject::Create("Sdk")->AddComponent<SdkAutoInitializer>()->enableDebugLog = true;
    world.Step();
    EXPECT_EQ(Application::sleepTimeout(), Application::kNeverSleep);
    // No overlay in the scene: the singleton either makes a bare one, which has no template, or
    // (after an earlier overlay was destroyed) holds its quit guard and gives none.
    world.RunFor(2.5);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "no overlay template") ||
                world.log().Contains(LogLevel::Warning, "No InternetNotAvailable"));
}

TEST(SdkAutoInitializer, DestroyedBeforeOnlineStartsNothing) {
    TestWorld world;
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    auto* init = GameObject::Create("Sdk")->AddComponent<SdkAutoInitializer>();
    init->initAppTrackingTransparency = true;
    init->enableDebugLog = true;
    // With the tracking component present, a count of zero means it was not started, rather than
    // that there was nothing to start.
    GameObject::Create("Services")->AddComponent<Quenby::ATT::AppTrackingTransparency>();
    world.Step();
    Object::Destroy(init->gameObject());
    world.RunFor(2);
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    // Long enough to notice a late start, which in the table above comes one second after going
    // online.
    world.RunFor(3);
    EXPECT_EQ(Quenby::ATT::AppTrackingTransparency::completedWaits, 0);
}

TEST(NeverSleep, SetsTheSleepTimeoutWhenItStarts) {
    TestWorld world;
    Application::SetSleepTimeout(15);
    GameObject::Create("n")->AddComponent<Quenby::NeverSleep>();
    EXPECT_EQ(Application::sleepTimeout(), 15);
    world.Step();
    EXPECT_EQ(Application::sleepTimeout(), Application::kNeverSleep);
}

}  // namespace
