#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/window/FontChain.h"
#include "app/window/TextLayout.h"

namespace lumora::window {

// Text drawn in white (the graphic's colour tints it) through the text layout over a chain of
// fonts, kept as textures keyed by text, pixel size, wrap width and alignment, so an unchanged
// text is shaped once. Entries not used for a while are dropped, so a counter that changes
// every frame does not pile up textures.
class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool rightToLeft = false;  // the text starts in a right-to-left script
        std::uint64_t lastUse = 0;
    };

    TextCache(SDL_Renderer* renderer, std::vector<FontChain::Face> fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    [[nodiscard]] bool hasFont() const noexcept { return !fonts_.empty(); }
    using Align = TextLayout::Align;
    // The texture of `text` at `pixelSize`, wrapped at `wrapWidth` pixels (0: one line), its
    // lines aligned within the block (Left is each line's start: the right in Arabic).
    const Entry* Get(const std::string& text, int pixelSize, int wrapWidth, Align align = Align::Left);
    // Ends a frame: drops entries unused for a few seconds' worth of frames.
    void EndFrame();

    // Rich-text tags (<b>, <color=#fff>, </size> ...) taken out; the rest kept as written.
    [[nodiscard]] static std::string StripTags(const std::string& text);
    // The characters of `text` that no font of the chain can draw.
    [[nodiscard]] std::vector<char32_t> MissingGlyphs(const std::string& text) { return layout_.MissingGlyphs(text); }

private:
    SDL_Renderer* renderer_;
    FontChain fonts_;
    TextLayout layout_;
    std::unordered_map<std::string, Entry> entries_;
    std::uint64_t frame_ = 0;
};

}  // namespace lumora::window
