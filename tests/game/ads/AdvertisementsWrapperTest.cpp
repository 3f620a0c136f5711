// The facade holds its ad-network wrapper weakly: a wrapper destroyed meanwhile is absent, and
// the facade falls back to closing requests at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Reflection.h"
#include "engine/testing/TestWorld.h"
#include "game/ads/Advertisements.h"

namespace {

using Quenby::Ads::Advertisements;

class CountingAds : public engine::MonoBehaviour, public Quenby::Ads::ICustomAds {
    LUMORA_OBJECT(CountingAds, engine::MonoBehaviour)
public:
    static inline int shows = 0;
    bool IsInterstitialAvailable() override { return true; }
    bool ShowInterstitial(std::function<void()>, const std::string&, bool, bool) override {
        ++shows;  // holds the callback: an ad is "showing"
        return true;
    }
};
LUMORA_DEFINE_TYPE(CountingAds, "Tests.CountingAds") {}

TEST(AdvertisementsWrapper, ADestroyedWrapperIsAbsentAndRequestsCloseAtOnce) {
    engine::testing::TestWorld world;
    auto* ads = engine::GameObject::Create("Ads")->AddComponent<Advertisements>();
    auto* wrapper = engine::GameObject::Create("Network")->AddComponent<CountingAds>();
    ads->enableAds = true;
    ads->selectedAdvertiser = wrapper;
    // The counter is static and would otherwise carry over when the test is repeated in one
    // process.
    CountingAds::shows = 0;
    int closed = 0;
    ads->ShowInterstitial(1, [&closed] { ++closed; }, "WIN", false, false);
    EXPECT_EQ(CountingAds::shows, 1);
    EXPECT_EQ(closed, 0) << "the wrapper holds the request while its ad shows";

    engine::Object::Destroy(wrapper->gameObject());
    // The step lets the destruction take effect before the next request.
    world.Step();

    ads->ShowInterstitial(2, [&closed] { ++closed; }, "WIN", false, false);
    EXPECT_EQ(CountingAds::shows, 1) << "nothing reaches the destroyed wrapper";
    EXPECT_EQ(closed, 1);
}

}  // namespace
