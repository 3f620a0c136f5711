/*
 * Lays out UTF-8 text of mixed scripts and directions and draws it into one white surface whose
 * alpha is the glyph coverage. The text is split into paragraphs; Analyse gives every UTF-16 unit
 * a face, script and bidi level, LineRanges picks the line ends by measuring, and VisualRuns puts
 * each line's runs in drawing order. Render then draws the runs, works out a common line height
 * from their ink and merges them. The ICU objects are shared members holding one paragraph at a
 * time, so each paragraph is analysed, broken and turned into runs before the next one is touched.
 */
#include "app/window/TextLayout.h"

#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "app/window/FontChain.h"
#include "engine/platform/Log.h"

namespace lumora::window {

struct TextLayout::Paragraph {
    std::u16string text;
    // Per UTF-16 unit: the face it is drawn with, the script it is shaped as (neutral characters
    // such as spaces and digits take their neighbours' script) and its bidi level.
    std::vector<int> face;
    std::vector<UScriptCode> script;
    // Borrowed from paragraphBidi_ and valid until the next paragraph is analysed; null when bidi
    // analysis failed or the text is empty, and then every unit counts as level 0.
    const UBiDiLevel* levels = nullptr;
    bool rightToLeft = false;
};

// A stretch [start, end) with one face, script and level, which is what a single shaping call can
// handle. Width fills in `width` and `utf8`; with its own copy of the text a run can still be
// drawn after its paragraph is gone.
struct TextLayout::Run {
    int start = 0, end = 0;  // UTF-16 units of the paragraph
    int face = 0;
    UScriptCode script = USCRIPT_COMMON;
    UBiDiLevel level = 0;
    int width = 0;
    std::string utf8;
    [[nodiscard]] bool rightToLeft() const noexcept { return (level & 1) != 0; }
};

struct TextLayout::Line {
    std::vector<Run> runs;  // left to right as drawn
    int width = 0;
    bool rightToLeft = false;
};

namespace {

bool IsNeutral(UScriptCode s) { return s == USCRIPT_COMMON || s == USCRIPT_INHERITED || s == USCRIPT_INVALID_CODE; }

bool IsSpace(char16_t c) { return u_isUWhiteSpace(c); }

bool EndsParagraph(char16_t c) { return c == u'\n' || c == 0x2028 || c == 0x2029; }

// HarfBuzz drops these itself, whichever font is in use, so they never need a glyph.
bool IsInvisible(UChar32 c) {
    auto type = static_cast<UCharCategory>(u_charType(c));
    return type == U_FORMAT_CHAR || type == U_CONTROL_CHAR || EndsParagraph(static_cast<char16_t>(c));
}

// UTF-8 to UTF-16, bad bytes replaced, tabs as spaces, other control characters dropped.
std::u16string ToUtf16(const std::string& text) {
    // UTF-16 never needs more units than UTF-8 needs bytes (a four-byte emoji becomes two units, a
    // bad byte one U+FFFD), so the byte count plus a terminator is enough.
    std::u16string out(text.size() + 1, u'\0');
    int32_t length = 0;
    UErrorCode err = U_ZERO_ERROR;
    u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
                         static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &err);
    if (U_FAILURE(err)) return {};
    out.resize(static_cast<size_t>(length));
    std::u16string clean;
    clean.reserve(out.size());
    // Carriage returns fall under the dropped controls, so a CR LF pair leaves just the line feed.
    for (char16_t c : out) {
        if (c == u'\t') clean += u' ';
        else if ((c < 0x20 && c != u'\n') || c == 0x7F) continue;
        else clean += c;
    }
    return clean;
}

std::string ToUtf8(const char16_t* text, int length) {
    std::string out(static_cast<size_t>(length) * 3 + 1, '\0');
    int32_t written = 0;
    UErrorCode err = U_ZERO_ERROR;
    u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &written, text, length, &err);
    if (U_FAILURE(err)) return {};
    out.resize(static_cast<size_t>(written));
    return out;
}

