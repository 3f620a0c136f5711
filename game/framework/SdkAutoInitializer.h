#pragma once
#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"

namespace Quenby {

// Starts the outside services once the device is online, keeps the screen awake, applies the
// global log switch and drives the no-internet overlay for the whole run.
class SdkAutoInitializer : public engine::MonoBehaviour {
    LUMORA_OBJECT(SdkAutoInitializer, engine::MonoBehaviour)
public:
    bool initAppTrackingTransparency = false;
    bool initAppOpenAd = false;
    bool initAdvertisement = false;
    bool initFirebase = false;
    bool enableDebugLog = false;

    // Shared with the polls that outlive this component, so they never reach into a dead one.
    std::shared_ptr<engine::Subject<bool>> InternetSubject = std::make_shared<engine::Subject<bool>>();
    engine::Observable<bool> internetObservable;

    void Start() override;

    // Online means any reachability but none.
    [[nodiscard]] static bool IsOnline();
    // Seconds within which the first online sample must come for the services to start.
    static constexpr double kStartWindow = 60.0;
    static constexpr double kPollPeriod = 1.0;

private:
    void StartServices();
};

}  // namespace Quenby
