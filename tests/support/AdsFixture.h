#pragma once
// The ad layer on its own object, as the loading scene holds it, over simulated SDKs with a
// test profile: the facade, the app-open manager and both overlays with small templates. Also
// the shipped game on one shipped ad profile.
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ContentFolder.h"
#include "engine/content/SceneDocuments.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupHooks.h"
#include "engine/input/ScreenCover.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/TestWorld.h"
#include "engine/time/Time.h"
#include "game/ads/Advertisements.h"
#include "game/ads/AdsNotAvailable.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/CustomAppLovin.h"
#include "game/ads/CustomAppOpenAdmob.h"
#include "game/ads/LoadingAdsCanvas.h"
#include "game/framework/YarbBase/Observer.h"
#include "game/framework/YarbBase/ObserverName.h"
#include "game/gameplay/DataManager.h"
#include "game/services/FirebaseRemoteConfigManager.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/ads/AdProfile.h"
#include "sdk/ads/MobileAds.h"
#include "tests/support/ConsentAnswered.h"

namespace lumora_test {

class AdsFixture {
public:
    engine::testing::TestWorld& world;
    engine::GameObject* host = nullptr;
    Quenby::Ads::Advertisements* ads = nullptr;
    Quenby::Ads::AppOpenAdManager* appOpen = nullptr;
    Quenby::LoadingAdsCanvas* cover = nullptr;
    Quenby::AdsNotAvailable* notice = nullptr;

    // Inline callbacks, short latencies: init 0.2 s, loads 0.5 s, a full-screen ad up for 2 s.
    static sdk::AdProfile TestProfile() {
        sdk::AdProfile p;
        p.name = "test";
        p.worker = false;
        p.initLatency = 0.2;
        p.showSeconds = 2.0;
        // The list holds pointers, so each write lands in p itself and not in a copy of the
        // format's settings.
        for (auto* f : {&p.interstitial, &p.rewarded, &p.banner, &p.appOpen}) f->loadLatency = 0.5;
        return p;
    }

    // Both SDKs get the same profile before any component is added, so nothing on the host can
    // meet the profile of an earlier test.
    explicit AdsFixture(engine::testing::TestWorld& w, const sdk::AdProfile& profile = TestProfile()) : world(w) {
        engine::PlayerPrefs::DeleteAll();
        sdk::AdMediation::Current().SetProfile(profile);
        sdk::MobileAds::Current().SetProfile(profile);
        host = engine::GameObject::Create("Advertisements");
        appOpen = host->AddComponent<Quenby::Ads::AppOpenAdManager>();
        appOpen->enableAds = true;
        appOpen->typeAdvertiser = Quenby::Ads::SupportedAdvertisers::Admob;
        appOpen->appOpenAdvertiserSettings = {
            {Quenby::Ads::SupportedPlatforms::IOS, "app", "ios-1", "ios-2", "ios-3"},
            {Quenby::Ads::SupportedPlatforms::Android, "app", "aoa-1", "aoa-2", "aoa-3"}};
        ads = host->AddComponent<Quenby::Ads::Advertisements>();
        ads->enableAds = true;
        ads->typeAdvertiser = Quenby::Ads::SupportedAdvertisers::AppLovin;
        // Only an Android entry is given here, while the app-open settings above cover both
        // platforms.
        ads->advertisers = {Quenby::Ads::Advertiser(
            nullptr, Quenby::Ads::SupportedAdvertisers::AppLovin,
            {{Quenby::Ads::SupportedPlatforms::Android, "secret-sdk-key", "unit-banner", "unit-inter", "unit-rewarded"}})};
        cover = host->AddComponent<Quenby::LoadingAdsCanvas>();
        cover->templateObject = Template("CoverTemplate");
        notice = host->AddComponent<Quenby::AdsNotAvailable>();
        notice->templateObject = Template("NoticeTemplate");
        // Comes after DeleteAll, which would otherwise wipe saved progress again.
        DataManager::SetLevelUnlockAmount(1);
    }
    ~AdsFixture() {
        // The time scale is global, so a test that ends while the game is paused must not slow the
        // next one.
        engine::Time::SetTimeScale(1);
    }