// The same Han letter is drawn differently in Japan, Korea and China: take the region that
// the kana or hangul of the text point to, else simplified Chinese.
const char* HanRegion(const std::u16string& text) {
    // The first kana or hangul decides, even when Han letters come before it: in 日本の the third
    // character yields Jpan for the whole text.
    for (size_t i = 0; i < text.size();) {
        UChar32 c;
        U16_NEXT(text.data(), i, text.size(), c);
        UErrorCode err = U_ZERO_ERROR;
        UScriptCode s = uscript_getScript(c, &err);
        if (s == USCRIPT_HIRAGANA || s == USCRIPT_KATAKANA || s == USCRIPT_KATAKANA_OR_HIRAGANA) return "Jpan";
        if (s == USCRIPT_HANGUL) return "Kore";
    }
    return "Hans";
}

// The first and last rows of `s` (ARGB8888) with any coverage; -1 when it is blank.
void InkRows(const SDL_Surface* s, int& top, int& bottom) {
    top = bottom = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] >> 24) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    }
}

}  // namespace

TextLayout::TextLayout(FontChain& fonts) : fonts_(fonts) {
    UErrorCode err = U_ZERO_ERROR;
    lineBreaks_ = ubrk_open(UBRK_LINE, "", nullptr, 0, &err);
    if (U_FAILURE(err)) lineBreaks_ = nullptr;
    // ICU calls return at once when handed an error code that is already set, so it is reset
    // before the next one.
    err = U_ZERO_ERROR;
    letters_ = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &err);
    if (U_FAILURE(err)) letters_ = nullptr;
    paragraphBidi_ = ubidi_open();
    lineBidi_ = ubidi_open();
    if (!lineBreaks_ || !letters_) engine::Log::Warning("Line breaking is not available: texts break at spaces only");
}

TextLayout::~TextLayout() {
    if (lineBreaks_) ubrk_close(lineBreaks_);
    if (letters_) ubrk_close(letters_);
    // The line object refers to the paragraph object's data, so it closes first.
    if (lineBidi_) ubidi_close(lineBidi_);
    if (paragraphBidi_) ubidi_close(paragraphBidi_);
}

bool TextLayout::StartsRightToLeft(const std::string& text) {
    const std::u16string u = ToUtf16(text);
    return ubidi_getBaseDirection(u.data(), static_cast<int32_t>(u.size())) == UBIDI_RTL;
}

std::vector<char32_t> TextLayout::MissingGlyphs(const std::string& text) {
    const std::u16string u = ToUtf16(text);
    std::vector<char32_t> missing;
    for (size_t i = 0; i < u.size();) {
        UChar32 c;
        U16_NEXT(u.data(), i, u.size(), c);
        if (IsInvisible(c)) continue;
        if (fonts_.FaceFor(static_cast<char32_t>(c), nullptr) < 0 &&
            std::find(missing.begin(), missing.end(), static_cast<char32_t>(c)) == missing.end())
            missing.push_back(static_cast<char32_t>(c));
    }
    return missing;
}

