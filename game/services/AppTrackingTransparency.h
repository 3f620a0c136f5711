#pragma once
#include "game/framework/IService.h"
#include "game/framework/Singleton.h"

namespace Quenby::ATT {

// The tracking-permission step of the service start-up. On this platform there is nothing to
// ask: it waits one frame and ends.
class AppTrackingTransparency : public Quenby::Singleton<AppTrackingTransparency>, public Quenby::IService {
    LUMORA_OBJECT(AppTrackingTransparency, Quenby::Singleton<AppTrackingTransparency>)
public:
    void Initialize() override;
    // How many times the one-frame wait has finished (tests read it).
    static inline engine::WorldStatic<int> completedWaits{0};
};

}  // namespace Quenby::ATT
