#include "app/window/Frontend.h"

#include <SDL_image.h>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace lumora::window {

std::filesystem::path Frontend::ArtRootOf(const std::filesystem::path& contentFolder) { return contentFolder / "art"; }

Frontend::Frontend(engine::Runtime& world, SDL_Renderer* renderer, std::filesystem::path artRoot)
    : world_(world), art_(renderer, std::move(artRoot)), text_(renderer, FontChain::SystemFaces()),
      scene_(renderer, art_, text_) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (!text_.hasFont()) engine::Log::Warning("No font found (fonts-dejavu-core, fonts-noto-core): texts are not drawn");
    hook_ = world_.AddHook(engine::FramePhase::Render, [this] {
        if (drawEachFrame_) Draw();
    });
}

Frontend::~Frontend() { world_.RemoveHook(hook_); }

void Frontend::Draw() { scene_.Draw(); }

OffscreenTarget::OffscreenTarget(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
}

OffscreenTarget::~OffscreenTarget() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

Uint32 OffscreenTarget::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint32 px = reinterpret_cast<const Uint32*>(row)[x];
    return px & 0xFFFFFFu;  // ARGB8888: the low three bytes are RGB
}

bool OffscreenTarget::SavePng(const std::filesystem::path& file) const {
    if (!surface_) return false;
    if (IMG_SavePNG(surface_, file.string().c_str()) != 0) {
        engine::Log::Error("Screenshot '" + file.string() + "' could not be written: " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace lumora::window
