#include "app/window/ArtCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/window/RasterFile.h"
#include "engine/content/ContentFolder.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/Log.h"

namespace lumora::window {

namespace {
Uint32 TextureFormat(SDL_Renderer* r);

SDL_Texture* NewTexture(SDL_Renderer* r, Uint32 format, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STATIC, w, h);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}


SDL_Texture* MakeTexture(SDL_Renderer* r, SDL_Surface* s) {
    if (!s) return nullptr;
    const Uint32 format = TextureFormat(r);
    if (s->format->format != format) {
        if (SDL_Surface* c = SDL_ConvertSurfaceFormat(s, format, 0)) {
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

// Every pixel has all the bits of `bits` set, in the surface's own 32-bit format (white is all
// of them in any).
bool EveryPixel(SDL_Surface* s, Uint32 bits) {
    if (s->format->BytesPerPixel != 4) return false;
    bool all = true;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h && all; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & bits) != bits) {
                all = false;
                break;
            }
    }
    SDL_UnlockSurface(s);
    return all;
}

// Whether no pixel lets what is behind show through (a picture's full background).
bool Opaque(SDL_Surface* s) { return !s->format->Amask || EveryPixel(s, s->format->Amask); }

// The pixel format textures are made in: the renderer's own (so the software renderer's blits
// need no conversion) when it has alpha.
Uint32 TextureFormat(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) == 0 && info.num_texture_formats > 0 && SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[0]))
        return info.texture_formats[0];
    return SDL_PIXELFORMAT_ARGB8888;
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
                // Texel centres are mapped to -1..1 on both axes: with n = 32, x = 0 gives
                // -0.96875 and x = 16 gives 0.03125.
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                // Doubling and capping keeps the inner half of the radius at full strength:
                // distance 0.5 still gives 1, while 0.75 gives 0.5, stored as alpha 127.
                a = std::min(1.0f, a * 2.0f);
                px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, 255, 255, 255, static_cast<Uint8>(a * 255));
            }
        SDL_UnlockSurface(s);
        dot_ = MakeTexture(renderer_, s);
    }
}

// The renderer must still exist here, because destroying an SDL renderer also frees its textures.
// The two built-in textures are released separately as Clear leaves them alone.
ArtCache::~ArtCache() {
    Clear();
    if (white_) SDL_DestroyTexture(white_);
    if (dot_) SDL_DestroyTexture(dot_);
}

// Atlased entries are skipped because many share one page texture, which is destroyed once in the
// second loop. References handed out by Get are invalid afterwards. The count can go to zero since
// the built-in textures were never added to it.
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
        SDL_Texture* t = NewTexture(renderer_, TextureFormat(renderer_), kAtlasPage, kAtlasPage);
        if (!t) return false;
        // A new page starts fully transparent (the software renderer's textures start cleared).
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) {
            std::vector<Uint32> clear(static_cast<size_t>(kAtlasPage) * kAtlasPage, 0);
            SDL_UpdateTexture(t, nullptr, clear.data(), kAtlasPage * 4);
        }
        pages_.push_back({t, 0, 0, 0, frame_});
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
    page->lastUse = frame_;
    return true;
}

