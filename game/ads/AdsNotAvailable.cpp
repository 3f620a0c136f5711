/*
 * Shows a notice by instantiating a template once under this object, then switching that copy on
 * and off. Show restarts a main-thread timer that calls Hide.
 */
#include "game/ads/AdsNotAvailable.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/rx/Scheduler.h"

namespace Quenby {

LUMORA_DEFINE_TYPE(AdsNotAvailable, "Quenby.AdsNotAvailable") {
    t.Field("template", &AdsNotAvailable::templateObject);
    t.Field("timeDuration", &AdsNotAvailable::timeDuration);
}

AdsNotAvailable* AdsNotAvailable::Setup() {
    if (!obj) {
        if (!templateObject) {
            engine::Log::Warning("AdsNotAvailable has no template to show", this);
            return nullptr;
        }
        obj = engine::Object::Instantiate(templateObject.Get(), transform());
    }
    // Null when the copy carries no such component; Show therefore tests obj, not this result.
    return obj ? obj->GetComponent<AdsNotAvailable>() : nullptr;
}

void AdsNotAvailable::Show() {
    Setup();
    if (!obj) return;
    obj->SetActive(true);
    // Drops the earlier countdown: with a duration of 1, shows at 0 and 0.6 seconds hide at 1.6,
    // not 1.
    timer.Dispose();
    engine::Ref<AdsNotAvailable> self(this);
    timer = engine::Scheduler::MainThread()
                .Schedule(timeDuration,
                          [self] {
                              if (self) self->Hide();
                          })
                .AddTo(*this);
}

void AdsNotAvailable::Hide() {
    if (obj) obj->SetActive(false);
}

}  // namespace Quenby
