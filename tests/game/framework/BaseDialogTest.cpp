#include "game/framework/BaseDialog.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestWorld.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Camera.h"
#include "game/framework/DialogTemplate.h"
#include "tests/support/TempContent.h"

using namespace engine;
using engine::testing::TestWorld;

namespace lumora_test {

// A concrete dialog made from "UI/TestDialog", as each game dialog is.
class TestDialog : public Quenby::BaseDialog {
    LUMORA_OBJECT(TestDialog, Quenby::BaseDialog)
public:
    // Shared by all Setup calls: while its object lives they return the same dialog, and once a
    // scene load has destroyed it the next call makes a new one.
    static inline Ref<GameObject> instance;
    static TestDialog* Setup() { return DialogTemplate::Setup<TestDialog>(instance, "UI/TestDialog"); }
};
// The template JSON in the setup test names the component by this registered string, so the two
// must match.
LUMORA_DEFINE_TYPE(TestDialog, "LumoraTest.TestDialog") {}

}  // namespace lumora_test

namespace {

using lumora_test::TestDialog;
using Quenby::BaseDialog;

class BaseDialogTest : public ::testing::Test {
protected:
    TestWorld world;
    // Members are built in declaration order, so the world exists before this object is created.
    // The order test expects a shown dialog's canvas to point at this camera.
    Camera* camera = [] {
        auto* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        return go->AddComponent<Camera>();
    }();

