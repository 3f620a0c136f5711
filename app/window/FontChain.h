#pragma once
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lumora::window {

// The fonts that texts are drawn with, in the order a character looks for its glyph: one
// font covers no more than a few scripts, so a text in Thai, Arabic or Japanese reaches past
// the first font. A face may be preferred for some scripts (Arabic letters take the Arabic
// face even though the first font has plainer ones of its own). Each face is opened once and
// resized as drawing needs.
class FontChain {
public:
    struct Face {
        std::filesystem::path file;
        long index = 0;                    // face within a font collection (.ttc)
        std::vector<std::string> scripts;  // ISO 15924 codes ("Arab") this face is preferred for
    };

    explicit FontChain(std::vector<Face> faces);
    ~FontChain();
    FontChain(const FontChain&) = delete;
    FontChain& operator=(const FontChain&) = delete;

    [[nodiscard]] bool empty() const noexcept { return faces_.empty(); }
    [[nodiscard]] int size() const noexcept { return static_cast<int>(faces_.size()); }
    [[nodiscard]] const Face& face(int i) const { return faces_[static_cast<size_t>(i)].face; }

    // Whether face `i` has a glyph for `ch` (false when the face cannot be opened).
    [[nodiscard]] bool Provides(int i, char32_t ch);
    // The face to draw `ch` with: the first face preferred for `script` that has it, else the
    // first face that has it; -1 when no face has it.
    [[nodiscard]] int FaceFor(char32_t ch, const char* script);
    // Face `i` at `pixelSize`, or null when it cannot be opened.
    [[nodiscard]] TTF_Font* Font(int i, int pixelSize);

    // The system's fonts from the Debian packages: DejaVu Sans first (or $LUMORA_FONT), then
    // Noto Sans, Noto Sans Arabic, Noto Sans Thai and the Japanese, Korean and Chinese faces of Noto Sans CJK.
    // Faces whose files are missing are left out, with a warning naming the package.
    [[nodiscard]] static std::vector<Face> SystemFaces();

private:
    struct Slot {
        Face face;
        TTF_Font* font = nullptr;
        int pixelSize = 0;
        bool failed = false;
    };
    std::vector<Slot> faces_;
};

}  // namespace lumora::window
