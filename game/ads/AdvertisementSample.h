#pragma once
#include "engine/core/MonoBehaviour.h"

// A scene component for trying the ad facade by hand: released keys and buttons ask for ads.
// A: an interstitial, whose close loads the "Menu" scene; B: a smart banner at the bottom;
// C: a rewarded video, whose result is logged. One key is handled a frame, in that order.
class AdvertisementSample : public engine::MonoBehaviour {
    LUMORA_OBJECT(AdvertisementSample, engine::MonoBehaviour)
public:
    void Update() override;
    void ShowBanner();
    void ShowSmartBanner();
    void ShowAdaptiveBanner();
    void ShowInter();
    void ShowRewardVideo();

private:
    static void OnInterstitialClosed();
    static void OnRewardedVideoComplete(bool success);
};
