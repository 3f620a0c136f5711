/*
 * Drives the win sequence through simulated frames of 0.05 s and checks what has happened by given
 * game seconds. The fixture builds a small scene of picture, view, slots and splash and hands it
 * over in a stage; a test may alter that stage, then starts the sequence and runs the world to
 * chosen moments. Notices are timed by recorders subscribed to the observer, while the pan tween
 * comes back through a stage callback and is polled for presses every frame. Tests without the
 * fixture check the scale and pan arithmetic and the queueing of animations.
 */
#include "game/gameplay/WinSequence.h"

#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/media/SkeletonAnimation.h"
#include "engine/media/SkeletonDataAsset.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/YarbBase/Observer.h"
#include "game/framework/YarbBase/ObserverName.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/MultiTouchScrollRect.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using YarbBase::DesignPattern::Observer;
using YarbBase::DesignPattern::ObserverName;

// Game time of each notice of one topic.
class TopicTimes {
public:
    // The callback captures this, so a recorder has to stay where it was built: a copy's callback
    // would still write to the first object. The topic is kept as a string of its own because the
    // destructor needs it again.
    explicit TopicTimes(std::string_view topic)
        : topic_(topic), callback_(Observer::CallBackObserver::From([this](const std::any&) {
              times.push_back(engine::Time::time());
          })) {
        Observer::Instance().AddObserver(topic_, callback_);
    }
    // Removal uses the same topic and callback that were added. It runs before the members are
    // destroyed, so a late notice can't reach a dead vector.
    ~TopicTimes() { Observer::Instance().RemoveObserver(topic_, callback_); }
    std::vector<float> times;

private:
    std::string topic_;
    Observer::CallBackObserver callback_;
};

class WinSequenceTest : public ::testing::Test {
protected:
    // The picture starts at y 300, well away from this height, so a sequence that never moved it
    // would fail the rest checks.
    static constexpr float kRestY = -150;

    WinSequenceTest() {
        // The tests pass the same 1080 by 1920 to BlowUpScale and PanRangeFor when they work out
        // what to expect, so a change here has to be made there too.
        input.SetScreenSize(1080, 1920);
        pan = GameObject::CreateUI("ScrollView")->AddComponent<MultiTouchScrollRect>();
        // Dragging starts off, so a later true can only come from the sequence having finished its
        // pan.
        pan->allowDrag = false;
        GameObject* splash = GameObject::CreateUI("Splash");
        GameObject* restPoint = GameObject::Create("StartMovePoint");
        restPoint->transform()->SetLocalPosition({0, kRestY, 0});
        controller = GameObject::Create("GameController")->AddComponent<GameController>();
        controller->splashImage = splash->AddComponent<engine::Image>();
        controller->multiTouchScrollRect = pan;
        controller->startMovePoint = restPoint->transform();

        GameObject* root = GameObject::CreateUI("Level");
        level = root->AddComponent<LevelManager>();
        GameObject* view = GameObject::CreateUI("View", root->transform());
        // The offset is deliberately not zero: the animated test expects the view's x to be back
        // at 0 once the pan runs, which would prove nothing from a view already there.
        view->transform()->SetLocalPosition({30, 40, 0});
        GameObject* picture = GameObject::CreateUI("Picture", view->transform());
        picture->transform()->SetLocalPosition({200, 300, 0});
        picture->transform()->SetLocalScale({2.5f, 2.5f, 0});
        // Wide enough that the screen's pan range stays on the picture.
        static_cast<engine::RectTransform*>(picture->transform())->SetSizeDelta({4000, 3000});
        slots = GameObject::CreateUI("Slots", root->transform());
        content = static_cast<engine::RectTransform*>(picture->transform());
        // A corner pivot to begin with, so that the later check for a centred pivot of 0.5, 0.5
        // shows a real change.
        content->SetPivot({0, 1});

        stage.level = level;
        stage.content = content;
        stage.viewTranform = static_cast<engine::RectTransform*>(view->transform());
        stage.itemSlots = slots;
        stage.firstScale = {0.8f, 0.8f, 0.8f};
        // Keeps the tween that the sequence hands out, so the hook below can stop it and the tests
        // can ask whether it is running.
        stage.onPan = [this](engine::Tween tween) { levelView = tween; };
        // Polls on every Update, also before there is a pan, when levelView is still an empty
        // tween. The lambda reads the member afresh each time and so picks up the pan as soon as
        // onPan stores it.
        world.runtime().AddHook(engine::FramePhase::Update, [this] { WinSequence::StopPanOnPress(levelView); });
        world.Step();
    }

