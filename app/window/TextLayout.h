#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct UBreakIterator;
struct UBiDi;

namespace lumora::window {

class FontChain;

// Turns a text into pixels the way each script wants: every character drawn in the first font
// of the chain that has it, each run of one font, script and direction shaped by HarfBuzz
// (through SDL_ttf), runs put in reading order by the Unicode bidi algorithm, and lines broken
// where the script allows (after spaces, between CJK letters, between Thai words) so that none
// is wider than the wrap width. The result is white; its alpha carries the coverage.
class TextLayout {
public:
    // Where each line sits in the block. Left is the start of a line, so it means the right
    // edge in a right-to-left paragraph.
    enum class Align { Left, Center, Right };

    struct Rendered {
        SDL_Surface* surface = nullptr;  // ARGB8888; the caller frees it
        bool rightToLeft = false;        // the text starts with a right-to-left paragraph
    };

    explicit TextLayout(FontChain& fonts);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // `text` (UTF-8, line feeds end paragraphs) at `pixelSize`, wrapped at `wrapWidth` pixels
    // (0: each paragraph on one line). No surface for a text with nothing to draw.
    [[nodiscard]] Rendered Render(const std::string& text, int pixelSize, int wrapWidth, Align align);
    // The lines `text` breaks into (each without the spaces it ends in), paragraph by paragraph.
    [[nodiscard]] std::vector<std::string> Lines(const std::string& text, int pixelSize, int wrapWidth);
    // The characters of `text` that no font of the chain has a glyph for (each once, in order).
    [[nodiscard]] std::vector<char32_t> MissingGlyphs(const std::string& text);
    // Whether the first character of `text` with a direction writes right to left.
    [[nodiscard]] static bool StartsRightToLeft(const std::string& text);

private:
    struct Paragraph;
    struct Run;
    struct Line;

    void Analyse(Paragraph& p, const char* hanRegion);
    [[nodiscard]] std::vector<Run> Runs(const Paragraph& p, int start, int end) const;
    // Also fills in each run's text and width.
    int Width(const Paragraph& p, std::vector<Run>& runs, int pixelSize);
    [[nodiscard]] int Width(const Paragraph& p, int start, int end, int pixelSize);
    // Where the lines of `p` begin and end (without the spaces they end in), in UTF-16 units.
    [[nodiscard]] std::vector<std::pair<int, int>> LineRanges(Paragraph& p, int pixelSize, int wrapWidth);
    [[nodiscard]] static int TrimmedEnd(const Paragraph& p, int from, int to);
    // Lays `text` out paragraph by paragraph and hands each line (its range in the paragraph).
    void ForEachLine(const std::u16string& text, int pixelSize, int wrapWidth,
                     const std::function<void(const Paragraph&, int, int)>& line);
    [[nodiscard]] std::vector<Run> VisualRuns(const Paragraph& p, int start, int end);
    void Prepare(TTF_Font* font, const Run& run) const;

    FontChain& fonts_;
    UBreakIterator* lineBreaks_ = nullptr;
    UBreakIterator* letters_ = nullptr;
    UBiDi* paragraphBidi_ = nullptr;
    UBiDi* lineBidi_ = nullptr;
    std::set<char32_t> warned_;
};

}  // namespace lumora::window
