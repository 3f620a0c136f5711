#pragma once
#include "engine/core/MonoBehaviour.h"

namespace TesselBase::Base::Controller {

// An older bounded value: `Value` clamps to 0..Max, and every frame hands `currentValue` to the
// derived class. Keeping `currentValue` in step with `Value` is the derived class's business.
class ProcessingController : public engine::MonoBehaviour {
    LUMORA_OBJECT(ProcessingController, engine::MonoBehaviour)
public:
    int Max = 0;
    float currentValue = 0;

    [[nodiscard]] float Value() const noexcept { return value; }
    void SetValue(float v) noexcept;

    virtual void UpdateValue(float value) = 0;
    void Update() override { UpdateValue(currentValue); }

protected:
    float value = 0;
};

}  // namespace TesselBase::Base::Controller