    // Skeletal art whose starting animation lasts `length` seconds.
    engine::SkeletonAnimation* AddSkeleton(float length) {
        auto data = std::make_unique<engine::SkeletonDataAsset>();
        // Only the length of "idle" varies, as the sequence's delays are expected to follow the
        // starting animation. "reveal" and "dance" are what gets played afterwards.
        data->animations = {{"idle", length}, {"reveal", 1.0f}, {"dance", 0.8f}};
        auto* asset = static_cast<engine::SkeletonDataAsset*>(engine::Assets::Add("art/win", std::move(data)));
        GameObject* art = GameObject::CreateUI("Art", level->transform());
        // Hidden at first, so the test can tell when the sequence brings the art on.
        art->SetActive(false);
        auto* skeleton = art->AddComponent<engine::SkeletonAnimation>();
        skeleton->skeletonDataAsset = asset;
        skeleton->startingAnimation = "idle";
        stage.skeletonAnimation = skeleton;
        stage.animation = {"reveal", "dance"};
        stage.loop = true;
        return skeleton;
    }

    // Runs the sequence; times below are game seconds from this call.
    void Win() {
        // Taken before Run, because Run raises the WIN notice at once and every expected time
        // counts from here.
        start = engine::Time::time();
        WinSequence::Run(won, stage);
    }
    void RunUntilSecond(float t) {
        // The target counts from Win, not from the previous call. The 1e-4 slack keeps rounding in
        // the summed 0.05 s frames from costing one frame more.
        world.RunUntil([&] { return engine::Time::time() - start >= t - 1e-4f; }, t + 1);
    }
    float Since(float time) const { return time - start; }

    // Declared first, so it is built before the input that refers to it and destroyed after the
    // members below.
    engine::testing::TestWorld world{0.05};
    engine::testing::TestInput input{world};
    engine::Ref<MultiTouchScrollRect> pan;
    engine::Ref<GameController> controller;
    engine::Ref<LevelManager> level;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<GameObject> slots;
    WinSequence::Stage stage;
    engine::Tween levelView;
    bool won = false;
    float start = 0;
};

struct ScreenCase {
    int width;
    int height;
    float scale;
    float from;
};

TEST(WinSequenceScale, BlowUpAndPanRangeFollowTheScreen) {
    const ScreenCase cases[] = {
        {1080, 1920, 1.5111f, 816.0f},
        {1080, 2340, 1.8417f, 994.5f},
        {2340, 1080, 5.525f, 6464.25f},
        // An odd width halves by truncation: 540 either way.
        {1081, 1920, 1.5097f, 815.25f},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const float s = WinSequence::BlowUpScale(c.width, c.height);
        EXPECT_NEAR(s, c.scale, 1e-3f);
        const WinSequence::PanRange range = WinSequence::PanRangeFor(s, c.width);
        // The start is the scale times half the width: 1.5111 * 540 = 816, and in landscape 5.525
        // * 1170 = 6464.25.
        EXPECT_NEAR(range.from, c.from, 0.5f);
        EXPECT_FLOAT_EQ(range.to, -range.from);
    }
    // Doubling 1081 / 2 cut to 540 gives 1080; a half kept as 540.5 would give 1081.
    EXPECT_FLOAT_EQ(WinSequence::PanRangeFor(2, 1081).from, 1080);
    EXPECT_FLOAT_EQ(WinSequence::PanRangeFor(2, 1081).to, -1080);
}

TEST_F(WinSequenceTest, StillArtZoomsOutBlowsUpUnderTheFlashAndPans) {
    TopicTimes wins(ObserverName::WIN);
    TopicTimes popups(ObserverName::SHOW_WIN_POPUP);
    Win();
    ASSERT_EQ(wins.times.size(), 1u);
    EXPECT_TRUE(world.log().Contains("Win"));

    RunUntilSecond(0.6f);
    EXPECT_FALSE(slots->activeSelf());
    RunUntilSecond(3.05f);
    // At 3.05 s the zoom out is over and the flash has barely begun, so the picture is still at
    // firstScale and the blow-up must not show yet.
    EXPECT_NEAR(content->localScale().x, 0.8f, 1e-4f);
    EXPECT_NEAR(content->localPosition().y, kRestY, 1e-3f);
    EXPECT_NEAR(controller->splashImage->color.a, 0, 0.2f);

    RunUntilSecond(3.6f);  // past the full flash: blown up and panning
    const float s = WinSequence::BlowUpScale(1080, 1920);
    // The blow-up multiplies the scale already reached: 0.8 * 1.5111 is about 1.209.
    EXPECT_NEAR(content->localScale().x, 0.8f * s, 1e-4f);
    EXPECT_EQ(content->pivot(), (engine::Vector2{0.5f, 0.5f}));
    ASSERT_TRUE(levelView.IsActive());
    EXPECT_TRUE(popups.times.empty());

    RunUntilSecond(4.6f);
    ASSERT_EQ(popups.times.size(), 1u);
    // The panel opens one second into the pan. The tolerance allows two frames of 0.05 s and a
    // little rounding.
    EXPECT_NEAR(Since(popups.times[0]), 4.5f, 0.11f);

    RunUntilSecond(13.4f);  // the pan lasts moveDuration (10 s) from about 3.5 s
    EXPECT_FALSE(pan->allowDrag);
    RunUntilSecond(13.8f);
    EXPECT_NEAR(content->localPosition().x, WinSequence::PanRangeFor(s, 1080).to, 1e-2f);
    EXPECT_NEAR(content->localPosition().y, kRestY, 1e-3f);
    // Dragging comes back only when the pan has run its full length, at about 13.5 s; it was still
    // off at 13.4.
    EXPECT_TRUE(pan->allowDrag);
    EXPECT_EQ(wins.times.size(), 1u);
    EXPECT_EQ(popups.times.size(), 1u);
}

