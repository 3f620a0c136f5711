/*
 * Tests a popup box that takes its sorting order from other open boxes and closes through the
 * BackObj on the same object. Show orders the box and activates it, which puts the BackObj on the
 * back stack. Close requests and the Escape key then go through that BackObj, whose hook calls
 * back into the box, and the object goes off on a later frame. Boxes lacking a BackObj or a canvas
 * show how much still works without them.
 */
#include "game/framework/BaseBox.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "game/framework/BaseDialog.h"
#include "game/framework/BaseScenes.h"

using namespace engine;
using engine::testing::TestInput;
using engine::testing::TestWorld;

namespace lumora_test {

// Counts the close hook that its BackObj runs.
class CountingBox : public BaseBox {
    LUMORA_OBJECT(CountingBox, BaseBox)
public:
    int doOffs = 0;
    void ActionDoOff() override { ++doOffs; }
};
LUMORA_DEFINE_TYPE(CountingBox, "LumoraTest.CountingBox") {}

}  // namespace lumora_test

namespace {

using lumora_test::CountingBox;

class BaseBoxTest : public ::testing::Test {
protected:
    TestWorld world;
    TestInput input{world};
    BaseScenes* scene = GameObject::Create("Scene")->AddComponent<BaseScenes>();

    // Returns a hidden box, so nothing is registered or ordered until Show. The optional parts are
    // added before that, because the box looks for its BackObj at its first showing.
    CountingBox* Make(const char* name, bool withBackObj = true, bool withCanvas = true) {
        auto* go = GameObject::CreateUI(name);
        go->SetActive(false);
        if (withCanvas) go->AddComponent<Canvas>();
        if (withBackObj) go->AddComponent<BackObj>();
        return go->AddComponent<CountingBox>();
    }
    // Needs a box with a canvas, so it is not for one made with withCanvas false.
    static int Order(BaseBox* b) { return b->canvas->sortingOrder; }
};

TEST_F(BaseBoxTest, BoxesOrderAmongBoxesOnly) {
    auto* dialogObject = GameObject::CreateUI("Dialog");
    dialogObject->SetActive(false);
    dialogObject->AddComponent<Canvas>()->sortingOrder = 7;
    dialogObject->AddComponent<Quenby::BaseDialog>();
    dialogObject->SetActive(true);

    CountingBox* a = Make("A");
    CountingBox* b = Make("B");
    a->Show();
    EXPECT_EQ(Order(a), 1) << "the open dialog is on another layer and does not count";
    EXPECT_EQ(a->canvas->sortingLayerName, "GUI Effect");
    b->Show();
    EXPECT_EQ(Order(b), 2);
    a->Hide();
    a->Show();
    // B is still open at 2, so showing A again puts it above at 3 and does not give back its old
    // 1.
    EXPECT_EQ(Order(a), 3);
    EXPECT_EQ(a->backObj.Get(), a->GetComponent<BackObj>()) << "found at its first showing";
}

TEST_F(BaseBoxTest, ClosingThroughTheBackObjRunsTheHookOncePerShowing) {
    CountingBox* below = Make("Below");
    // This second box gives the stack an entry that a surplus pop would remove: two entries before
    // the close, one after it.
    below->Show();
    CountingBox* box = Make("Box");
    int closed = 0;
    box->actionCloseBase = [&closed] { ++closed; };
    box->Show();
    // Three requests arrive before a frame has run, while the box is still active, so its being
    // visible is not enough to tell that a close is under way.
    box->OnClickCloseButton();
    box->OnClickCloseButton();
    box->Close();
    EXPECT_EQ(box->doOffs, 1);
    ASSERT_EQ(BaseScenes::_backObjs().size(), 1u) << "one close pops one entry";
    world.Step();
    EXPECT_FALSE(box->gameObject()->activeSelf());
    EXPECT_EQ(closed, 1);

    box->Close();
    EXPECT_EQ(BaseScenes::_backObjs().size(), 1u) << "Close on a hidden box does nothing";

    // Showing the box again must clear the closing state, or the key would have no effect on the
    // second round.
    box->Show();
    input.PressKey(KeyCode::Escape);
    world.Step();
    EXPECT_EQ(box->doOffs, 2) << "the back key closes the box and runs its hook";
    EXPECT_FALSE(box->gameObject()->activeSelf());
    EXPECT_TRUE(below->gameObject()->activeSelf());
}

TEST_F(BaseBoxTest, MissingBackObjOrCanvas) {
    CountingBox* loose = Make("NoBackObj", false);
    loose->Show();
    // With no BackObj there is nothing to close through: the request reports false, Close leaves
    // the box up and the hook does not run. Hide works on the object directly and still succeeds.
    EXPECT_FALSE(loose->CloseCurrentBox());
    loose->Close();
    world.Step();
    EXPECT_TRUE(loose->gameObject()->activeSelf());
    EXPECT_EQ(loose->doOffs, 0);
    loose->Hide();
    EXPECT_FALSE(loose->gameObject()->activeSelf());

    CountingBox* bare = Make("NoCanvas", true, false);
    // A missing canvas is logged but does not stop the showing, so the BackObj still registers and
    // can close the box.
    bare->Show();
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "has no canvas"));
    bare->OnClickCloseButton();
    EXPECT_EQ(bare->doOffs, 1) << "it still closes through its BackObj";
}

}  // namespace
