/*
 * Paints over the finished frame when the world's ScreenCover holds entries, and leaves the
 * renderer untouched when it holds none. Draw fills the output, adds a centred panel and passes
 * each line of text to Label, which centres a texture from the shared TextCache on a point.
 * Positions and sizes are worked out anew from the output size on each call, so Draw has to run
 * after whatever it is meant to hide.
 */
#include "app/window/CoverRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/window/TextCache.h"
#include "engine/core/Runtime.h"
#include "engine/input/ScreenCover.h"

namespace lumora::window {

void CoverRenderer::Draw(engine::Runtime& world) {
    const auto& covers = engine::ScreenCover::Of(world).entries();
    if (covers.empty()) return;
    // The last cover that went up is the one on top; it hides everything under it.
    const engine::ScreenCover::Entry& top = covers.back();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // A clip rectangle left by earlier drawing would also cut the fills below, so it is lifted
    // first.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    SDL_RenderFillRect(renderer_, nullptr);

    const int panelW = w * 4 / 5, panelH = h / 4;
    const SDL_Rect panel{(w - panelW) / 2, (h - panelH) / 2, panelW, panelH};
    SDL_SetRenderDrawColor(renderer_, kPanel.r, kPanel.g, kPanel.b, kPanel.a);
    SDL_RenderFillRect(renderer_, &panel);

    // At 1000 x 800 the unit is 20: the panel spans y 300 to 500, and the lines centre on 360, 410
    // and 440.
    const int unit = std::max(4, h / 40);
    Label("AD", unit, w / 10, h / 20, SDL_Color{255, 200, 60, 255});
    Label(top.title.c_str(), unit * 2, w / 2, h / 2 - unit * 2, SDL_Color{255, 255, 255, 255});
    Label("Simulated ad network", unit, w / 2, h / 2 + unit / 2, SDL_Color{180, 190, 220, 255});
    if (top.until > 0) {
        // Rounded up, so 2.7 s left reads 3; a time already past reads 0.
        const double left = std::max(0.0, std::ceil(top.until - world.realtime()));
        const std::string closes = "Closes in " + std::to_string(static_cast<int>(left)) + " s";
        Label(closes.c_str(), unit, w / 2, h / 2 + unit * 2, SDL_Color{180, 190, 220, 255});
    }
}

void CoverRenderer::Label(const char* text, int pixelSize, int centreX, int centreY, SDL_Color color) {
    if (!text_.hasFont()) return;
    const TextCache::Entry* e = text_.Get(text, pixelSize, 0, TextCache::Align::Center);
    if (!e || !e->texture) return;
    // The tint stays on the cached texture, so it is set before every copy.
    SDL_SetTextureColorMod(e->texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(e->texture, color.a);
    const SDL_Rect to{centreX - e->width / 2, centreY - e->height / 2, e->width, e->height};
    SDL_RenderCopy(renderer_, e->texture, nullptr, &to);
}

}  // namespace lumora::window
