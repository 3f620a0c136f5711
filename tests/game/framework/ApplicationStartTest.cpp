/*
 * Exercises the start-up code around a service locator: the message router it registers, the reset
 * that follows a scene unload, the registration helpers and the wait for an internet connection.
 * The fixture loads a scene with a listening component, then loads and unloads a second scene
 * beside it to trigger the reset. That reset happens while the world steps, so tests step once
 * after an unload before they look at its effect. The parameterised test drives the connection
 * wait over simulated time instead, with the reachability changed from outside.
 */
#include "game/framework/ApplicationStart.h"

#include <gtest/gtest.h>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestWorld.h"
#include "game/framework/GameMessages.h"
#include "game/framework/GameUtils.h"
#include "game/framework/MessageRouter.h"
#include "engine/platform/Application.h"
#include "game/services/AppTrackingTransparency.h"

using engine::GameObject;
using engine::SceneManager;
using engine::testing::TestWorld;
using Quenby::ApplicationStart;
using engine::Callback;
using Quenby::GameMessages;
using Quenby::MessageRouter;
using Quenby::ServiceFactory;

namespace Quenby {
// Adds a router handler when it starts, as a component of a scene that stays loaded would.
class ConnectivityWatcher : public engine::MonoBehaviour {
    LUMORA_OBJECT(ConnectivityWatcher, engine::MonoBehaviour)
public:
    // The component is created by AddComponent and gets no constructor arguments, so the locator
    // reaches it through this static. It must be set before the first frame runs Start.
    static inline ServiceFactory* services = nullptr;
    int messages = 0;
    void Start() override {
        // Resolving without the true argument makes the router if it does not exist yet, so the
        // first frame with a live watcher also creates it.
        services->Resolve<MessageRouter>()->AddHandler(
            Callback<const GameMessages::InternetMessage&>::Bind(this, &ConnectivityWatcher::OnInternet));
    }
    void OnInternet(const GameMessages::InternetMessage&) { ++messages; }
};
LUMORA_DEFINE_TYPE(ConnectivityWatcher, "Quenby.ConnectivityWatcher") {}

// Counts Initialize calls, which shows whether registering a service again also starts it again.
struct Counter : IService {
    int starts = 0;
    void Initialize() override { ++starts; }
};

class Tracker : public engine::MonoBehaviour {
    LUMORA_OBJECT(Tracker, engine::MonoBehaviour)
};
// The type name given here is also the name of the game object that RegisterComponentService
// creates.
LUMORA_DEFINE_TYPE(Tracker, "Quenby.Tracker") {}
}  // namespace Quenby

namespace {

// A plain type with no interface, registered as a service that the reset is expected to drop.
struct SceneScratch {};

class ApplicationStartTest : public ::testing::Test {
protected:
    ServiceFactory services;  // outlives the world whose unload event holds it
    TestWorld world;