    // Runs the service start-up steps and waits until every format has loaded (fill profiles).
    void Start(bool waitForLoads = true) {
        appOpen->Initialize();
        ads->Initialize();
        // The wrapper is checked for null first because the lookup finds nothing until that
        // component is on the host. Pass false for a profile whose loads don't succeed, or the
        // wait runs to its limit of 5.
        if (waitForLoads)
            world.RunUntil([this] { return wrapper() && wrapper()->IsInterstitialAvailable() && wrapper()->IsRewardVideoAvailable(); },
                           5);
    }

    // Looked up on each call and not cached, so the result is null until the component exists.
    [[nodiscard]] Quenby::Ads::CustomAppLovin* wrapper() const { return host->GetComponent<Quenby::Ads::CustomAppLovin>(); }
    [[nodiscard]] Quenby::Ads::CustomAppOpenAdmob* appOpenWrapper() const {
        return host->GetComponent<Quenby::Ads::CustomAppOpenAdmob>();
    }
    [[nodiscard]] static sdk::AdMediation& mediation() { return sdk::AdMediation::Current(); }
    // obj is tested first, so a cover that was not built yet counts as not shown.
    [[nodiscard]] bool coverShown() const { return cover->obj && cover->obj->activeSelf(); }
    [[nodiscard]] bool noticeShown() const { return notice->obj && notice->obj->activeSelf(); }

private:
    // Switched off at once, so the template itself is not seen as a live screen object.
    static engine::GameObject* Template(const std::string& name) {
        engine::GameObject* t = engine::GameObject::Create(name);
        t->SetActive(false);
        return t;
    }
};

// The game's own content folder and one of its ad profiles ("fill", "no-fill" ...), for the
// worlds made while this lives.
class ShippedAdProfile {
public:
    explicit ShippedAdProfile(const std::string& name) {
        engine::ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
        profile_ = sdk::AdProfile::Load(name, error_);
        sdk::AdProfile::Select(profile_);
    }
    ~ShippedAdProfile() {
        sdk::AdProfile::Select(std::nullopt);
        engine::ContentFolder::Set({});
    }
    ShippedAdProfile(const ShippedAdProfile&) = delete;
    ShippedAdProfile& operator=(const ShippedAdProfile&) = delete;
    [[nodiscard]] bool ok() const noexcept { return profile_.has_value(); }
    [[nodiscard]] const std::string& error() const noexcept { return error_; }

private:
    std::optional<sdk::AdProfile> profile_;
    std::string error_;
};

// Boots the shipped game from its loading scene for a returning player (consent answered) and
// waits until the level reports it is in place and the launch's app-open ad has gone; false
// when that does not happen within `limit` seconds.
inline bool LaunchShippedGame(engine::testing::TestWorld& world, double limit = 20) {
    using Bus = YarbBase::DesignPattern::Observer;
    if (!engine::SceneDocuments::Install()) return false;
    AnswerConsent();
    engine::StartupHooks::RunBeforeSceneLoad();
    engine::SceneManager::LoadFirstScene();
    bool loaded = false;
    auto onLoaded = Bus::CallBackObserver::From([&loaded](const std::any&) { loaded = true; });
    Bus::Instance().AddObserver(YarbBase::DesignPattern::ObserverName::LOAD_LEVEL_COMPLETE, onLoaded);
    const bool inPlace = world.RunUntil([&loaded] { return loaded; }, limit);
    Bus::Instance().RemoveObserver(YarbBase::DesignPattern::ObserverName::LOAD_LEVEL_COMPLETE, onLoaded);
    return inPlace && world.RunUntil([] { return !engine::ScreenCover::Current().covered(); }, 5);
}

}  // namespace lumora_test
