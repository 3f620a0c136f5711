#pragma once
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/window/ArtCache.h"
#include "app/window/CoverRenderer.h"
#include "app/window/SceneRenderer.h"
#include "app/window/TextCache.h"

namespace engine {
class Runtime;
}

namespace lumora::window {

class SoundOutput;

// The drawing side of the front end for one world: art and text caches over an SDL renderer and
// the scene renderer, hooked into the world's Render phase so every frame ends drawn. Works the
// same on a window's renderer and on the software renderer of an offscreen surface.
class Frontend {
public:
    Frontend(engine::Runtime& world, SDL_Renderer* renderer, std::filesystem::path artRoot);
    ~Frontend();
    Frontend(const Frontend&) = delete;
    Frontend& operator=(const Frontend&) = delete;

    // Draws the current state now (the Render hook calls it; tests and screenshots may too).
    void Draw();
    // Skips drawing in the Render phase (a headless stretch before the frame that is wanted).
    void SetDrawEachFrame(bool on) noexcept { drawEachFrame_ = on; }

    [[nodiscard]] ArtCache& art() noexcept { return art_; }
    [[nodiscard]] SceneRenderer& scene() noexcept { return scene_; }

    // The art tree of a content folder.
    [[nodiscard]] static std::filesystem::path ArtRootOf(const std::filesystem::path& contentFolder);

private:
    // Over everything, while the latest save of the preferences failed: the player is told that
    // progress is not being kept.
    void DrawSaveNotice();

    engine::Runtime& world_;
    SDL_Renderer* renderer_;
    ArtCache art_;
    TextCache text_;
    SceneRenderer scene_;
    CoverRenderer cover_;
    int hook_ = -1;
    bool drawEachFrame_ = true;
};

// An offscreen target: a surface with the software renderer over it, needing no display.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    [[nodiscard]] bool ok() const noexcept { return renderer_ != nullptr; }
    [[nodiscard]] SDL_Renderer* renderer() const noexcept { return renderer_; }
    [[nodiscard]] SDL_Surface* surface() const noexcept { return surface_; }
    // The colour at a pixel (x right, y down), as 0xRRGGBB.
    [[nodiscard]] Uint32 PixelAt(int x, int y) const;
    // Writes the surface as PNG; false with the reason logged when it cannot.
    bool SavePng(const std::filesystem::path& file) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace lumora::window