// A picture blown up to less than the screen's pan range needs: the pan runs from one edge of
// the picture to the other and stops there, never past it into what lies behind.
TEST_F(WinSequenceTest, ThePanStopsAtThePicturesEdge) {
    // At this width the blown-up picture measures 1500 * 0.8 * 1.5111 = 1813 units, leaving (1813
    // - 1080) / 2, about 367, on either side, well short of the screen's 816.
    content->SetSizeDelta({1500, 3000});
    Win();
    RunUntilSecond(3.6f);
    const float s = WinSequence::BlowUpScale(1080, 1920);
    const float edge = (1500 * 0.8f * s - 1080) / 2;
    ASSERT_LT(edge, WinSequence::PanRangeFor(s, 1080).from) << "the case needs a narrow picture";
    for (float t = 3.6f; t < 13.8f; t += 0.5f) {
        RunUntilSecond(t);
        EXPECT_LE(std::abs(content->localPosition().x), edge + 0.01f) << t << " s";
    }
    RunUntilSecond(13.8f);
    EXPECT_NEAR(content->localPosition().x, -edge, 1e-2f);
}

TEST(WinSequenceScale, ThePanRangeIsCutToThePicture) {
    struct Case {
        float picture, view, from, to;
    };
    const WinSequence::PanRange screen{816, -816};
    // Half of what the picture has beyond the view is the limit. 4000 leaves 1460, so 816 stands;
    // 2000 leaves (2000 - 1080) / 2 = 460; 900 is narrower than the view, so the range shrinks to
    // 0 and the picture stays centred.
    for (Case c : {Case{4000, 1080, 816, -816}, Case{2000, 1080, 460, -460}, Case{900, 1080, 0, 0}}) {
        SCOPED_TRACE(c.picture);
        const WinSequence::PanRange r = WinSequence::ClampToPicture(screen, c.picture, c.view);
        EXPECT_FLOAT_EQ(r.from, c.from);
        EXPECT_FLOAT_EQ(r.to, c.to);
    }
}

TEST_F(WinSequenceTest, AnimatedArtPlaysUnderTheFlashBeforeThePan) {
    constexpr float kLength = 2.0f;
    engine::SkeletonAnimation* skeleton = AddSkeleton(kLength);
    TopicTimes popups(ObserverName::SHOW_WIN_POPUP);
    Win();

    RunUntilSecond(2.05f);
    // With skeletal art the picture zooms to 1 and not to firstScale, so the blow-up below ends at
    // s itself and not at 0.8 * s.
    EXPECT_NEAR(content->localScale().x, 1, 1e-4f);
    EXPECT_FALSE(skeleton->gameObject()->activeSelf());
    RunUntilSecond(3.1f);
    EXPECT_TRUE(skeleton->gameObject()->activeSelf());
    EXPECT_FALSE(slots->activeSelf());
    EXPECT_EQ(skeleton->GetCurrent(0)->animationName, "reveal");
    EXPECT_FALSE(levelView.IsActive());

    // Blown up from 2 + D, then at 2.5 + D the pan starts from the right end.
    const float s = WinSequence::BlowUpScale(1080, 1920);
    const WinSequence::PanRange range = WinSequence::PanRangeFor(s, 1080);
    RunUntilSecond(2.5f + kLength + 0.05f);
    EXPECT_NEAR(content->localScale().x, s, 1e-4f);
    ASSERT_TRUE(levelView.IsActive());
    EXPECT_LT(content->localPosition().x, range.from);
    // The pan covers 1632 units in 10 s, about 163 a second on average, so one or two frames after
    // its start it should be less than 20 units from the right end.
    EXPECT_GT(content->localPosition().x, range.from - 20);
    EXPECT_NEAR(stage.viewTranform->localPosition().x, 0, 1e-4f);
    EXPECT_TRUE(popups.times.empty());

    RunUntilSecond(3.5f + kLength + 0.1f);
    ASSERT_EQ(popups.times.size(), 1u);
    EXPECT_NEAR(Since(popups.times[0]), 3.5f + kLength, 0.11f);
}

