#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a piece of UI. A root canvas in screen space covers the screen: as an overlay in
// screen pixels, or in camera mode on a plane `planeDistance` in front of its world camera
// (without a camera it falls back to the overlay placement). Canvases draw by sorting layer,
// then sorting order; a nested canvas sorts with its root unless it overrides the sorting.
class Canvas : public Component {
    LUMORA_OBJECT(Canvas, Component)
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool overrideSorting = false;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    float scaleFactor = 1;

    [[nodiscard]] int sortingLayerID() const;
    void SetSortingLayerID(int id);
    // Drawing rank of the canvas's sorting layer in the project's list.
    [[nodiscard]] int sortingLayerValue() const;

    // No canvas above it, or one whose sorting it overrides: it sorts on its own.
    [[nodiscard]] bool isRootCanvas() const;
    [[nodiscard]] bool sortsOnItsOwn() const;
    [[nodiscard]] Canvas* rootCanvas() const;
    // The canvas whose layer and order this one draws with.
    [[nodiscard]] const Canvas& sortingCanvas() const;
    // The camera that turns screen points into this canvas's space: the world camera in camera
    // and world modes, none for an overlay.
    [[nodiscard]] Camera* eventCamera() const;
    [[nodiscard]] RectTransform* rectTransform() const;

    // Sizes and places a root screen-space canvas for the current screen and camera.
    void FitToScreen();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
