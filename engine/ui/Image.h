#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A sprite drawn over the rectangle, whole or partly filled.
class Image : public Graphic {
    LUMORA_OBJECT(Image, Graphic)
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    Ref<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Share of the picture shown by a filled image, kept in [0, 1].
    [[nodiscard]] float fillAmount() const noexcept { return fillAmount_; }
    void SetFillAmount(float value) noexcept { fillAmount_ = Mathf::Clamp01(value); }

    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

private:
    friend void LumoraReflect_Image(TypeBuilder<Image>& t);
    float fillAmount_ = 1;
};

}  // namespace engine
