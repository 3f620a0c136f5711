#include "game/framework/BackKeyPopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/media/Animation.h"
#include "engine/media/AnimationClip.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/framework/BaseScenes.h"
#include "game/framework/Quenby/BaseScene.h"

using namespace engine;
using engine::testing::TestInput;
using engine::testing::TestWorld;

namespace {

// Bundles a scene class with its popup class, because a typed test takes a single type per run.
template <class S, class P>
struct Pair {
    using Scene = S;
    using Popup = P;
};

// Both pairs must behave alike over their own stacks.
template <class P>
class BackKeyStack : public ::testing::Test {
protected:
    using Scene = typename P::Scene;
    using Popup = typename P::Popup;

    // The close hook captures the address of this struct, so it is kept behind a unique_ptr and
    // does not move when the vector of them grows.
    struct Made {
        Popup* popup;
        Button* button;
        Animation* anim;
        int doOffs = 0;
    };

    TestWorld world;
    TestInput input{world};
    Scene* scene = GameObject::Create("Scene")->template AddComponent<Scene>();
    std::unique_ptr<AnimationClip> show = std::make_unique<AnimationClip>();
    std::unique_ptr<AnimationClip> hide = std::make_unique<AnimationClip>();
    std::vector<std::unique_ptr<Made>> made;

    BackKeyStack() {
        // At one second both clips outlast the close delays used here, so a clip can still be seen
        // playing while the popup waits to go off.
        show->length = 1;
        hide->length = 1;
    }

    // A shown popup with Show/Hide clips and a close button.
    Made& Open(const std::string& name, float timeAnimClose) {
        auto* go = GameObject::Create(name);
        // The object stays inactive while it is put together. The popup's activation code then
        // runs at the final SetActive, when its clips, button and delay are already set.
        go->SetActive(false);
        auto m = std::make_unique<Made>();
        m->anim = go->AddComponent<Animation>();
        m->button = GameObject::Create(name + "Close", go->transform())->AddComponent<Button>();
        m->popup = go->AddComponent<Popup>();
        m->popup->popUpShow = show.get();
        m->popup->popUpHide = hide.get();
        m->popup->closeBtn = m->button;
        m->popup->timeAnimClose = timeAnimClose;
        Made* raw = m.get();
        m->popup->actionDoOff = [raw] { ++raw->doOffs; };
        go->SetActive(true);
        made.push_back(std::move(m));
        return *raw;
    }

