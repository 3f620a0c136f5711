#pragma once
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

class Camera;
class Canvas;

// The world's enabled cameras and canvases, in the order they were enabled. Before the event
// system runs each frame it fits the canvases to the screen and their cameras.
class UIRegistry final : public RuntimeModule {
public:
    explicit UIRegistry(Runtime& runtime);
    ~UIRegistry() override;

    void Add(Camera* camera);
    void Remove(Camera* camera);
    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    [[nodiscard]] const std::vector<Camera*>& cameras() const noexcept { return cameras_; }
    [[nodiscard]] const std::vector<Canvas*>& canvases() const noexcept { return canvases_; }
    // Bumped whenever a canvas is enabled or disabled.
    [[nodiscard]] unsigned version() const noexcept { return version_; }

    // Places every root canvas for this frame's screen and cameras.
    void FitCanvases();

private:
    Runtime& runtime_;
    int hook_ = -1;
    std::vector<Camera*> cameras_;
    std::vector<Canvas*> canvases_;
    unsigned version_ = 0;
};

}  // namespace engine