    // The order matters: the static locator is set before the scene with the watcher is built, and
    // the unload event is hooked before a scene is loaded.
    void SetUp() override {
        Quenby::ConnectivityWatcher::services = &services;
        SceneManager::RegisterBuilder("Loading", [](engine::Scene) {
            GameObject::Create("Watcher")->AddComponent<Quenby::ConnectivityWatcher>();
            return true;
        });
        SceneManager::RegisterBuilder("Game", [](engine::Scene) { return true; });
        ApplicationStart::RegisterSceneEvent(services);
        SceneManager::LoadFirstScene();
    }
    // Additive loading keeps the first scene and its watcher alive. The wait runs frames, so
    // components that have not started yet will start during this call.
    void LoadGameAdditively() {
        auto op = SceneManager::LoadSceneAsync("Game", engine::LoadSceneMode::Additive);
        ASSERT_TRUE(world.RunUntil([&] { return op->isDone(); }));
    }
};

// The watcher is destroyed before a frame has run, because its Start would resolve the router and
// so create it too early for this test.
TEST_F(ApplicationStartTest, RouterIsRegisteredButMadeOnlyWhenFirstResolved) {
    // Nothing of the game raises or listens in this run.
    engine::Object::DestroyImmediate(engine::Object::FindObjectOfType<Quenby::ConnectivityWatcher>()->gameObject());
    EXPECT_FALSE(services.IsEmpty());
    LoadGameAdditively();
    ASSERT_TRUE(SceneManager::UnloadSceneAsync("Game"));
    // With true, Resolve gives null for a service that is registered but not made. The step after
    // it lets the unload event run, and clearing the router's handlers is what creates it here.
    EXPECT_EQ(services.Resolve<MessageRouter>(true), nullptr);
    world.Step();
    EXPECT_NE(services.Resolve<MessageRouter>(true), nullptr);
}

TEST_F(ApplicationStartTest, UnloadingAnySceneClearsHandlersAlsoOfTheSceneThatStays) {
    world.Step();  // the watcher starts and adds its handler
    auto* watcher = engine::Object::FindObjectOfType<Quenby::ConnectivityWatcher>();
    auto router = services.Resolve<MessageRouter>(true);
    ASSERT_NE(router, nullptr) << "the first resolve made it";
    router->RaiseMessage(GameMessages::InternetMessage{false});
    EXPECT_EQ(watcher->messages, 1);

    LoadGameAdditively();
    SceneManager::UnloadSceneAsync("Game");
    world.Step();
    // The message goes to the same router object while the watcher is still alive, so a count that
    // stays at 1 means its handler was removed. A component that outlives an unload has to add its
    // handlers again.
    router->RaiseMessage(GameMessages::InternetMessage{true});
    EXPECT_EQ(watcher->messages, 1) << "the additive scene's unload reset the router";
    EXPECT_EQ(services.Resolve<MessageRouter>(true), router) << "one router for the whole run";
}

TEST_F(ApplicationStartTest, ResetForgetsOrdinaryServices) {
    services.RegisterSingleton<SceneScratch>();
    ASSERT_NE(services.Resolve<SceneScratch>(), nullptr);
    LoadGameAdditively();
    SceneManager::UnloadSceneAsync("Game");
    world.Step();
    // The registration itself is gone, so even a Resolve that may create gives null. The router is
    // the exception and stays resolvable.
    EXPECT_EQ(services.Resolve<SceneScratch>(), nullptr);
    ASSERT_NE(services.Resolve<MessageRouter>(true), nullptr);
}

TEST(ApplicationStart, StartUpHookRegistersTheRouterWithTheSharedLocator) {
    TestWorld world;
    // Unlike the fixture, this goes through the process-wide locator that the start-up hook uses
    // by itself.
    ApplicationStart::OnStartBeforeSceneLoad();
    EXPECT_NE(ServiceFactory::Instance().Resolve<MessageRouter>(), nullptr);
}

TEST(ApplicationStart, ServiceHelpers) {
    TestWorld world;
    Quenby::Counter& counter = ApplicationStart::RegisterService<Quenby::Counter>();
    // The second call returns the same object but runs Initialize again, so a service registered
    // this way must tolerate being initialized repeatedly.
    EXPECT_EQ(&ApplicationStart::RegisterService<Quenby::Counter>(), &counter);
    EXPECT_EQ(counter.starts, 2) << "each call starts the same shared service";

    Quenby::Tracker* tracker = ApplicationStart::RegisterComponentService<Quenby::Tracker>();
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->gameObject()->GetName(), "Quenby.Tracker");
    // The object is placed in the persistent scene, so the component service is not lost when
    // ordinary scenes are unloaded.
    EXPECT_TRUE(tracker->gameObject()->scene()->isPersistent());
}

}  // namespace

namespace {

// One connection scenario: when the network appears, the log line and level expected at the end,
// and how often the tracking step must have completed.
struct RegisterServicesCase {
    const char* name;
    double onlineAt;  // seconds after the call; negative: never
    const char* line;
    engine::LogLevel level;
    int attStarts;
};

class ApplicationStartRegisterServices : public ::testing::TestWithParam<RegisterServicesCase> {};

TEST_P(ApplicationStartRegisterServices, StartsTheTrackingStepOnTheFirstOnlineSample) {
    const auto& c = GetParam();
    engine::testing::TestWorld world(0.25);
    // Reachability and the counter below are statics that outlive a test case, so they are set
    // before the call, and reachability is put back at the end.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Quenby::ATT::AppTrackingTransparency::completedWaits = 0;
    std::vector<bool> changes;
    // Subscribed before the call so that the first value is caught, which must be false because
    // the run starts offline. It is disposed before the captured vector goes away.
    auto subscription = Quenby::ApplicationStart::InternetSubject()->Subscribe([&changes](bool v) { changes.push_back(v); });
    Quenby::ApplicationStart::RegisterServices();
    EXPECT_EQ(engine::Application::sleepTimeout(), engine::Application::kNeverSleep);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_TRUE(engine::Application::runInBackground());
    // Runs 65 / 0.25 = 260 frames, enough to outlast the wait that ends in the error line. With
    // onlineAt 2.5, ten frames pass offline and the eleventh is the first to see a connection.
    for (double t = 0; t < 65; t += 0.25) {
        if (c.onlineAt >= 0 && t >= c.onlineAt)
            engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
        world.Step();
    }
    EXPECT_TRUE(world.log().Contains(c.level, c.line));
    EXPECT_EQ(Quenby::ATT::AppTrackingTransparency::completedWaits, c.attStarts);
    EXPECT_EQ(changes.front(), false);
    subscription.Dispose();
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

// The last argument turns the case name into the test name suffix, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, ApplicationStartRegisterServices,
                         ::testing::Values(RegisterServicesCase{"OnlineAfterTwoSeconds", 2.5, "Internet Ready",
                                                                engine::LogLevel::Info, 1},
                                           RegisterServicesCase{"NeverOnline", -1, "Internet is not Ready",
                                                                engine::LogLevel::Error, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