// Fills the per-unit arrays in three passes: bidi levels, scripts, then faces, which depend on the
// scripts. A character stored as a surrogate pair fills both of its units, so later code can index
// by unit.
void TextLayout::Analyse(Paragraph& p, const char* hanRegion) {
    const int n = static_cast<int>(p.text.size());
    p.face.assign(static_cast<size_t>(n), 0);
    p.script.assign(static_cast<size_t>(n), USCRIPT_COMMON);
    p.levels = nullptr;
    p.rightToLeft = false;
    if (n == 0) return;

    UErrorCode err = U_ZERO_ERROR;
    if (paragraphBidi_) {
        // Takes the direction from the first strongly directional character, left to right when
        // there is none. ICU keeps a pointer to the text, so p.text must not change while its
        // levels or lines are in use.
        ubidi_setPara(paragraphBidi_, p.text.data(), n, UBIDI_DEFAULT_LTR, nullptr, &err);
        if (U_SUCCESS(err)) {
            p.levels = ubidi_getLevels(paragraphBidi_, &err);
            if (U_FAILURE(err)) p.levels = nullptr;
            p.rightToLeft = (ubidi_getParaLevel(paragraphBidi_) & 1) != 0;
        }
    }

    std::vector<UScriptCode> raw(static_cast<size_t>(n), USCRIPT_COMMON);
    UScriptCode first = USCRIPT_COMMON;
    for (int i = 0; i < n;) {
        const int start = i;
        UChar32 c;
        U16_NEXT(p.text.data(), i, n, c);
        err = U_ZERO_ERROR;
        UScriptCode s = uscript_getScript(c, &err);
        if (U_FAILURE(err)) s = USCRIPT_COMMON;
        std::fill(raw.begin() + start, raw.begin() + i, s);
        if (first == USCRIPT_COMMON && !IsNeutral(s)) first = s;
    }
    // Neutral characters take the script before them, and those at the start take the first real
    // one: in "12 да ok" the digits and both spaces count as Cyrillic and only "ok" as Latin. A
    // text of neutrals alone stays USCRIPT_COMMON.
    UScriptCode last = first;
    for (int i = 0; i < n; ++i) {
        if (!IsNeutral(raw[static_cast<size_t>(i)])) last = raw[static_cast<size_t>(i)];
        p.script[static_cast<size_t>(i)] = last;
    }

    int previous = -1;
    for (int i = 0; i < n;) {
        const int start = i;
        UChar32 c;
        U16_NEXT(p.text.data(), i, n, c);
        const auto ch = static_cast<char32_t>(c);
        const UScriptCode script = p.script[static_cast<size_t>(start)];
        int face;
        // Invisible characters keep the face before them, so they neither split a run by face nor
        // set off a missing-glyph warning.
        if (IsInvisible(c)) face = std::max(previous, 0);
        else if (IsNeutral(raw[static_cast<size_t>(start)]) && previous >= 0 && fonts_.Provides(previous, ch))
            face = previous;  // a space or a digit stays in the run it stands in
        else {
            face = fonts_.FaceFor(ch, script == USCRIPT_HAN ? hanRegion : uscript_getShortName(script));
            if (face < 0) {
                // The set remembers each character reported, so a text laid out again and again
                // warns once.
                if (warned_.insert(ch).second) {
                    char code[16];
                    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(ch));
                    engine::Log::Warning(std::string("No font has a glyph for ") + code + ": it draws as a box");
                }
                face = 0;
            }
        }
        std::fill(p.face.begin() + start, p.face.begin() + i, face);
        previous = face;
    }
}

int TextLayout::TrimmedEnd(const Paragraph& p, int from, int to) {
    while (to > from && IsSpace(p.text[static_cast<size_t>(to - 1)])) --to;
    return to;
}

std::vector<TextLayout::Run> TextLayout::Runs(const Paragraph& p, int start, int end) const {
    std::vector<Run> runs;
    for (int i = start; i < end; ++i) {
        const auto at = static_cast<size_t>(i);
        const UBiDiLevel level = p.levels ? p.levels[at] : 0;
        if (runs.empty() || runs.back().face != p.face[at] || runs.back().script != p.script[at] ||
            runs.back().level != level) {
            Run r;
            r.start = i;
            r.face = p.face[at];
            r.script = p.script[at];
            r.level = level;
            runs.push_back(r);
        }
        runs.back().end = i + 1;
    }
    return runs;
}

