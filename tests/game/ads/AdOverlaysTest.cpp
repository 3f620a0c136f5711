// The loading cover and the no-ad notice.
#include "game/ads/AdsNotAvailable.h"
#include "game/ads/LoadingAdsCanvas.h"

#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "tests/support/AdsFixture.h"

using engine::testing::TestWorld;
using lumora_test::AdsFixture;

namespace {

// Drives the loading cover and the no-ad notice through show, hide, pause and loss of their
// objects. Time moves only through the test world, so each wait is an exact amount of game time.
// The fixture supplies components that have templates; the last test builds bare ones to see what
// happens without them.
class AdsOverlays : public ::testing::Test {
protected:
    TestWorld world{0.05};
    AdsFixture ads{world};
};

TEST_F(AdsOverlays, TheNoticeShownAgainStaysAFullDurationAfterTheSecondShow) {
    ads.notice->Show();
    world.RunFor(0.6);
    ads.notice->Show();
    world.RunFor(0.9);
    EXPECT_TRUE(ads.noticeShown()) << "1.5 s after the first show, 0.9 s after the second";
    // This brings the time since the second show to 1.05 s, just past the notice's one second.
    world.RunFor(0.15);
    EXPECT_FALSE(ads.noticeShown());
}

TEST_F(AdsOverlays, TheNoticeWaitsWhileTheGameIsPaused) {
    ads.notice->Show();
    engine::Time::SetTimeScale(0);
    // Five seconds of frames at time scale 0 use up none of the notice's duration; it still needs
    // its full second after the scale returns to 1.
    world.RunFor(5);
    EXPECT_TRUE(ads.noticeShown());
    engine::Time::SetTimeScale(1);
    world.RunFor(1.05);
    EXPECT_FALSE(ads.noticeShown());
}

TEST_F(AdsOverlays, HidingBeforeAnyShowMakesNothing) {
    ads.cover->HideLoading();
    ads.notice->Hide();
    // The object is made by the first show, so a hide before it must cope with an empty reference
    // and must not create anything.
    EXPECT_FALSE(ads.cover->obj);
    EXPECT_FALSE(ads.notice->obj);
    ads.cover->ShowLoading();
    ASSERT_TRUE(ads.cover->obj);
    EXPECT_TRUE(ads.cover->obj->activeInHierarchy());
    ads.cover->HideLoading();
    EXPECT_FALSE(ads.cover->obj->activeInHierarchy());
}

TEST_F(AdsOverlays, ACoverWhoseObjectWentIsMadeAgainOnTheNextShow) {
    ads.cover->ShowLoading();
    engine::GameObject* first = ads.cover->obj.Get();
    // The cover is not told about this; its reference has to read as empty for the next show to
    // build a new object.
    engine::Object::DestroyImmediate(first);
    ads.cover->ShowLoading();
    ASSERT_TRUE(ads.cover->obj);
    EXPECT_TRUE(ads.cover->obj->activeInHierarchy());
}

TEST(AdsOverlaysWithoutTemplates, ShowAndHideOnlyWarn) {
    TestWorld world{0.05};
    auto* host = engine::GameObject::Create("Bare");
    auto* cover = host->AddComponent<Quenby::LoadingAdsCanvas>();
    auto* notice = host->AddComponent<Quenby::AdsNotAvailable>();
    cover->ShowLoading();
    notice->Show();
    world.RunFor(2);
    // One warning from each of the two components.
    EXPECT_EQ(world.log().Count(engine::LogLevel::Warning, "has no template to show"), 2);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0);
}

}  // namespace
