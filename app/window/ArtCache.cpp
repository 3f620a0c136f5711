#include "app/window/ArtCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/content/ContentFolder.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/Log.h"

namespace lumora::window {

namespace {
SDL_Texture* MakeTexture(SDL_Renderer* r, SDL_Surface* s) {
    if (!s) return nullptr;
    // In the renderer's own pixel format, so the software renderer's blits need no conversion.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) == 0 && info.num_texture_formats > 0 &&
        s->format->format != info.texture_formats[0] && SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[0])) {
        if (SDL_Surface* c = SDL_ConvertSurfaceFormat(s, info.texture_formats[0], 0)) {
            SDL_FreeSurface(s);
            s = c;
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

// Whether no pixel lets what is behind show through (a picture's full background).
// Every pixel has all the bits of `bits` set (in ABGR8888).
bool EveryPixel(SDL_Surface* s, Uint32 bits) {
    SDL_Surface* c = s->format->format == SDL_PIXELFORMAT_ABGR8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!c) return false;
    bool all = true;
    SDL_LockSurface(c);
    for (int y = 0; y < c->h && all; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(c->pixels) + y * c->pitch);
        for (int x = 0; x < c->w; ++x)
            if ((row[x] & bits) != bits) {
                all = false;
                break;
            }
    }
    SDL_UnlockSurface(c);
    if (c != s) SDL_FreeSurface(c);
    return all;
}

bool Opaque(SDL_Surface* s) { return !s->format->Amask || EveryPixel(s, 0xFF000000u); }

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
        if (e.texture && !e.atlased) SDL_DestroyTexture(e.texture);
    entries_.clear();
    for (auto& p : pages_) SDL_DestroyTexture(p.texture);
    pages_.clear();
    bytes_ = 0;
}

bool ArtCache::PlaceInAtlas(SDL_Surface* s, Entry& e) {
    constexpr int gap = 2;  // transparent texels between neighbours, so filtering never bleeds
    if (s->w > kAtlasMaxSide || s->h > kAtlasMaxSide) return false;
    Page* page = nullptr;
    for (auto& p : pages_) {
        if (p.x + s->w + gap > kAtlasPage) {  // next shelf
            p.y += p.shelf + gap;
            p.x = 0;
            p.shelf = 0;
        }
        if (p.y + s->h + gap <= kAtlasPage) {
            page = &p;
            break;
        }
    }
    if (!page) {
        SDL_RendererInfo info{};
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
        if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.num_texture_formats > 0 &&
            SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[0]))
            format = info.texture_formats[0];
        SDL_Texture* t = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, kAtlasPage, kAtlasPage);
        if (!t) return false;
        // A new page starts fully transparent.
        std::vector<Uint32> clear(static_cast<size_t>(kAtlasPage) * kAtlasPage, 0);
        SDL_UpdateTexture(t, nullptr, clear.data(), kAtlasPage * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        pages_.push_back({t, 0, 0, 0});
        bytes_ += static_cast<std::size_t>(kAtlasPage) * kAtlasPage * 4;
        page = &pages_.back();
    }
    Uint32 format = 0;
    SDL_QueryTexture(page->texture, &format, nullptr, nullptr, nullptr);
    SDL_Surface* c = s->format->format == format ? s : SDL_ConvertSurfaceFormat(s, format, 0);
    if (!c) return false;
    SDL_Rect at{page->x, page->y, s->w, s->h};
    SDL_LockSurface(c);
    int ok = SDL_UpdateTexture(page->texture, &at, c->pixels, c->pitch);
    SDL_UnlockSurface(c);
    if (c != s) SDL_FreeSurface(c);
    if (ok != 0) return false;
    e.texture = page->texture;
    e.atlased = true;
    e.u = static_cast<float>(at.x) / kAtlasPage;
    e.v = static_cast<float>(at.y) / kAtlasPage;
    e.uw = static_cast<float>(at.w) / kAtlasPage;
    e.vh = static_cast<float>(at.h) / kAtlasPage;
    page->x += s->w + gap;
    page->shelf = std::max(page->shelf, s->h);
    return true;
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

