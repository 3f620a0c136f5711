/*
 * Checks loading a template by key through a handle that completes in a later frame. The fixture
 * writes one document, and a test asks for a key, steps the world's frames, then reads status,
 * result or error from the handle. Handles for one key share a template, so the tests also follow
 * how releasing them ends its life. Failure switches and latency are set through static calls
 * before the request they are meant to affect.
 */
#include "engine/content/Addressables.h"

#include <gtest/gtest.h>

#include "engine/async/Routine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Reflection.h"
#include "engine/testing/TestWorld.h"
#include "tests/support/TempContent.h"

namespace lumora_test {

// Waits for a request in a routine, the way a level spawner does.
class AddressedWaiter : public engine::MonoBehaviour {
    LUMORA_OBJECT(AddressedWaiter, engine::MonoBehaviour)
public:
    // Starts at None, so a later Succeeded can have come only from the line after the await.
    engine::AsyncOperationStatus seen = engine::AsyncOperationStatus::None;
    // Stays -1 until the routine resumes, which lets the latency test tell "still waiting" from
    // any real frame number.
    long long resumedFrame = -1;
    // The handle is taken by value, so the suspended coroutine keeps its own copy and doesn't
    // depend on the caller's variable.
    engine::Routine Wait(engine::AsyncOperationHandle handle) {
        co_await handle;
        seen = handle.Status();
        resumedFrame = engine::Runtime::Current().frameCount();
    }
};
LUMORA_DEFINE_TYPE(AddressedWaiter, "Test.AddressedWaiter") {}

}  // namespace lumora_test

namespace {

using engine::Addressables;
using engine::AsyncOperationHandle;
using engine::AsyncOperationStatus;
using engine::FramePhase;

class AddressablesTest : public ::testing::Test {
protected:
    // The file name without ".json" is the key. The body runs after both members are built, so the
    // content folder can already be written to.
    AddressablesTest() { content.Write("addressables/Level 5.json", R"({"objects": [{"name": "Level5"}]})"); }
    engine::testing::TestWorld world;
    lumora_test::TempContent content;
};

TEST_F(AddressablesTest, TwoRequestsForOneKeyGiveTwoHandlesOverOneTemplate) {
    AsyncOperationHandle a = Addressables::LoadAssetAsync("Level 5");
    AsyncOperationHandle b = Addressables::LoadAssetAsync("Level 5");
    EXPECT_FALSE(a == b);
    int completions = 0;
    // Added before the first step, because completion comes in that step. The three further frames
    // below show that it isn't called again.
    a.Completed()->Add([&](engine::AddressableRequest&) { ++completions; });
    world.Step();
    ASSERT_EQ(a.Status(), AsyncOperationStatus::Succeeded);
    ASSERT_EQ(b.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(a.Result()->GetName(), "Level5");
    EXPECT_EQ(a.Result(), b.Result());
    world.StepFrames(3);
    EXPECT_EQ(completions, 1);

    // The template stays while any request holds it.
    engine::Ref<engine::GameObject> tmpl = a.Result();
    // Two requests hold the template, so the first release leaves the loaded count at 1 and the
    // second brings it to 0.
    Addressables::Release(a);
    EXPECT_TRUE(tmpl);
    EXPECT_EQ(Addressables::LoadedCount(), 1);
    b.Release();
    EXPECT_FALSE(tmpl);
    EXPECT_EQ(b.Result(), nullptr);
    EXPECT_EQ(Addressables::LoadedCount(), 0);
}

TEST_F(AddressablesTest, FailingAndMissingKeysCompleteWithStatusFailed) {
    Addressables::SetFailing("Level 5", true);
    AsyncOperationHandle failing = Addressables::LoadAssetAsync("Level 5");
    AsyncOperationHandle missing = Addressables::LoadAssetAsync("Level 404");
    // A key that climbs out of the folder has to fail as a missing one does, though its last part
    // names a real document.
    AsyncOperationHandle escaping = Addressables::LoadAssetAsync("../Level 5");
    world.Step();
    for (const auto& h : {failing, missing, escaping}) {
        EXPECT_TRUE(h.IsDone());
        EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed);
        EXPECT_EQ(h.Result(), nullptr);
        EXPECT_FALSE(h.error().empty());
    }
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "Addressables"), 3);
}

TEST_F(AddressablesTest, CompletionIsNeverInTheFrameOfTheRequest) {
    // A request made during the update phase of a frame, before that frame's operations run.
    AsyncOperationHandle handle;
    // The guard makes a single request, however often the hook runs, so the handle under test is
    // not replaced.
    int hook = world.runtime().AddHook(FramePhase::Update, [&] {
        if (!handle.IsValid()) handle = Addressables::LoadAssetAsync("Level 5");
    });
    world.Step();
    world.runtime().RemoveHook(hook);
    ASSERT_TRUE(handle.IsValid());
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::None);
    world.Step();
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::Succeeded);
}

TEST_F(AddressablesTest, LatencyHoldsCompletionAndARoutineAwaitsIt) {
    Addressables::SetLatency(0.5);
    auto* waiter = engine::GameObject::Create("Spawner")->AddComponent<lumora_test::AddressedWaiter>();
    AsyncOperationHandle handle = Addressables::LoadAssetAsync("Level 5");
    waiter->StartCoroutine(waiter->Wait(handle));
    // 0.4 s is short of the 0.5 s latency, so neither the handle nor the routine may have moved
    // on.
    world.RunFor(0.4);
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(waiter->resumedFrame, -1);
    EXPECT_TRUE(world.RunUntil([&] { return waiter->resumedFrame > 0; }, 1.0));
    EXPECT_EQ(waiter->seen, AsyncOperationStatus::Succeeded);
    // The request precedes the first frame, so the clock must have covered the whole latency; 1e-6
    // allows for rounding.
    EXPECT_GE(world.runtime().unscaledTime(), 0.5 - 1e-6);
}

}  // namespace
