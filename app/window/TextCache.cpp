/*
 * Turns a text into a texture once and hands the same one back while it stays in use. Get builds a
 * key, stamps the entry with the current frame and renders through the layout on a miss; EndFrame
 * advances that frame count and sweeps out what has gone stale. EndFrame has to be called once a
 * frame, since without it nothing ages and no texture is freed before the destructor.
 */
#include "app/window/TextCache.h"

#include <algorithm>

namespace lumora::window {

namespace {
// With a sweep every 60 frames, an entry goes 180 to 239 frames after its last use.
constexpr std::uint64_t kKeepFrames = 180;
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 400;
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::vector<FontChain::Face> fonts)
    : renderer_(renderer), fonts_(std::move(fonts)), layout_(fonts_) {}

TextCache::~TextCache() {
    for (auto& [k, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

std::string TextCache::StripTags(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            std::string_view tag = close == std::string::npos ? std::string_view{}
                                                              : std::string_view(text).substr(i + 1, close - i - 1);
            if (!tag.empty() && tag[0] == '/') tag.remove_prefix(1);
            // The name must be the whole tag or end at '=': "color=#fff" matches, while "bold" is
            // not taken for "b" and stays in the text.
            auto known = [&](std::string_view name) {
                return tag.substr(0, name.size()) == name &&
                       (tag.size() == name.size() || tag[name.size()] == '=');
            };
            if (known("b") || known("i") || known("color") || known("size") || known("material") || known("quad")) {
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

const TextCache::Entry* TextCache::Get(const std::string& text, int pixelSize, int wrapWidth, Align align) {
    if (text.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    // The text comes last, so colons inside it cannot make two different requests share a key.
    std::string key = std::to_string(pixelSize) + ':' + std::to_string(wrapWidth) + ':' +
                      std::to_string(static_cast<int>(align)) + ':' + text;
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUse = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
    Entry e;
    e.lastUse = frame_;
    const TextLayout::Rendered drawn = layout_.Render(text, pixelSize, std::max(0, wrapWidth), align);
    if (SDL_Surface* s = drawn.surface) {
        e.width = s->w;
        e.height = s->h;
        e.rightToLeft = drawn.rightToLeft;
        e.texture = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
        if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    }
    // A failed rendering is kept as well, with a null texture, so it is not tried again each
    // frame. Map elements do not move, so the returned pointer holds until a sweep erases the
    // entry.
    auto& slot = entries_.emplace(std::move(key), e).first->second;
    return slot.texture ? &slot : nullptr;
}

void TextCache::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    std::erase_if(entries_, [this](auto& kv) {
        if (frame_ - kv.second.lastUse < kKeepFrames) return false;
        if (kv.second.texture) SDL_DestroyTexture(kv.second.texture);
        return true;
    });
}

}  // namespace lumora::window
