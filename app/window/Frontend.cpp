/*
 * Ties the window's drawing together: each frame is the scene, then a notice if preferences failed
 * to save, then any full-screen cover, all through one renderer. A hook on the world's Render
 * phase triggers this while drawEachFrame_ is set, and Draw does the same work when called
 * directly. OffscreenTarget supplies a renderer backed by a memory surface, whose pixels can be
 * read back or written as a PNG.
 */
#include "app/window/Frontend.h"

#include <SDL_image.h>

#include <algorithm>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"

namespace lumora::window {

std::filesystem::path Frontend::ArtRootOf(const std::filesystem::path& contentFolder) { return contentFolder / "art"; }

Frontend::Frontend(engine::Runtime& world, SDL_Renderer* renderer, std::filesystem::path artRoot)
    : world_(world), renderer_(renderer), art_(renderer, std::move(artRoot)), text_(renderer, FontChain::SystemFaces()),
      scene_(renderer, art_, text_), cover_(renderer, text_) {
    // Fills ignore their alpha without this mode; the save notice's box relies on it to let the
    // scene show through faintly.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (!text_.hasFont()) engine::Log::Warning("No font found (fonts-dejavu-core, fonts-noto-core): texts are not drawn");
    // The lambda holds this object's address, so the hook must be removed before the object goes
    // away. The flag is read at each call, so changing it takes effect at the next frame.
    hook_ = world_.AddHook(engine::FramePhase::Render, [this] {
        if (drawEachFrame_) Draw();
    });
}

Frontend::~Frontend() { world_.RemoveHook(hook_); }

void Frontend::Draw() {
    scene_.Draw();
    // Drawn before the cover, so the notice is hidden while a cover is up.
    DrawSaveNotice();
    // A full-screen ad hides the game, as its own screen does on a phone.
    cover_.Draw(world_);
}

void Frontend::DrawSaveNotice() {
    const std::string error = engine::PlayerPrefs::SaveError();
    if (error.empty() || !text_.hasFont()) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The system's own words for the cause ("No space left on device") follow the last colon.
    const size_t colon = error.rfind(": ");
    // The 2 skips the colon and its space; an error without that pair is shown whole.
    const std::string cause = colon == std::string::npos ? error : error.substr(colon + 2);
    // A height of 1080 gives 28 pixels; 300 would give 7 and is raised to 12, 2160 would give 56
    // and is held at 48.
    const int px = std::clamp(h / 38, 12, 48);
    const int pad = px / 2;
    const TextCache::Entry* title = text_.Get("Progress cannot be saved", px, 0, TextCache::Align::Center);
    const TextCache::Entry* detail = text_.Get(cause, px * 3 / 4, w * 8 / 10, TextCache::Align::Center);
    if (!title) return;
    const int detailW = detail ? detail->width : 0, detailH = detail ? detail->height : 0;
    // With 28-pixel text, pad is 14: a title 300 wide and a detail 500 wide give a box of 556,
    // never wider than the output.
    SDL_Rect box{0, 0, std::min(w, std::max(title->width, detailW) + pad * 4), title->height + detailH + pad * 2};
    box.x = (w - box.w) / 2;
    box.y = h / 40;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 150, 24, 24, 235);
    SDL_RenderFillRect(renderer_, &box);
    SDL_Rect at{(w - title->width) / 2, box.y + pad, title->width, title->height};
    SDL_RenderCopy(renderer_, title->texture, nullptr, &at);
    if (detail) {
        // The right side is evaluated before the assignment, so at still holds the title's
        // rectangle and the detail lands just below it.
        at = {(w - detail->width) / 2, at.y + at.h, detail->width, detail->height};
        SDL_RenderCopy(renderer_, detail->texture, nullptr, &at);
    }
}

OffscreenTarget::OffscreenTarget(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
}

OffscreenTarget::~OffscreenTarget() {
    // The renderer draws into the surface's memory, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

Uint32 OffscreenTarget::PixelAt(int x, int y) const {
    // Outside the surface the answer is 0, which a black pixel gives too.
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    // Pitch counts bytes and may include padding, so the row is found in bytes before indexing
    // whole pixels.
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