TEST_F(WinSequenceTest, APressDuringThePanStopsItWhereItIsAndThePanelStillOpens) {
    TopicTimes popups(ObserverName::SHOW_WIN_POPUP);
    Win();
    // A press before the pan has started changes nothing.
    RunUntilSecond(1.0f);
    input.MouseDown();
    // The press has to last through a frame, since it is seen only when the Update hook runs.
    input.StepWorld();
    input.MouseUp();
    RunUntilSecond(3.7f);
    ASSERT_TRUE(levelView.IsActive());

    input.MouseDown();
    input.StepWorld();
    EXPECT_FALSE(levelView.IsActive());
    const float stoppedAt = content->localPosition().x;
    input.MouseUp();
    RunUntilSecond(15.0f);
    EXPECT_FLOAT_EQ(content->localPosition().x, stoppedAt);
    // Well past the 13.5 s at which an undisturbed pan would have ended, dragging is still off: a
    // stopped pan doesn't hand it back. The panel keeps its own time and opens all the same.
    EXPECT_FALSE(pan->allowDrag);
    EXPECT_EQ(popups.times.size(), 1u);

    // Later presses hit the dead pan and change nothing.
    input.MouseDown();
    input.StepWorld();
    EXPECT_FLOAT_EQ(content->localPosition().x, stoppedAt);
}

TEST_F(WinSequenceTest, RunsOncePerLevelAndStopsWithTheLevel) {
    TopicTimes wins(ObserverName::WIN);
    TopicTimes popups(ObserverName::SHOW_WIN_POPUP);
    Win();
    // The same won flag goes in again, and the second call must raise no further notice.
    WinSequence::Run(won, stage);
    EXPECT_EQ(wins.times.size(), 1u);

    engine::Object::Destroy(level->gameObject());
    // The panel would have opened at about 4.5 s, so running to 6 shows that it was dropped along
    // with the level.
    RunUntilSecond(6.0f);
    EXPECT_TRUE(popups.times.empty());
}

TEST_F(WinSequenceTest, AMissingPictureStillOpensThePanel) {
    TopicTimes popups(ObserverName::SHOW_WIN_POPUP);
    stage.content = nullptr;
    Win();
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "no picture"));
    // No frame has run since Win, so the panel must open within the call itself, without the usual
    // delay.
    EXPECT_EQ(popups.times.size(), 1u);
}

TEST(WinSequencePlay, NamesPlayInOrderWithTheLastLooping) {
    engine::testing::TestWorld world;
    auto data = std::make_unique<engine::SkeletonDataAsset>();
    data->animations = {{"a", 1}, {"b", 1}, {"c", 1}};
    auto* asset = static_cast<engine::SkeletonDataAsset*>(engine::Assets::Add("art/play", std::move(data)));
    auto* skeleton = GameObject::Create("Art")->AddComponent<engine::SkeletonAnimation>();
    skeleton->skeletonDataAsset = asset;

    WinSequence::Play(skeleton, {"a"}, true);
    // A single name is also the last one, so it loops straight away.
    EXPECT_TRUE(skeleton->GetCurrent(0)->loop);

    WinSequence::Play(skeleton, {"a", "b", "c"}, true);
    EXPECT_EQ(skeleton->GetCurrent(0)->animationName, "a");
    // The new list replaces the looping "a" instead of waiting behind it, and the loop flag now
    // goes to "c" alone.
    EXPECT_FALSE(skeleton->GetCurrent(0)->loop);
    world.RunFor(1.05);
    EXPECT_EQ(skeleton->GetCurrent(0)->animationName, "b");
    EXPECT_FALSE(skeleton->GetCurrent(0)->loop);
    world.RunFor(1.0);
    EXPECT_EQ(skeleton->GetCurrent(0)->animationName, "c");
    EXPECT_TRUE(skeleton->GetCurrent(0)->loop);

    // A null skeleton and an empty list are both ignored, and the animation already playing goes
    // on.
    WinSequence::Play(nullptr, {"a"}, false);
    WinSequence::Play(skeleton, {}, false);
    EXPECT_EQ(skeleton->GetCurrent(0)->animationName, "c");
}

}  // namespace
