#pragma once
#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Sprite;
class VectorImage;
}  // namespace engine

// One icon slot of the bar of items to find: a frame while the item is missing, a tick once it
// has been found.
class ItemFindSlot : public engine::MonoBehaviour {
    LUMORA_OBJECT(ItemFindSlot, engine::MonoBehaviour)
public:
    engine::Ref<engine::VectorImage> icon;
    engine::Ref<engine::Image> border;
    engine::Ref<engine::Image> bordertTick;
    engine::Ref<engine::Sprite> iconNotFound;
    engine::Ref<engine::Sprite> iconWasFound;

    [[nodiscard]] engine::Vector2 GetSize() const;
    void SetNotFound();
    void SetFound();

    void Start() override;
};