    // The stack is static to the scene class and therefore shared by its instances. Its back is
    // the top entry, the one that the key acts on.
    static auto& Stack() { return Scene::_backObjs(); }
    static bool Active(const Made& m) { return m.popup->gameObject()->activeSelf(); }
    void Back() { input.PressKey(KeyCode::Escape); }
};

using Pairs = ::testing::Types<Pair<BaseScenes, BackObj>, Pair<Quenby::BaseScene, Quenby::BackObj>>;
TYPED_TEST_SUITE(BackKeyStack, Pairs);

TYPED_TEST(BackKeyStack, ClosesTheTopPopupAfterItsRealTimeDelayAlsoWhilePaused) {
    auto& a = this->Open("A", 0.5f);
    auto& b = this->Open("B", 0.3f);
    EXPECT_TRUE(a.anim->IsPlaying("Show"));
    int emptied = 0;
    TestFixture::Scene::actionStackEmty() = [&emptied] { ++emptied; };
    Time::SetTimeScale(0);
    this->world.Step();

    this->Back();
    // The entry leaves the stack on the key press itself, while the object is still visible.
    ASSERT_EQ(this->Stack().size(), 1u);
    EXPECT_EQ(this->Stack().back().Get(), a.popup);
    EXPECT_TRUE(b.anim->IsPlaying("Hide"));
    EXPECT_EQ(b.doOffs, 1);
    EXPECT_TRUE(this->Active(b)) << "the object stays up for its close delay";
    this->world.RunFor(0.2);
    EXPECT_TRUE(this->Active(b));
    // 0.2 s and 0.15 s add up to 0.35 s, just past B's delay of 0.3 s.
    this->world.RunFor(0.15);
    EXPECT_FALSE(this->Active(b)) << "real time passes at time scale 0";
    EXPECT_TRUE(this->Active(a));

    this->Back();
    EXPECT_TRUE(this->Stack().empty());
    // The callback belongs to the moment the stack runs empty: B's close left one entry and did
    // not call it.
    EXPECT_EQ(emptied, 1);
    this->world.RunFor(0.55);
    EXPECT_FALSE(this->Active(a));
}

TYPED_TEST(BackKeyStack, ClosingTheLowerPopupPopsTheTopEntryAndLeavesAStaleOne) {
    auto& a = this->Open("A", 0.1f);
    auto& b = this->Open("B", 0.1f);
    // Closing pops whatever is on top and does not look for its own entry, so A's close removes
    // B's.
    a.button->Press();
    this->world.RunFor(0.2);
    EXPECT_FALSE(this->Active(a));
    ASSERT_EQ(this->Stack().size(), 1u);
    EXPECT_EQ(this->Stack().back().Get(), a.popup) << "B's entry went, A's stayed";

    this->Back();
    this->world.RunFor(0.2);
    EXPECT_TRUE(this->Active(b)) << "the stale entry on top blocks the back key";

    // B has no entry left, so its close pops A's stale one and the stack is empty again.
    b.popup->DoOff();
    EXPECT_TRUE(this->Stack().empty());
    this->world.RunFor(0.2);
    EXPECT_FALSE(this->Active(b));
}

TYPED_TEST(BackKeyStack, KeyDoesNothingWhileTheTopEntryCannotClose) {
    // Hidden without DoOff, destroyed, or not allowed to go back: the back key leaves all alone.
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        TestFixture::Stack().clear();
        auto& a = this->Open("A", 0);
        auto& b = this->Open("B", 0);
        if (variant == 0) b.popup->gameObject()->SetActive(false);
        if (variant == 1) Object::DestroyImmediate(b.popup->gameObject());
        if (variant == 2) b.popup->allowBack = false;
        this->Back();
        this->world.Step();
        EXPECT_EQ(this->Stack().size(), 2u);
        EXPECT_TRUE(this->Active(a));
        EXPECT_EQ(a.doOffs, 0);
        if (variant == 2) {
            EXPECT_TRUE(this->Active(b));
        }
    }
}

TYPED_TEST(BackKeyStack, LockedEscapeIgnoresTheKey) {
    auto& a = this->Open("A", 0);
    this->scene->isLockEscape = true;
    this->Back();
    this->world.Step();
    EXPECT_TRUE(this->Active(a));
    EXPECT_EQ(this->Stack().size(), 1u);
}

TYPED_TEST(BackKeyStack, ZeroDelayDeactivatesOnTheNextFrame) {
    auto& a = this->Open("A", 0);
    this->world.Step();
    // Even with no delay, DoOff does not deactivate within the call, so code right after it still
    // finds the object active.
    a.popup->DoOff();
    EXPECT_TRUE(this->Active(a));
    this->world.Step();
    EXPECT_FALSE(this->Active(a));
}

TYPED_TEST(BackKeyStack, AClosingPopupIgnoresFurtherCloses) {
    auto& a = this->Open("A", 0);
    auto& b = this->Open("B", 0.5f);
    b.popup->DoOff();
    b.popup->DoOff();
    b.button->Press();
    // The repeats come by three routes: DoOff again, the button and the undelayed close. Each has
    // to stop at the flag set by the first close.
    b.popup->DoOffNotDelay();
    EXPECT_EQ(b.doOffs, 1);
    ASSERT_EQ(this->Stack().size(), 1u) << "A's entry must not be popped by B's second close";
    EXPECT_EQ(this->Stack().back().Get(), a.popup);
    this->world.RunFor(0.6);
    EXPECT_FALSE(this->Active(b));
}

