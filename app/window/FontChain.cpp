/*
 * Finds a face for a character and hands out its SDL_ttf font, opening files only when first
 * needed. SystemFaces builds the ordered list that the constructor turns into slots; FaceFor walks
 * those slots through Provides, which opens a face through Font if it has to. A slot holds a
 * single TTF_Font for all sizes, so callers should ask Font again before drawing at a given size.
 */
#include "app/window/FontChain.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "engine/platform/Log.h"

namespace lumora::window {

namespace {
constexpr int kProbePixels = 16;  // coverage does not depend on the size; some size must be open

// The error_code form makes an unreadable path count as no file instead of throwing.
bool IsFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}
}  // namespace

FontChain::FontChain(std::vector<Face> faces) {
    if (!TTF_WasInit()) TTF_Init();
    for (auto& f : faces) faces_.push_back({std::move(f)});
}

FontChain::~FontChain() {
    for (auto& s : faces_)
        if (s.font) TTF_CloseFont(s.font);
}

TTF_Font* FontChain::Font(int i, int pixelSize) {
    if (i < 0 || i >= size()) return nullptr;
    Slot& s = faces_[static_cast<size_t>(i)];
    // Failure is remembered, so a bad file is logged once and not tried again for each character.
    if (s.failed) return nullptr;
    if (!s.font) {
        s.font = TTF_OpenFontIndex(s.face.file.string().c_str(), pixelSize, s.face.index);
        if (!s.font) {
            s.failed = true;
            engine::Log::Warning("Font '" + s.face.file.string() + "' could not be opened: " + TTF_GetError());
            return nullptr;
        }
        s.pixelSize = pixelSize;
    } else if (s.pixelSize != pixelSize) {
        // Resizes the open font in place: a pointer obtained earlier for 16 pixels is the same
        // object and now draws at the new size.
        TTF_SetFontSize(s.font, pixelSize);
        s.pixelSize = pixelSize;
    }
    return s.font;
}

bool FontChain::Provides(int i, char32_t ch) {
    if (i < 0 || i >= size()) return false;
    Slot& s = faces_[static_cast<size_t>(i)];
    // An open font is probed at its current size; going through Font would shrink it to the probe
    // size under a caller still using it.
    TTF_Font* font = s.font ? s.font : Font(i, kProbePixels);
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(ch)) != 0;
}

int FontChain::FaceFor(char32_t ch, const char* script) {
    // For script "Arab", a face listing "Arab" wins over earlier faces that also have the letter.
    // A null or empty script, or preferred faces lacking the glyph, leads to the plain search in
    // list order.
    if (script && *script)
        for (int i = 0; i < size(); ++i) {
            const auto& scripts = faces_[static_cast<size_t>(i)].face.scripts;
            if (std::find(scripts.begin(), scripts.end(), script) != scripts.end() && Provides(i, ch)) return i;
        }
    for (int i = 0; i < size(); ++i)
        if (Provides(i, ch)) return i;
    return -1;
}

std::vector<FontChain::Face> FontChain::SystemFaces() {
    std::vector<Face> faces;
    std::set<std::string> missing;  // packages
    // Adds the first candidate that exists. The set merges repeated package names, so three absent
    // CJK faces give one warning.
    auto add = [&](std::initializer_list<const char*> candidates, long index, std::vector<std::string> scripts,
                   const char* package) {
        for (const char* p : candidates)
            if (IsFile(p)) {
                faces.push_back({p, index, std::move(scripts)});
                return;
            }
        missing.insert(package);
    };
    // The variable's path is not checked here; a wrong one surfaces when Font first tries to open
    // it.
    if (const char* env = std::getenv("LUMORA_FONT"); env && *env) faces.push_back({env, 0, {}});
    else add({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf"}, 0, {},
             "fonts-dejavu-core");
    add({"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"}, 0, {}, "fonts-noto-core");
    add({"/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf"}, 0, {"Arab"}, "fonts-noto-core");
    add({"/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf"}, 0, {"Thai"}, "fonts-noto-core");
    // One collection holds every CJK region; Han letters take the region the rest of the text
    // belongs to (see TextLayout), since the same code point is drawn differently in each.
    const char* cjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    // The three entries share a file and differ by index. Without a script, a character found in
    // all three, and in no earlier face, goes to index 0.
    add({cjk}, 0, {"Jpan", "Hira", "Kana"}, "fonts-noto-cjk");
    add({cjk}, 1, {"Kore", "Hang"}, "fonts-noto-cjk");
    add({cjk}, 2, {"Hans", "Hani"}, "fonts-noto-cjk");
    for (const auto& package : missing)
        engine::Log::Warning("Fonts of " + package + " are not installed: some languages draw as boxes");
    return faces;
}

}  // namespace lumora::window