std::filesystem::path ArtCache::FindArt(const std::string& spriteName) const {
    if (spriteName.empty() || !engine::ContentFolder::IsSafeRelativePath(spriteName)) return {};
    // The order matters: when both files exist, the SVG wins.
    for (const char* ext : {".svg", ".png"}) {
        std::filesystem::path p = root_ / (spriteName + ext);
        std::error_code ec;
        // The error_code overload makes a path that cannot be queried count as no art instead of
        // throwing.
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

namespace {

SDL_Surface* RasteriseText(const std::string& svg, int w, int h) {
    // The stream reads the string's memory in place, so svg must outlive the load.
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
    // Points at the '>' itself, which is left out of the tag and comes back with the tail of the
    // document at the end.
    size_t close = open == std::string::npos ? open : svg.find('>', open);
    if (close == std::string::npos) return {};
    std::string tag = svg.substr(open, close - open);
    size_t vb = tag.find("viewBox=\"");
    if (vb == std::string::npos) return {};
    size_t vbEnd = tag.find('"', vb + 9);
    if (vbEnd == std::string::npos) return {};
    std::istringstream nums(tag.substr(vb + 9, vbEnd - vb - 9));
    float x = 0, y = 0, bw = 0, bh = 0;
    // Numbers separated by commas fail here too, as the stream stops at the comma; the caller then
    // renders the picture in one piece.
    if (!(nums >> x >> y >> bw >> bh) || bw <= 0 || bh <= 0) return {};
    // The leading space makes the match start at an attribute name, so "stroke-width" is not taken
    // for "width". The old values must go because the root would otherwise carry the same
    // attribute twice.
    auto drop = [&tag](const std::string& attr) {
        size_t a = tag.find(" " + attr + "=\"");
        if (a == std::string::npos) return;
        size_t e = tag.find('"', a + attr.size() + 3);
        if (e != std::string::npos) tag.erase(a, e - a + 1);
    };
    drop("viewBox");
    drop("width");
    drop("height");
    // View-box units per pixel row. For a view box of 0 0 100 50 at h = 1000 this is 0.05, so y0 =
    // 250 with 250 rows yields the view box 0 12.5 100 12.5.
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
    // The extra read into rest refuses a fifth value, so a border is exactly four numbers.
    if (!(box >> x >> y >> bw >> bh) || !(nums >> b[0] >> b[1] >> b[2] >> b[3]) || (nums >> rest) ||
        !std::isfinite(bw) || !std::isfinite(bh) || bw <= 0 || bh <= 0)
        return std::nullopt;
    for (float v : b)
        if (!std::isfinite(v) || v < 0) return std::nullopt;
    // Opposite borders may meet but not overlap: 60 and 50 on a width of 100 are refused.
    if (b[0] + b[2] > bw || b[1] + b[3] > bh) return std::nullopt;
    // On a view box of 0 0 100 200, "10 20 30 40" becomes 0.1, 0.1, 0.3, 0.2.
    return std::array<float, 4>{b[0] / bw, b[1] / bh, b[2] / bw, b[3] / bh};
}

namespace {

// One piece of rasterising work: a whole sprite, or one band of a large picture, rasterised
// (or read from the disk cache) and put in the texture format on a worker thread.
struct Job {
    const std::string* svg = nullptr;  // the file's bytes: an SVG document, or a bitmap
    bool vector = true;
    int w = 0, h = 0;      // the whole rendering
    int y0 = 0, rows = 0;  // the band, when the job is one
    Uint32 format = 0;
    // The disk cache: where the whole sprite's raster is kept, whether to read it from there,
    // and whether to keep what is rasterised (the runs of a band wait for the other bands).
    const std::filesystem::path* cache = nullptr;
    std::uint64_t key = 0;
    bool fromCache = false, store = false;
    std::vector<std::uint32_t> runs;
    SDL_Surface* out = nullptr;
    bool opaque = false, plain = false;
    std::string error;  // why there is no `out` (the library's error text is per thread)

    void Run() {
        if (fromCache) {
            if (auto kept = RasterFile::Read(*cache, key, w, h, format)) {
                out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
                if (out) {
                    for (int y = 0; y < h; ++y)
                        std::memcpy(static_cast<Uint8*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch,
                                    kept->pixels.data() + static_cast<std::ptrdiff_t>(y) * w, static_cast<size_t>(w) * 4);
                    opaque = Opaque(out);
                    plain = opaque && EveryPixel(out, 0xFFFFFFFFu);
                    return;
                }
            }
            // Torn, altered or made from other art: rasterised again, and kept anew.
            store = true;
        }
        if (!vector) {
            SDL_RWops* rw = SDL_RWFromConstMem(svg->data(), static_cast<int>(svg->size()));
            out = rw ? IMG_Load_RW(rw, 1) : nullptr;
        } else if (rows > 0) {
            out = RasteriseText(Band(*svg, w, h, y0, rows), w, rows);
        } else {
            out = RasteriseText(*svg, w, h);
        }
        if (!out) {
            error = IMG_GetError();
            return;
        }
        if (out->format->format != format) {
            if (SDL_Surface* c = SDL_ConvertSurfaceFormat(out, format, 0)) {
                SDL_FreeSurface(out);
                out = c;
            }
        }
        opaque = Opaque(out);
        plain = opaque && EveryPixel(out, 0xFFFFFFFFu);
        if (store && out->format->format == format && out->format->BytesPerPixel == 4) {
            RasterFile::AppendRuns(static_cast<const std::uint32_t*>(out->pixels), out->w, out->h, out->pitch / 4, runs);
            if (rows == 0) {
                (void)RasterFile::Write(*cache, RasterFile::Encode(key, w, h, format, runs));
                runs.clear();
            }
        }
    }
    [[nodiscard]] long long Pixels() const { return static_cast<long long>(w) * (rows > 0 ? rows : h); }
};

// Calls work(i) for every index of `order`, in that order, on up to eight worker threads. The
// calling thread only waits: SDL keeps state for each thread that reports an error (its error
// text), and a worker frees it before it ends.
template <typename Work>
void ForEachInParallel(const std::vector<size_t>& order, Work work) {
    std::atomic<size_t> next{0};
    auto run = [&] {
        for (size_t i = next.fetch_add(1); i < order.size(); i = next.fetch_add(1)) work(order[i]);
        SDL_TLSCleanup();
    };
    const size_t threads = std::min(order.size(), static_cast<size_t>(std::clamp(
                                                      static_cast<int>(std::thread::hardware_concurrency()), 1, 8)));
    std::vector<std::thread> pool;
    for (size_t t = 0; t < threads; ++t) pool.emplace_back(run);
    for (auto& t : pool) t.join();
}

// Runs every job, the largest first so that the last ones left are small.
void RunJobs(std::vector<Job>& jobs) {
    std::vector<size_t> order(jobs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return jobs[a].Pixels() > jobs[b].Pixels(); });
    // SDL shares one description of each pixel format among the surfaces that use it, made with
    // the first and freed with the last. Held here for the whole run, the workers' surfaces only
    // ever find them: no worker makes or frees one while another reads it.
    std::vector<SDL_PixelFormat*> held{SDL_AllocFormat(SDL_PIXELFORMAT_ABGR8888)};
    for (const Job& j : jobs)
        if (std::none_of(held.begin(), held.end(), [&](SDL_PixelFormat* f) { return f && f->format == j.format; }))
            held.push_back(SDL_AllocFormat(j.format));
    ForEachInParallel(order, [&jobs](size_t i) { jobs[i].Run(); });
    for (SDL_PixelFormat* f : held)
        if (f) SDL_FreeFormat(f);
}

// Large pictures are rasterised in horizontal bands: rasterising is most of a level's load time,
// and the bands are independent.
constexpr long long kBandAbove = 1 << 20;
constexpr int kMaxBands = 8;

bool Upload(SDL_Texture* t, const SDL_Rect& at, SDL_Surface* s) {
    SDL_LockSurface(s);
    int ok = SDL_UpdateTexture(t, &at, s->pixels, s->pitch);
    SDL_UnlockSurface(s);
    return ok == 0;
}

}  // namespace

void ArtCache::Prefetch(const std::vector<Request>& wanted) { Load(wanted); }

void ArtCache::SetDiskCache(std::filesystem::path folder) {
    diskCache_ = std::move(folder);
    std::error_code ec;
    if (!diskCache_.empty()) std::filesystem::create_directories(diskCache_, ec);
}

void ArtCache::Load(const std::vector<Request>& wanted) {
    struct Pending {
        std::string name;
        std::filesystem::path file;
        std::string svg;
        int w = 0, h = 0;
        std::optional<std::array<float, 4>> border;
        std::filesystem::path cache;
        std::uint64_t key = 0;
        size_t firstJob = 0;
        size_t jobs = 0;
        std::string error;  // why the file could not be read
    };
    std::vector<Pending> pending;
    auto queued = [&pending](const std::string& name) {
        return std::any_of(pending.begin(), pending.end(), [&](const Pending& p) { return p.name == name; });
    };
    for (const Request& r : wanted) {
        if (entries_.count(r.spriteName) || queued(r.spriteName)) continue;
        Pending p;
        p.name = r.spriteName;
        p.file = FindArt(r.spriteName);
        if (p.file.empty()) {
            if (missing_.insert(r.spriteName).second)
                engine::Log::Warning("Sprite '" + r.spriteName + "' has no art: there is no " + r.spriteName + ".svg or " +
                                     r.spriteName + ".png under " + root_.string());
            // Remembered as art-less, so that later frames do not look again.
            Entry none;
            none.lastUse = frame_;
            entries_.emplace(r.spriteName, none);
            continue;
        }
        int w = std::max(1, r.wantW), h = std::max(1, r.wantH);
        float fit = std::min(1.0f, static_cast<float>(kMaxSide) / static_cast<float>(std::max(w, h)));
        p.w = std::max(1, static_cast<int>(std::lround(w * fit)));
        p.h = std::max(1, static_cast<int>(std::lround(h * fit)));
        if (std::optional<std::string> bytes = engine::FileReader::Read(p.file, engine::FileReader::kContentLimit, p.error))
            p.svg = std::move(*bytes);
        if (p.file.extension() == ".svg") {
            p.border = ReadSliceBorder(p.svg);
            size_t root = p.svg.find("<svg");
            size_t rootEnd = root == std::string::npos ? root : p.svg.find('>', root);
            size_t stated = p.svg.find(" data-slice=\"");
            if (!p.border && stated != std::string::npos && rootEnd != std::string::npos && stated < rootEnd)
                engine::Log::Warning("Art '" + p.file.filename().string() +
                                     "' states a slice border that does not fit its drawing; it is drawn with the default border");
        }
        pending.push_back(std::move(p));
    }
    if (pending.empty()) return;

    // The jobs point into `pending`, which no longer grows.
    const Uint32 format = TextureFormat(renderer_);
    std::vector<Job> jobs;
    for (Pending& p : pending) {
        p.firstJob = jobs.size();
        const bool svg = p.file.extension() == ".svg";
        if (!p.error.empty()) continue;
        // Not even the shape of a document: the library is not asked (it leaks on some such).
        if (svg && (p.svg.find("<svg") == std::string::npos || p.svg.find("</svg>") == std::string::npos)) {
            p.error = "it is no whole SVG document";
            continue;
        }
        std::error_code ec;
        const bool cached = svg && !diskCache_.empty();
        if (cached) {
            p.key = RasterFile::Key(p.svg, p.w, p.h, format);
            p.cache = RasterFile::PathOf(diskCache_, p.key);
        }
        const bool kept = cached && std::filesystem::is_regular_file(p.cache, ec);
        int bands = svg && !kept && static_cast<long long>(p.w) * p.h > kBandAbove
                        ? std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxBands)
                        : 1;
        if (bands > 1 && Band(p.svg, p.w, p.h, 0, p.h / bands).empty()) bands = 1;
        for (int b = 0; b < bands; ++b) {
            Job j;
            j.svg = &p.svg;
            j.vector = svg;
            j.w = p.w;
            j.h = p.h;
            j.format = format;
            if (bands > 1) {
                j.y0 = p.h * b / bands;
                j.rows = p.h * (b + 1) / bands - j.y0;
            }
            if (cached) {
                j.cache = &p.cache;
                j.key = p.key;
                j.fromCache = kept;
                j.store = !kept;
            }
            jobs.push_back(std::move(j));
        }
        p.jobs = jobs.size() - p.firstJob;
    }
    RunJobs(jobs);
    // The bands of a picture rasterised anew are kept as one raster.
    for (const Pending& p : pending) {
        if (p.jobs < 2 || p.cache.empty()) continue;
        std::vector<std::uint32_t> runs;
        bool whole = true;
        for (size_t b = 0; b < p.jobs; ++b) {
            const Job& j = jobs[p.firstJob + b];
            whole = whole && j.out && !j.runs.empty();
            runs.insert(runs.end(), j.runs.begin(), j.runs.end());
        }
        if (whole) (void)RasterFile::Write(p.cache, RasterFile::Encode(p.key, p.w, p.h, format, runs));
    }

    for (Pending& p : pending) {
        Entry e;
        e.lastUse = frame_;
        e.border = p.border;
        std::string error = p.error;
        bool ok = p.jobs > 0;
        for (size_t b = 0; b < p.jobs; ++b) {
            const Job& j = jobs[p.firstJob + b];
            if (!j.out && error.empty()) error = j.error;
            ok = ok && j.out;
        }
        if (ok && p.jobs == 1) {
            SDL_Surface* s = jobs[p.firstJob].out;
            jobs[p.firstJob].out = nullptr;
            e.width = s->w;
            e.height = s->h;
            e.opaque = jobs[p.firstJob].opaque;
            e.plain = jobs[p.firstJob].plain;
            if (PlaceInAtlas(s, e)) {
                SDL_FreeSurface(s);
            } else {
                e.texture = MakeTexture(renderer_, s);
            }
        } else if (ok) {
            // A banded picture goes to its texture band by band, never whole in memory.
            e.width = p.w;
            e.height = p.h;
            e.opaque = e.plain = true;
            e.texture = NewTexture(renderer_, format, p.w, p.h);
            for (size_t b = 0; b < p.jobs && e.texture; ++b) {
                const Job& j = jobs[p.firstJob + b];
                e.opaque = e.opaque && j.opaque;
                e.plain = e.plain && j.plain;
                if (!Upload(e.texture, SDL_Rect{0, j.y0, j.out->w, j.out->h}, j.out)) {
                    SDL_DestroyTexture(e.texture);
                    e.texture = nullptr;
                }
            }
            if (!e.texture) error = SDL_GetError();
        }
        if (e.texture && !e.atlased)
            bytes_ += static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.height) * 4;
        if (!e.texture) {
            e = Entry{};
            e.lastUse = frame_;
            engine::Log::Warning("Art '" + p.file.filename().string() + "' of sprite '" + p.name + "' could not be read" +
                                 (error.empty() ? std::string() : ": " + error));
        }
        entries_.emplace(p.name, e);
        for (size_t b = 0; b < p.jobs; ++b)
            if (SDL_Surface* left = jobs[p.firstJob + b].out) SDL_FreeSurface(left);
    }
}

