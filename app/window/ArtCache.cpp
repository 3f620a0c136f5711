#include "app/window/ArtCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/content/ContentFolder.h"
#include "engine/platform/Log.h"

namespace lumora::window {

namespace {
SDL_Texture* MakeTexture(SDL_Renderer* r, SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

SDL_Surface* NewSurface(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
}
}  // namespace

ArtCache::ArtCache(SDL_Renderer* renderer, std::filesystem::path artRoot)
    : renderer_(renderer), root_(std::move(artRoot)) {
    if (SDL_Surface* s = NewSurface(4, 4)) {
        SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
        white_ = MakeTexture(renderer_, s);
    }
    // A soft dot: full in the middle, fading to the rim.
    constexpr int n = 32;
    if (SDL_Surface* s = NewSurface(n, n)) {
        SDL_LockSurface(s);
        auto* px = static_cast<Uint32*>(s->pixels);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                a = std::min(1.0f, a * 2.0f);
                px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, 255, 255, 255, static_cast<Uint8>(a * 255));
            }
        SDL_UnlockSurface(s);
        dot_ = MakeTexture(renderer_, s);
    }
}

ArtCache::~ArtCache() {
    Clear();
    if (white_) SDL_DestroyTexture(white_);
    if (dot_) SDL_DestroyTexture(dot_);
}

void ArtCache::Clear() {
    for (auto& [name, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
    bytes_ = 0;
}

std::filesystem::path ArtCache::FindArt(const std::string& spriteName) const {
    if (spriteName.empty() || !engine::ContentFolder::IsSafeRelativePath(spriteName)) return {};
    for (const char* ext : {".svg", ".png"}) {
        std::filesystem::path p = root_ / (spriteName + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

SDL_Surface* ArtCache::Rasterise(const std::filesystem::path& file, int w, int h) const {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = nullptr;
    if (file.extension() == ".svg") {
        s = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
    } else {
        s = IMG_Load_RW(rw, 1);
    }
    return s;
}

const ArtCache::Entry& ArtCache::Get(const std::string& spriteName, int wantW, int wantH) {
    auto it = entries_.find(spriteName);
    if (it != entries_.end()) return it->second;
    Entry e;
    std::filesystem::path file = FindArt(spriteName);
    if (!file.empty()) {
        int w = std::max(1, wantW), h = std::max(1, wantH);
        float fit = std::min(1.0f, static_cast<float>(kMaxSide) / static_cast<float>(std::max(w, h)));
        w = std::max(1, static_cast<int>(std::lround(w * fit)));
        h = std::max(1, static_cast<int>(std::lround(h * fit)));
        SDL_Surface* s = Rasterise(file, w, h);
        if (!s) {
            engine::Log::Warning("Art '" + file.filename().string() + "' of sprite '" + spriteName +
                                 "' could not be read: " + IMG_GetError());
        } else {
            e.width = s->w;
            e.height = s->h;
            e.texture = MakeTexture(renderer_, s);
            if (e.texture) bytes_ += static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.height) * 4;
        }
    }
    return entries_.emplace(spriteName, e).first->second;
}

}  // namespace lumora::window
