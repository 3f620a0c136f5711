#pragma once
#include "engine/core/MonoBehaviour.h"

// A scene component for trying the ad facade by hand: released keys and buttons ask for ads.
// A: an interstitial, whose close loads the "Menu" scene. One key is handled a frame.
class AdvertisementSample : public engine::MonoBehaviour {
    LUMORA_OBJECT(AdvertisementSample, engine::MonoBehaviour)
public:
    void Update() override;
    void ShowInter();

private:
    static void OnInterstitialClosed();
};
