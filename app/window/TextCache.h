#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

namespace lumora::window {

// Text drawn with SDL2_ttf in white (the graphic's colour tints it), kept as textures keyed by
// text, pixel size and wrap width. Entries not used for a while are dropped, so a counter that
// changes every frame does not pile up textures.
class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUse = 0;
    };

    TextCache(SDL_Renderer* renderer, std::filesystem::path fontFile);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    [[nodiscard]] bool hasFont() const noexcept { return !fontFile_.empty(); }
    enum class Align { Left, Center, Right };
    // The texture of `text` at `pixelSize`, wrapped at `wrapWidth` pixels (0: one line), its
    // lines aligned within the block.
    const Entry* Get(const std::string& text, int pixelSize, int wrapWidth, Align align = Align::Left);
    // Ends a frame: drops entries unused for a few seconds' worth of frames.
    void EndFrame();

    // Rich-text tags (<b>, <color=#fff>, </size> ...) taken out; the rest kept as written.
    [[nodiscard]] static std::string StripTags(const std::string& text);
    // The shipped font: DejaVu Sans from the system's font package, if installed.
    [[nodiscard]] static std::filesystem::path DefaultFont();

private:
    TTF_Font* Font(int pixelSize);

    SDL_Renderer* renderer_;
    std::filesystem::path fontFile_;
    std::unordered_map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> entries_;
    std::uint64_t frame_ = 0;
};

}  // namespace lumora::window