TYPED_TEST(BackKeyStack, EachShowingRegistersAgainAndTheButtonClosesOncePerClick) {
    auto& a = this->Open("A", 0);
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        a.popup->isDoOffed = round == 2;  // cleared at every activation
        a.popup->gameObject()->SetActive(false);
        a.popup->gameObject()->SetActive(true);
        EXPECT_FALSE(a.popup->isDoOffed);
        EXPECT_TRUE(a.anim->IsPlaying("Show"));
        // The first round hides the open popup without closing it, which leaves its old entry;
        // later rounds start closed, with that stale entry alone on the stack.
        EXPECT_EQ(this->Stack().size(), 2u);
        a.button->Press();
        // Three activations must not stack up three click handlers with effect: each press adds
        // exactly one close.
        EXPECT_EQ(a.doOffs, round);
        EXPECT_EQ(this->Stack().size(), 1u);
        this->world.Step();
        EXPECT_FALSE(this->Active(a));
    }
}

TYPED_TEST(BackKeyStack, ThrowingCloseHookStillClosesThePopup) {
    auto& a = this->Open("A", 0);
    // Replaces the counting hook from Open. The exception must be caught and logged, so that the
    // steps which hide the popup still follow.
    a.popup->actionDoOff = [] { throw std::runtime_error("boom"); };
    this->Back();
    this->world.Step();
    EXPECT_FALSE(this->Active(a));
    EXPECT_TRUE(this->world.log().Contains(LogLevel::Exception, "boom"));
}

TYPED_TEST(BackKeyStack, ShowAndHideDelegatesFireOnce) {
    auto& a = this->Open("A", 0);
    int shown = 0, hidden = 0;
    a.popup->delegateOnThisPopUpShow = [&shown] { ++shown; };
    a.popup->delegateOnThisPopUpHide = [&hidden] { ++hidden; };
    // Two rounds of hiding and showing call each delegate once, so a delegate is used up by its
    // first call and must be set again for the next.
    for (int i = 0; i < 2; ++i) {
        a.popup->gameObject()->SetActive(false);
        a.popup->gameObject()->SetActive(true);
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
}

TEST(BackKeyPairs, EachPairClosesOnlyItsOwnPopups) {
    TestWorld world;
    TestInput input(world);
    GameObject::Create("Scenes")->AddComponent<BaseScenes>();
    auto* older = GameObject::Create("Older")->AddComponent<BackObj>();
    auto* twin = GameObject::Create("Twin")->AddComponent<Quenby::BackObj>();
    // One entry on each stack shows that both popups registered, so the twin stays open for want
    // of a scene component to handle the key, not for want of an entry.
    ASSERT_EQ(BaseScenes::_backObjs().size(), 1u);
    ASSERT_EQ(Quenby::BaseScene::_backObjs().size(), 1u);
    input.PressKey(KeyCode::Escape);
    world.Step();
    EXPECT_FALSE(older->gameObject()->activeSelf());
    EXPECT_TRUE(twin->gameObject()->activeSelf()) << "no Quenby.BaseScene is loaded";
    EXPECT_EQ(Quenby::BaseScene::_backObjs().size(), 1u);
}

TEST(BackKeyPairs, ClipsWithoutAnAnimationComponentAreReported) {
    TestWorld world;
    AnimationClip clip;
    auto* go = GameObject::Create("Bare");
    go->SetActive(false);
    auto* popup = go->AddComponent<BackObj>();
    popup->popUpHide = &clip;
    // Activation is when the clips are looked at, so the error appears here. The popup still
    // closes without an animation.
    go->SetActive(true);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "no Animation component"));
    EXPECT_TRUE(popup->nameClips.empty());
    popup->DoOff();
    world.Step();
    EXPECT_FALSE(go->activeSelf());
}

}  // namespace