namespace {

SDL_Surface* RasteriseText(const std::string& svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

// The document with its root element showing only rows [y0, y0 + rows) of a `w` x `h`
// rendering: the view box narrowed to that band, the size set to it. Empty when the root has no
// plain four-number view box.
std::string Band(const std::string& svg, int w, int h, int y0, int rows) {
    size_t open = svg.find("<svg");
    size_t close = open == std::string::npos ? open : svg.find('>', open);
    if (close == std::string::npos) return {};
    std::string tag = svg.substr(open, close - open);
    size_t vb = tag.find("viewBox=\"");
    if (vb == std::string::npos) return {};
    size_t vbEnd = tag.find('"', vb + 9);
    if (vbEnd == std::string::npos) return {};
    std::istringstream nums(tag.substr(vb + 9, vbEnd - vb - 9));
    float x = 0, y = 0, bw = 0, bh = 0;
    if (!(nums >> x >> y >> bw >> bh) || bw <= 0 || bh <= 0) return {};
    auto drop = [&tag](const std::string& attr) {
        size_t a = tag.find(" " + attr + "=\"");
        if (a == std::string::npos) return;
        size_t e = tag.find('"', a + attr.size() + 3);
        if (e != std::string::npos) tag.erase(a, e - a + 1);
    };
    drop("viewBox");
    drop("width");
    drop("height");
    float unit = bh / static_cast<float>(h);
    std::ostringstream band;
    band << tag << " width=\"" << w << "\" height=\"" << rows << "\" viewBox=\"" << x << ' '
         << y + static_cast<float>(y0) * unit << ' ' << bw << ' ' << static_cast<float>(rows) * unit << '"';
    return svg.substr(0, open) + band.str() + svg.substr(close);
}

}  // namespace

std::optional<std::array<float, 4>> ArtCache::ReadSliceBorder(std::string_view svg) {
    size_t open = svg.find("<svg");
    size_t close = open == std::string_view::npos ? open : svg.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view tag = svg.substr(open, close - open);
    auto attr = [&tag](std::string_view name) -> std::string {
        std::string key(1, ' ');
        key.append(name).append("=\"");
        size_t a = tag.find(key);
        if (a == std::string_view::npos) return {};
        size_t e = tag.find('"', a + key.size());
        return e == std::string_view::npos ? std::string{} : std::string(tag.substr(a + key.size(), e - a - key.size()));
    };
    std::string slice = attr("data-slice");
    if (slice.empty()) return std::nullopt;
    std::istringstream box(attr("viewBox"));
    float x = 0, y = 0, bw = 0, bh = 0;
    std::array<float, 4> b{};
    std::istringstream nums(slice);
    std::string rest;
    if (!(box >> x >> y >> bw >> bh) || !(nums >> b[0] >> b[1] >> b[2] >> b[3]) || (nums >> rest) ||
        !std::isfinite(bw) || !std::isfinite(bh) || bw <= 0 || bh <= 0)
        return std::nullopt;
    for (float v : b)
        if (!std::isfinite(v) || v < 0) return std::nullopt;
    if (b[0] + b[2] > bw || b[1] + b[3] > bh) return std::nullopt;
    return std::array<float, 4>{b[0] / bw, b[1] / bh, b[2] / bw, b[3] / bh};
}

SDL_Surface* ArtCache::Rasterise(const std::filesystem::path& file, int w, int h,
                                 std::optional<std::array<float, 4>>* border) const {
    std::string error;
    std::optional<std::string> bytes = engine::FileReader::Read(file, engine::FileReader::kContentLimit, error);
    if (!bytes) {
        SDL_SetError("%s", error.c_str());
        return nullptr;
    }
    if (file.extension() != ".svg") {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        return rw ? IMG_Load_RW(rw, 1) : nullptr;
    }
    std::string svg = std::move(*bytes);
    if (svg.empty()) return nullptr;
    if (border) {
        *border = ReadSliceBorder(svg);
        size_t root = svg.find("<svg");
        size_t rootEnd = root == std::string::npos ? root : svg.find('>', root);
        size_t stated = svg.find(" data-slice=\"");
        if (!*border && stated != std::string::npos && rootEnd != std::string::npos && stated < rootEnd)
            engine::Log::Warning("Art '" + file.filename().string() +
                                 "' states a slice border that does not fit its drawing; it is drawn with the default border");
    }
    // Large pictures are rasterised in horizontal bands on several threads: rasterising is most
    // of a level's load time, and the bands are independent.
    constexpr long long kBandAbove = 1 << 20;
    int bands = static_cast<long long>(w) * h > kBandAbove
                    ? std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8)
                    : 1;
    if (bands > 1 && Band(svg, w, h, 0, h / bands).empty()) bands = 1;
    if (bands == 1) return RasteriseText(svg, w, h);
    std::vector<SDL_Surface*> parts(static_cast<size_t>(bands), nullptr);
    std::vector<int> rows(static_cast<size_t>(bands) + 1);
    for (int b = 0; b <= bands; ++b) rows[static_cast<size_t>(b)] = h * b / bands;
    std::vector<std::thread> workers;
    for (int b = 0; b < bands; ++b)
        workers.emplace_back([&, b] {
            int y0 = rows[static_cast<size_t>(b)], n = rows[static_cast<size_t>(b) + 1] - y0;
            parts[static_cast<size_t>(b)] = RasteriseText(Band(svg, w, h, y0, n), w, n);
        });
    for (auto& t : workers) t.join();
    SDL_Surface* whole = nullptr;
    bool ok = true;
    for (auto* p : parts) ok = ok && p;
    if (ok) whole = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, parts[0]->format->format);
    for (int b = 0; b < bands && whole; ++b) {
        SDL_Surface* p = parts[static_cast<size_t>(b)];
        SDL_SetSurfaceBlendMode(p, SDL_BLENDMODE_NONE);
        SDL_Rect dst{0, rows[static_cast<size_t>(b)], p->w, p->h};
        SDL_BlitSurface(p, nullptr, whole, &dst);
    }
    for (auto* p : parts)
        if (p) SDL_FreeSurface(p);
    return whole ? whole : RasteriseText(svg, w, h);
}