void ArtCache::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    std::vector<SDL_Texture*> gone;
    std::erase_if(pages_, [this, &gone](const Page& p) {
        if (frame_ - p.lastUse < kKeepFrames) return false;
        gone.push_back(p.texture);
        bytes_ -= static_cast<std::size_t>(kAtlasPage) * kAtlasPage * 4;
        return true;
    });
    std::erase_if(entries_, [this, &gone](auto& kv) {
        const Entry& e = kv.second;
        if (e.atlased) return std::find(gone.begin(), gone.end(), e.texture) != gone.end();
        if (frame_ - e.lastUse < kKeepFrames) return false;
        if (e.texture) {
            SDL_DestroyTexture(e.texture);
            bytes_ -= static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.height) * 4;
        }
        return true;
    });
    for (SDL_Texture* t : gone) SDL_DestroyTexture(t);
}

const ArtCache::Entry& ArtCache::Get(const std::string& spriteName, int wantW, int wantH) {
    auto it = entries_.find(spriteName);
    if (it == entries_.end()) {
        Load({{spriteName, wantW, wantH}});
        it = entries_.find(spriteName);
    }
    it->second.lastUse = frame_;
    if (it->second.atlased)
        for (auto& p : pages_)
            if (p.texture == it->second.texture) p.lastUse = frame_;
    return it->second;
}

}  // namespace lumora::window
