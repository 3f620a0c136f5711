#pragma once
#include "engine/core/MonoBehaviour.h"

// A scene component for trying the ad facade by hand: released keys and buttons ask for ads.
// A: an interstitial, whose close loads the "Menu" scene; C: a rewarded video, whose result is
// logged. One key is handled a frame, A before C.
class AdvertisementSample : public engine::MonoBehaviour {
    LUMORA_OBJECT(AdvertisementSample, engine::MonoBehaviour)
public:
    void Update() override;
    void ShowInter();
    void ShowRewardVideo();

private:
    static void OnInterstitialClosed();
    static void OnRewardedVideoComplete(bool success);
};