void ArtCache::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    std::erase_if(entries_, [this](auto& kv) {
        // Atlas pieces stay: they are small, and their page is shared.
        if (kv.second.atlased || frame_ - kv.second.lastUse < kKeepFrames) return false;
        if (kv.second.texture) {
            SDL_DestroyTexture(kv.second.texture);
            bytes_ -= static_cast<std::size_t>(kv.second.width) * static_cast<std::size_t>(kv.second.height) * 4;
        }
        return true;
    });
}

const ArtCache::Entry& ArtCache::Get(const std::string& spriteName, int wantW, int wantH) {
    auto it = entries_.find(spriteName);
    if (it != entries_.end()) {
        it->second.lastUse = frame_;
        return it->second;
    }
    Entry e;
    e.lastUse = frame_;
    std::filesystem::path file = FindArt(spriteName);
    if (file.empty() && !spriteName.empty() && missing_.insert(spriteName).second)
        engine::Log::Warning("Sprite '" + spriteName + "' has no art: there is no " + spriteName + ".svg or " + spriteName +
                             ".png under " + root_.string());
    if (!file.empty()) {
        int w = std::max(1, wantW), h = std::max(1, wantH);
        float fit = std::min(1.0f, static_cast<float>(kMaxSide) / static_cast<float>(std::max(w, h)));
        w = std::max(1, static_cast<int>(std::lround(w * fit)));
        h = std::max(1, static_cast<int>(std::lround(h * fit)));
        SDL_Surface* s = Rasterise(file, w, h, &e.border);
        if (!s) {
            engine::Log::Warning("Art '" + file.filename().string() + "' of sprite '" + spriteName +
                                 "' could not be read: " + IMG_GetError());
        } else {
            e.width = s->w;
            e.height = s->h;
            e.opaque = Opaque(s);
            e.plain = e.opaque && EveryPixel(s, 0xFFFFFFFFu);
            if (PlaceInAtlas(s, e)) {
                SDL_FreeSurface(s);
            } else {
                e.texture = MakeTexture(renderer_, s);
                if (e.texture) bytes_ += static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.height) * 4;
            }
        }
    }
    return entries_.emplace(spriteName, e).first->second;
}

}  // namespace lumora::window
