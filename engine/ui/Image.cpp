/*
 * Registers the image's fields and fits its rectangle to the sprite's size.
 */
#include "engine/ui/Image.h"

#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"

namespace engine {

LUMORA_ENUM_NAMES(Image::Type, {Image::Type::Simple, "Simple"}, {Image::Type::Sliced, "Sliced"},
                  {Image::Type::Tiled, "Tiled"}, {Image::Type::Filled, "Filled"})
LUMORA_ENUM_NAMES(Image::FillMethod, {Image::FillMethod::Horizontal, "Horizontal"},
                  {Image::FillMethod::Vertical, "Vertical"}, {Image::FillMethod::Radial90, "Radial90"},
                  {Image::FillMethod::Radial180, "Radial180"}, {Image::FillMethod::Radial360, "Radial360"})

LUMORA_DEFINE_TYPE(Image, "engine.Image") {
    t.Field("sprite", &Image::sprite);
    t.Field("type", &Image::type);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillAmount", &Image::fillAmount_);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("fillClockwise", &Image::fillClockwise);
    t.Field("preserveAspect", &Image::preserveAspect);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    // Without a sprite there is no size to take, so the rectangle is left alone.
    if (!rt || !sprite) return;
    Vector2 size = sprite->size();
    Rect parent = rt->ParentRect();
    // Subtracts the part of the size that the anchors take from the parent. For a sprite 64 wide
    // and anchors spanning half of a parent 400 wide, the delta is 64 - 200 = -136.
    rt->SetSizeDelta({size.x - (rt->anchorMax().x - rt->anchorMin().x) * parent.width,
                      size.y - (rt->anchorMax().y - rt->anchorMin().y) * parent.height});
}

}  // namespace engine
