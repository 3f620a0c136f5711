#pragma once
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

// Gives its rect the canvas's scale on its first frame, so indicators inside it match the canvas.
class IndicatorParent : public engine::MonoBehaviour {
    LUMORA_OBJECT(IndicatorParent, engine::MonoBehaviour)
public:
    engine::Ref<engine::RectTransform> canvas;

    void Start() override;
};
