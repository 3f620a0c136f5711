#pragma once
#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace lumora::window {

// Textures for sprites, made from the art shipped under the content folder's art/ tree (an SVG
// or PNG named after the sprite: "item/key" -> art/item/key.svg). SVG art is rasterised once, at
// load, at the sprite's pixel size (capped), so the repository holds small vector files instead
// of large bitmaps. A sprite without art draws as a flat rectangle of its graphic's colour.
class ArtCache {
public:
    // The longest side a rasterised sprite gets; level pictures are drawn larger than this only
    // when zoomed in, where a little softness is the price of a bounded texture budget.
    static constexpr int kMaxSide = 2048;

    struct Entry {
        SDL_Texture* texture = nullptr;  // null: no art, draw flat
        int width = 0;
        int height = 0;
        bool opaque = false;  // every pixel fully covered: drawn without blending when untinted
        bool plain = false;   // every pixel opaque white: drawn as a flat fill of the graphic's colour
        std::uint64_t lastUse = 0;
        // Where the sprite sits in its texture, as fractions of it (a share of an atlas page for
        // small sprites, the whole texture otherwise).
        float u = 0, v = 0, uw = 1, vh = 1;
        bool atlased = false;
        // The nine-slice border the art states, as fractions of the sprite (left, top, right,
        // bottom); absent when it states none.
        std::optional<std::array<float, 4>> border;
    };
    // Sprites this small or smaller share atlas pages, so icons and UI pieces drawn one after
    // another go to the renderer as one batch.
    static constexpr int kAtlasMaxSide = 256;
    static constexpr int kAtlasPage = 1024;

    ArtCache(SDL_Renderer* renderer, std::filesystem::path artRoot);
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    // The texture of a sprite, loaded on first use at up to `wantW` x `wantH` pixels.
    const Entry& Get(const std::string& spriteName, int wantW, int wantH);

    struct Request {
        std::string spriteName;
        int wantW = 0, wantH = 0;
    };
    // Loads the sprites of `wanted` that are not loaded yet, rasterising their art on several
    // threads at once: a level's first frame names dozens of sprites, and one after another they
    // would cost their sum.
    void Prefetch(const std::vector<Request>& wanted);
    // Keeps every SVG sprite rasterised in this folder (of the data folder), and reads it from
    // there the next time instead of rasterising it again; empty keeps nothing.
    void SetDiskCache(std::filesystem::path folder);
    // Whether a sprite was loaded (or found to have no art) already.
    [[nodiscard]] bool Has(const std::string& spriteName) const { return entries_.count(spriteName) != 0; }
    // A white square (flat rectangles) and a soft round dot (particles).
    [[nodiscard]] SDL_Texture* white() const noexcept { return white_; }
    [[nodiscard]] SDL_Texture* dot() const noexcept { return dot_; }

    // Bytes held by sprite textures (RGBA, four bytes a pixel).
    [[nodiscard]] std::size_t textureBytes() const noexcept { return bytes_; }
    [[nodiscard]] int textureCount() const noexcept { return static_cast<int>(entries_.size()); }
    // Drops every sprite texture, keeping the built-in ones.
    void Clear();
    // Ends a frame: textures not drawn for a while (the last level's picture) are let go, and so
    // are atlas pages none of whose sprites was drawn for a while (the last level's objects).
    void EndFrame();
    static constexpr std::uint64_t kKeepFrames = 600;

    // The art file of a sprite, or empty when there is none (names that climb out of the art
    // tree are refused).
    [[nodiscard]] std::filesystem::path FindArt(const std::string& spriteName) const;

    // The nine-slice border an SVG document states on its root (data-slice="left top right
    // bottom", in view-box units) as fractions of its view box; absent when there is none or it
    // does not fit the drawing.
    [[nodiscard]] static std::optional<std::array<float, 4>> ReadSliceBorder(std::string_view svg);

private:
    // Makes the entries of several sprites at once (see Prefetch).
    void Load(const std::vector<Request>& wanted);
    // Copies a small sprite into an atlas page; false when it does not go into one.
    bool PlaceInAtlas(SDL_Surface* s, Entry& e);

    struct Page {
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0, shelf = 0;  // the shelf being filled: its left edge and height
        std::uint64_t lastUse = 0;    // the last frame any sprite on the page was asked for
    };
    std::vector<Page> pages_;
    SDL_Renderer* renderer_;
    std::filesystem::path root_;
    std::filesystem::path diskCache_;
    std::unordered_map<std::string, Entry> entries_;
    // Sprites found to have no art file, each reported once.
    std::unordered_set<std::string> missing_;
    SDL_Texture* white_ = nullptr;
    SDL_Texture* dot_ = nullptr;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace lumora::window