    // A hidden dialog with a canvas (unless told otherwise) and a main panel.
    BaseDialog* Make(const char* name, int order = 0, bool withCanvas = true) {
        auto* go = GameObject::CreateUI(name);
        // Switched off before the components go on, so the dialog stays hidden until Show.
        go->SetActive(false);
        if (withCanvas) go->AddComponent<Canvas>()->sortingOrder = order;
        auto* d = go->AddComponent<BaseDialog>();
        d->mainPanel = static_cast<RectTransform*>(GameObject::CreateUI("Panel", go->transform())->transform());
        return d;
    }
    // Make doesn't assign d->canvas itself, so the tests read the order only after Show, and only
    // for dialogs that have a canvas.
    static int Order(BaseDialog* d) { return d->canvas->sortingOrder; }
};

TEST_F(BaseDialogTest, EachShownDialogLandsAboveTheOpenOnes) {
    BaseDialog* a = Make("A");
    BaseDialog* b = Make("B", 5);
    a->Show();
    EXPECT_EQ(Order(a), 1);
    EXPECT_EQ(a->canvas->sortingLayerName, "GUI");
    EXPECT_EQ(a->canvas->worldCamera.Get(), camera);
    // The highest open order is 1 and b starts at 5, so b gets max(1, 5) + 1 = 6.
    b->Show();
    EXPECT_EQ(Order(b), 6) << "its own order counts too";
    a->Hide();
    // Reopening counts as a new show: b is open at 6, so a moves from 1 to 7.
    a->Show();
    EXPECT_EQ(Order(a), 7);
    a->Show();
    EXPECT_EQ(Order(a), 7) << "showing an open dialog changes nothing";
    b->Hide();
    a->Hide();
    // Both are hidden now and a still holds 7, so it goes to 8 rather than back to 1.
    a->Show();
    EXPECT_EQ(Order(a), 8) << "the highest dialog still rises by one";

    Object::DestroyImmediate(b->gameObject());
    BaseDialog* c = Make("C");
    // Only a is open, at 8, so c rises from 0 to 9.
    c->Show();
    EXPECT_EQ(Order(c), 9) << "a destroyed dialog is skipped";
}

TEST_F(BaseDialogTest, PopInRunsHalfASecondOfUnscaledTimeWithTheBackOutEase) {
    BaseDialog* d = Make("D");
    int appeared = 0;
    d->OnAppearDone = [&appeared] { ++appeared; };
    Time::SetTimeScale(0);
    d->Show();
    EXPECT_EQ(d->mainPanel->localScale().x, 0.0f);
    double start = world.runtime().unscaledTime();
    float peak = 0;
    while (appeared == 0 && world.runtime().unscaledTime() - start < 1.0) {
        world.Step();
        float elapsed = static_cast<float>(world.runtime().unscaledTime() - start);
        Vector3 s = d->mainPanel->localScale();
        EXPECT_FLOAT_EQ(s.x, s.y);
        if (appeared == 0) {
            EXPECT_NEAR(s.x, EaseValue(Ease::OutBack, elapsed / 0.5f), 0.03f) << elapsed;
        }
        peak = std::max(peak, s.x);
    }
    EXPECT_EQ(appeared, 1);
    EXPECT_NEAR(world.runtime().unscaledTime() - start, 0.5, 0.02);
    EXPECT_GT(peak, 1.05f) << "the back-out ease overshoots";
    EXPECT_FLOAT_EQ(d->mainPanel->localScale().x, 1.0f);
    world.RunFor(1.0);
    EXPECT_EQ(appeared, 1);
}

TEST_F(BaseDialogTest, FlagsAndCallbacks) {
    BaseDialog* still = Make("Still", 4);
    still->isStack = false;
    still->Show();
    EXPECT_EQ(Order(still), 4) << "an unstacked dialog keeps its template order";
    EXPECT_EQ(still->mainPanel->localScale().x, 1.0f) << "and never pops in";
    EXPECT_TRUE(BaseDialog::StackBox().empty());

    BaseDialog* quick = Make("Quick");
    quick->isAnim = false;
    int appeared = 0, closed = 0;
    quick->OnAppearDone = [&appeared] { ++appeared; };
    quick->actionCloseBase = [&closed] { ++closed; };
    quick->Show();
    EXPECT_EQ(appeared, 1) << "without the pop-in it has appeared at once";
    // Two more rounds bring appeared to 1 + 2 = 3, while only the first Hide finds a close
    // callback to call.
    for (int i = 0; i < 2; ++i) {
        quick->Hide();
        quick->Show();
    }
    EXPECT_EQ(closed, 1) << "actionCloseBase fires once per assignment";
    EXPECT_EQ(appeared, 3);

    BaseDialog* bare = Make("Bare", 0, false);
    bare->Show();
    EXPECT_TRUE(bare->gameObject()->activeSelf());
    EXPECT_EQ(bare->mainPanel->localScale().x, 0.0f) << "a dialog without a canvas still pops in";
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);

    int destroyed = 0;
    bare->OnCloseBox.Add([&destroyed] { ++destroyed; });
    bare->DestroyBox();
    EXPECT_EQ(destroyed, 1);
}

TEST(BaseDialogSetup, OneObjectPerSceneAndAClearErrorWithoutATemplate) {
    TestWorld world;
    lumora_test::TempContent content;
    SceneManager::RegisterBuilder("Game", [](Scene) { return true; });
    SceneManager::SetBuildList({"Game"});
    SceneManager::LoadFirstScene();

    // The template file isn't written yet, so Setup has to return null and log the path.
    EXPECT_EQ(TestDialog::Setup(), nullptr);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "no template at \"UI/TestDialog\""));

    content.Write("resources/UI/TestDialog.json",
                  R"({"objects": [{"name": "TestDialog", "active": false, "rect": {},
                      "components": [{"type": "Canvas"}, {"type": "LumoraTest.TestDialog"}]}]})");
    TestDialog* first = TestDialog::Setup();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TestDialog::Setup(), first);
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "kept as the template was saved";

    // Copied now because first dangles once the scene load has destroyed its object.
    const int firstId = first->GetInstanceID();
    SceneManager::LoadScene("Game");
    world.Step();
    TestDialog* second = TestDialog::Setup();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetInstanceID(), firstId) << "the reload destroyed the first one";
}

}  // namespace