// The settings stay on the font, which other runs of the same face and size may share, so this has
// to precede each measuring and each drawing.
void TextLayout::Prepare(TTF_Font* font, const Run& run) const {
    TTF_SetFontScriptName(font, uscript_getShortName(run.script));
    TTF_SetFontDirection(font, run.rightToLeft() ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

// Measures the runs and stores each one's UTF-8 text and width, which Render relies on later. A
// run whose font is missing or fails to measure counts as 0 wide.
int TextLayout::Width(const Paragraph& p, std::vector<Run>& runs, int pixelSize) {
    int total = 0;
    for (Run& r : runs) {
        r.utf8 = ToUtf8(p.text.data() + r.start, r.end - r.start);
        r.width = 0;
        if (TTF_Font* font = fonts_.Font(r.face, pixelSize)) {
            Prepare(font, r);
            int h = 0;
            if (TTF_SizeUTF8(font, r.utf8.c_str(), &r.width, &h) != 0) r.width = 0;
        }
        total += r.width;
    }
    return total;
}

int TextLayout::Width(const Paragraph& p, int start, int end, int pixelSize) {
    auto runs = Runs(p, start, end);
    return Width(p, runs, pixelSize);
}

// ICU orders the line by direction, and each directional run is then cut by face and script. Needs
// paragraphBidi_ to still hold `p`; if ICU fails, the runs stay in logical order.
std::vector<TextLayout::Run> TextLayout::VisualRuns(const Paragraph& p, int start, int end) {
    UErrorCode err = U_ZERO_ERROR;
    if (!p.levels || !lineBidi_) return Runs(p, start, end);
    ubidi_setLine(paragraphBidi_, start, end, lineBidi_, &err);
    const int32_t count = U_SUCCESS(err) ? ubidi_countRuns(lineBidi_, &err) : 0;
    if (U_FAILURE(err)) return Runs(p, start, end);
    std::vector<Run> runs;
    for (int32_t k = 0; k < count; ++k) {
        int32_t from = 0, length = 0;
        const UBiDiDirection direction = ubidi_getVisualRun(lineBidi_, k, &from, &length);
        auto part = Runs(p, start + from, start + from + length);
        // Inside a right-to-left stretch the later parts stand further left, so logical A, B, C is
        // drawn as C, B, A.
        if (direction == UBIDI_RTL) std::reverse(part.begin(), part.end());
        runs.insert(runs.end(), part.begin(), part.end());
    }
    return runs;
}

std::vector<std::pair<int, int>> TextLayout::LineRanges(Paragraph& p, int pixelSize, int wrapWidth) {
    const int n = static_cast<int>(p.text.size());
    auto trimmed = [&p](int from, int to) { return TrimmedEnd(p, from, to); };
    std::vector<std::pair<int, int>> ranges;
    // An empty paragraph still gets the range (0, 0), so a blank line between others keeps its
    // height.
    if (wrapWidth <= 0 || n == 0 || !lineBreaks_) {
        ranges.emplace_back(0, n);
    } else {
        // Pieces between break opportunities, each with its width and its width without the
        // spaces it ends in (which hang past the line's end when the line breaks after it).
        struct Piece {
            int start, end, full, bare;
        };
        std::vector<Piece> pieces;
        auto add = [&](int from, int to) {
            const int full = Width(p, from, to, pixelSize);
            const int bareEnd = trimmed(from, to);
            pieces.push_back({from, to, full, bareEnd == to ? full : Width(p, from, bareEnd, pixelSize)});
        };
        UErrorCode err = U_ZERO_ERROR;
        ubrk_setText(lineBreaks_, p.text.data(), n, &err);
        bool lettersSet = false;
        int from = ubrk_first(lineBreaks_);
        // Spaces take on the Hangul script of their neighbours, so the script test alone would
        // also reject the break after a space. The bounds let the last boundary n and UBRK_DONE
        // (-1) end the skipping.
        auto withinKoreanWord = [&p, n](int at) {
            return at > 0 && at < n && p.script[static_cast<size_t>(at - 1)] == USCRIPT_HANGUL &&
                   p.script[static_cast<size_t>(at)] == USCRIPT_HANGUL && !IsSpace(p.text[static_cast<size_t>(at - 1)]);
        };
        for (int to = ubrk_next(lineBreaks_); to != UBRK_DONE; from = to, to = ubrk_next(lineBreaks_)) {
            // Korean is written with spaces between words, and its readers expect lines to
            // break there rather than between any two syllables as ICU allows.
            while (withinKoreanWord(to)) to = ubrk_next(lineBreaks_);
            if (to == UBRK_DONE) break;
            add(from, to);
            if (pieces.back().bare <= wrapWidth || !letters_) continue;
            // A word wider than the line: it breaks between its letters instead.
            pieces.pop_back();
            if (!lettersSet) {
                err = U_ZERO_ERROR;
                ubrk_setText(letters_, p.text.data(), n, &err);
                lettersSet = true;
            }
            for (int at = from; at < to;) {
                int next = ubrk_following(letters_, at);
                if (next == UBRK_DONE || next > to) next = to;
                add(at, next);
                at = next;
            }
        }
        // Greedy filling: pieces count in full except the last, which counts bare. With wrapWidth
        // 100 and three words of 45 full and 40 bare, 45 + 40 fits and 90 + 40 does not, so the
        // line takes two. The first piece is taken whatever its width, which keeps the loop
        // advancing.
        for (size_t i = 0; i < pieces.size();) {
            size_t j = i + 1;
            int width = pieces[i].full;
            while (j < pieces.size() && width + pieces[j].bare <= wrapWidth) width += pieces[j++].full;
            // Shaped whole, a line can come out a little wider than its pieces added up.
            while (j - i > 1 && Width(p, pieces[i].start, trimmed(pieces[i].start, pieces[j - 1].end), pixelSize) > wrapWidth)
                --j;
            ranges.emplace_back(pieces[i].start, pieces[j - 1].end);
            i = j;
        }
    }
    // Trimmed last, so the spaces at a break belong to no line; a range of spaces alone becomes
    // empty.
    for (auto& [from, to] : ranges) to = trimmed(from, to);
    return ranges;
}

// Calls `line` while paragraphBidi_ still holds the paragraph, so the callback must finish with
// `p` before returning; the next round overwrites it.
void TextLayout::ForEachLine(const std::u16string& text, int pixelSize, int wrapWidth,
                             const std::function<void(const Paragraph&, int, int)>& line) {
    const char* hanRegion = HanRegion(text);
    Paragraph p;
    // The `<=` lets a text ending in a line feed yield a last empty paragraph, so "a" plus a line
    // feed gives two, and an empty text yield one.
    for (size_t start = 0; start <= text.size();) {
        size_t end = start;
        while (end < text.size() && !EndsParagraph(text[end])) ++end;
        p.text.assign(text, start, end - start);
        Analyse(p, hanRegion);
        for (auto [from, to] : LineRanges(p, pixelSize, wrapWidth)) line(p, from, to);
        start = end + 1;
    }
}

// Lines come back in logical order, not drawing order, without the spaces they end in; there are
// none when the primary font is missing.
std::vector<std::string> TextLayout::Lines(const std::string& text, int pixelSize, int wrapWidth) {
    std::vector<std::string> out;
    if (!fonts_.Font(0, pixelSize)) return out;
    ForEachLine(ToUtf16(text), pixelSize, wrapWidth,
                [&out](const Paragraph& p, int from, int to) { out.push_back(ToUtf8(p.text.data() + from, to - from)); });
    return out;
}

// Works in passes: lay out, draw every run, size the block, then merge. The line height depends on
// the ink of all runs, so nothing can be placed before all are drawn. The caller owns the returned
// surface, which is null when no line has any width or the surface could not be made.
TextLayout::Rendered TextLayout::Render(const std::string& text, int pixelSize, int wrapWidth, Align align) {
    Rendered result;
    TTF_Font* primary = fonts_.Font(0, pixelSize);
    if (!primary) return result;
    const std::u16string all = ToUtf16(text);
    result.rightToLeft = ubidi_getBaseDirection(all.data(), static_cast<int32_t>(all.size())) == UBIDI_RTL;

    std::vector<Line> lines;
    ForEachLine(all, pixelSize, wrapWidth, [&](const Paragraph& p, int from, int to) {
        Line line;
        line.rightToLeft = p.rightToLeft;
        line.runs = VisualRuns(p, from, to);
        line.width = Width(p, line.runs, pixelSize);
        lines.push_back(std::move(line));
    });

    // Every line is as tall as the primary font's lines, or as the tallest ink of the text
    // when a script reaches further (Thai marks stacked above, Arabic below), so all lines
    // of a text are spaced evenly and Latin texts keep their usual height.
    int ascent = TTF_FontAscent(primary), descent = -TTF_FontDescent(primary);
    const int gap = std::max(0, TTF_FontLineSkip(primary) - TTF_FontHeight(primary));
    struct Drawn {
        SDL_Surface* surface;
        int baseline;  // row of the baseline within the surface
    };
    std::vector<std::vector<Drawn>> drawn(lines.size());
    const SDL_Color white{255, 255, 255, 255};
    int width = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        width = std::max(width, lines[li].width);
        for (const Run& r : lines[li].runs) {
            Drawn d{nullptr, 0};
            TTF_Font* font = fonts_.Font(r.face, pixelSize);
            const bool blank = std::all_of(r.utf8.begin(), r.utf8.end(), [](char c) { return c == ' '; });
            if (font && !blank) {
                Prepare(font, r);
                SDL_Surface* s = TTF_RenderUTF8_Blended(font, r.utf8.c_str(), white);
                if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
                    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
                    SDL_FreeSurface(s);
                    s = converted;
                }
                if (s) {
                    int top = 0, bottom = 0;
                    InkRows(s, top, bottom);
                    // SDL_ttf grows the surface past the font's height for marks stacked beyond
                    // it; it grows on the side the ink reaches.
                    const int extra = s->h - TTF_FontHeight(font);
                    // Ink that reaches the last row but not the first means the surface grew
                    // below; otherwise the growth is above and shifts the baseline down. With font
                    // height 20, ascent 15 and a surface of 24 rows, the baseline is row 15 in the
                    // first case and 19 in the second.
                    d = {s, TTF_FontAscent(font) + (extra > 0 && !(bottom == s->h - 1 && top > 0) ? extra : 0)};
                    if (top >= 0) {
                        ascent = std::max(ascent, d.baseline - top);
                        descent = std::max(descent, bottom + 1 - d.baseline);
                    }
                }
            }
            // Pushed even without a surface, so that drawn[li][ri] belongs to lines[li].runs[ri].
            drawn[li].push_back(d);
        }
    }
    if (width <= 0 || lines.empty()) {
        for (auto& row : drawn)
            for (auto& d : row) SDL_FreeSurface(d.surface);
        return result;
    }

    const int lineHeight = ascent + descent;
    // Gaps stand only between lines: three lines of 20 with a gap of 2 make 64.
    const int height = static_cast<int>(lines.size()) * lineHeight + static_cast<int>(lines.size() - 1) * gap;
    std::vector<Uint8> coverage(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        const bool toRight = align == Align::Right || (align == Align::Left && line.rightToLeft);
        // In a block 100 wide, a line of 60 starts at 40, 20 or 0 for right, centre and left.
        int x = toRight ? width - line.width : align == Align::Center ? (width - line.width) / 2 : 0;
        const int baseline = static_cast<int>(li) * (lineHeight + gap) + ascent;
        for (size_t ri = 0; ri < line.runs.size(); ++ri) {
            if (const SDL_Surface* s = drawn[li][ri].surface) {
                const int oy = baseline - drawn[li][ri].baseline;
                for (int y = 0; y < s->h; ++y) {
                    const int ty = oy + y;
                    // Glyph ink can reach past the measured box; rows and columns outside the
                    // block are cut off.
                    if (ty < 0 || ty >= height) continue;
                    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
                    for (int sx = 0; sx < s->w; ++sx) {
                        const int tx = x + sx;
                        if (tx < 0 || tx >= width) continue;
                        Uint8& c = coverage[static_cast<size_t>(ty) * static_cast<size_t>(width) + static_cast<size_t>(tx)];
                        // Neighbouring runs can overlap; the larger coverage wins, where a sum
                        // could pass 255 and a plain write could erase the earlier ink.
                        c = std::max(c, static_cast<Uint8>(row[sx] >> 24));
                    }
                }
            }
            x += line.runs[ri].width;
        }
    }
    for (auto& row : drawn)
        for (auto& d : row) SDL_FreeSurface(d.surface);

    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return result;
    // Every pixel is white, even the fully transparent ones, so a tint multiplies cleanly and
    // smoothing between pixels draws no dark fringe.
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < width; ++x)
            row[x] = (static_cast<Uint32>(coverage[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]) << 24) |
                     0xFFFFFFu;
    }
    result.surface = out;
    return result;
}

}  // namespace lumora::window
