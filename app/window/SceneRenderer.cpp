/*
 * Paints the current world's canvases, and the particle systems outside them, onto an SDL
 * renderer. Draw sorts the canvases and fetches missing art; DrawCanvas works out where each one
 * sits, and Walk descends its objects carrying a transform, an alpha and a clip. The per-kind draw
 * methods reduce a graphic to quads or triangles in local units. These reach EmitQuad, which
 * copies upright quads directly on a software renderer, or Emit, which gathers triangles until the
 * texture or clip changes. A direct copy flushes that batch first, so later things still land on
 * top. The members area_, clearPending_ and the batch are shared by all these steps and depend on
 * their order.
 */
#include "app/window/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "app/window/ArtCache.h"
#include "app/window/TextCache.h"
#include "app/window/TextFit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistry.h"
#include "engine/ui/VectorImage.h"
#include "engine/ui/VertexHelper.h"

using namespace engine;

namespace lumora::window {

// The longer of the two mapped unit axes: a map that stretches x by 2 and y by 3 gives 3.
float Affine::Scale() const noexcept {
    return std::max(std::sqrt(a * a + b * b), std::sqrt(c * c + d * d));
}

namespace {

constexpr float kSliceShare = 0.25f;  // of the texture on each side of a sliced image
constexpr float kSliceMaxUnits = 48;  // border of a sliced image in its own units, at most

// Rotates the scaled x and y axes and keeps only their x and y parts, so a turn out of the plane
// shows as flattening. The position is passed in because a rectangle's depends on its parent's
// rectangle.
Affine LocalAffine(const Transform& t, Vector2 position) {
    Quaternion q = t.localRotation();
    Vector3 s = t.localScale();
    Vector3 ax = q * Vector3{s.x, 0, 0};
    Vector3 ay = q * Vector3{0, s.y, 0};
    return {ax.x, ax.y, ay.x, ay.y, position.x, position.y};
}

// Alpha is multiplied in before the clamp, and channels above 1 stop at 255. A value of 0.5 is
// 127.5 and rounds to 128.
SDL_Color ToColor(const Color& c, float alpha) {
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a * alpha)};
}

// The part of `r` a sprite of aspect `aspect` (w/h) fills when its aspect is kept.
Rect FitAspect(const Rect& r, float aspect) {
    // A 200 x 100 rectangle with aspect 1 gives a centred 100 x 100 square, 50 units in from the
    // left. Without a usable aspect or size the rectangle comes back unchanged.
    if (aspect <= 0 || r.width <= 0 || r.height <= 0) return r;
    float w = r.width, h = r.height;
    if (w / h > aspect) w = h * aspect;
    else h = w / aspect;
    return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

// UVs run down the texture while local y runs up.
Vector2 UvAt(const Rect& r, Vector2 p) {
    // The top edge gives v = 0 and the bottom edge v = 1. An empty side gives 0 instead of
    // dividing by zero.
    return {r.width != 0 ? (p.x - r.x) / r.width : 0, r.height != 0 ? 1 - (p.y - r.y) / r.height : 0};
}

// Disabled components do not count. `out` is written only when the result is true.
bool Has(const GameObject& go, const Component*& out, const TypeInfo& type) {
    for (const auto& c : go.Components())
        if (c->enabled() && c->GetType().IsA(type)) {
            out = c.get();
            return true;
        }
    return false;
}

}  // namespace

// Clips that do not overlap give an inverted rectangle, with x1 below x0 or y1 below y0, so
// callers test for an empty result before drawing.
SceneRenderer::Clip SceneRenderer::Clip::Intersect(const Clip& o) const noexcept {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, ArtCache& art, TextCache& text)
    : renderer_(renderer), art_(art), text_(text) {
    SDL_RendererInfo info{};
    // Direct copies are for the software renderer alone. The target format is set only when the
    // renderer can draw into textures; while it is unset, ScaledCopy and CopyStretched decline and
    // quads are scaled as they are drawn.
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        directCopies_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        if ((info.flags & SDL_RENDERER_TARGETTEXTURE) && info.num_texture_formats > 0)
            targetFormat_ = static_cast<int>(info.texture_formats[0]);
    }
}

// The kept textures belong to this object. The renderer must still exist at this point, because
// destroying an SDL renderer frees its textures as well.
SceneRenderer::~SceneRenderer() {
    for (auto& st : stretched_)
        if (st.result) SDL_DestroyTexture(st.result);
    for (auto& [key, copy] : scaled_) SDL_DestroyTexture(copy.texture);
}

// Mixes in the size fields one after another, so their order counts and a swapped width and height
// normally hash apart.
std::size_t SceneRenderer::ScaledKeyHash::operator()(const ScaledKey& k) const noexcept {
    std::size_t h = std::hash<const void*>{}(k.source);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h}) h = h * 1000003u ^ static_cast<std::size_t>(v);
    return h;
}

// Counts four bytes a pixel. Stretched copies count by the capacity of their texture, which can be
// larger than the part in use.
std::size_t SceneRenderer::keptBytes() const noexcept {
    std::size_t bytes = scaledBytes_;
    for (const auto& st : stretched_) bytes += static_cast<std::size_t>(st.capacityW) * static_cast<std::size_t>(st.capacityH) * 4;
    return bytes;
}

void SceneRenderer::ReleaseScaled(bool allButRecent) {
    // A kept copy lives a few frames past its last use, far shorter than the art and text caches
    // keep a texture unused, so it never outlives the texture it was made from.
    const std::uint64_t keep = allButRecent ? 1 : 30;
    // With `allButRecent`, only copies used in this frame or the one before stay. The bytes taken
    // off must match what ScaledCopy added for the same key, or the budget drifts.
    std::erase_if(scaled_, [&](auto& kv) {
        if (frame_ - kv.second.lastUse <= keep) return false;
        SDL_DestroyTexture(kv.second.texture);
        scaledBytes_ -= static_cast<std::size_t>(kv.first.w) * static_cast<std::size_t>(kv.first.h) * 4;
        return true;
    });
}

// Gives a copy of one part of a texture, already scaled to w by h, so a sprite drawn at a steady
// size is scaled once and then copied pixel for pixel. Null means no copy could be kept, and
// EmitQuad then scales while drawing.
SDL_Texture* SceneRenderer::ScaledCopy(SDL_Texture* texture, const SDL_Rect& src, int w, int h, const Clip& clip) {
    if (!targetFormat_ || w <= 0 || h <= 0) return nullptr;
    ScaledKey key{texture, src.x, src.y, src.w, src.h, w, h};
    if (auto it = scaled_.find(key); it != scaled_.end()) {
        it->second.lastUse = frame_;
        return it->second.texture;
    }
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    // When the budget is full, copies not used lately go first. If that does not make room the
    // request is refused, so copies in current use are not thrown out and remade within the frame.
    if (scaledBytes_ + bytes > kScaledBudget) ReleaseScaled(true);
    if (scaledBytes_ + bytes > kScaledBudget) return nullptr;
    SDL_Texture* copy = SDL_CreateTexture(renderer_, static_cast<Uint32>(targetFormat_), SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return nullptr;
    SDL_SetRenderTarget(renderer_, copy);
    // Without blending, the alpha values are carried over as they are and not mixed with the new
    // texture's contents. The modulation is reset because a tint from an earlier draw stays on a
    // texture; the copy has to be neutral to serve any colour.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderCopy(renderer_, texture, &src, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    // EmitQuad applied its clip before calling, and its copy right after this relies on it, so the
    // clip is set again once the target has changed back.
    ApplyClip(clip);
    scaled_.emplace(key, Scaled{copy, frame_});
    scaledBytes_ += bytes;
    ++stats_.rescaled;
    return copy;
}

// Draws a large opaque picture from a kept, already stretched copy. The su and sv values are
// texels, the x and y values target pixels. False means nothing was drawn and the caller must draw
// the quad another way; true also covers a quad of which nothing shows.
bool SceneRenderer::CopyStretched(SDL_Texture* texture, float su0, float sv0, float su1, float sv1, float x0, float y0,
                                  float x1, float y1, const Clip& clip) {
    if (!targetFormat_ || su1 <= su0 || sv1 <= sv0) return false;
    const float kx = (x1 - x0) / (su1 - su0), ky = (y1 - y0) / (sv1 - sv0);  // target pixels per texel
    // The whole target pixels that show.
    const int dx0 = std::max(0, static_cast<int>(std::floor(std::max(x0, clip.x0))));
    const int dy0 = std::max(0, static_cast<int>(std::floor(std::max(y0, clip.y0))));
    const int dx1 = std::min(targetW_, static_cast<int>(std::ceil(std::min(x1, clip.x1))));
    const int dy1 = std::min(targetH_, static_cast<int>(std::ceil(std::min(y1, clip.y1))));
    if (dx1 <= dx0 || dy1 <= dy0) return true;
    const int dw = dx1 - dx0, dh = dy1 - dy0;

    Stretched* slot = nullptr;
    // A slot that already holds this texture wins, then one not yet used in this frame, then a new
    // one. With two slots in use, a third large picture is refused and takes the ordinary path.
    for (auto& st : stretched_)
        if (st.source == texture) slot = &st;
    if (!slot) {
        for (auto& st : stretched_)
            if (!slot && !st.used) slot = &st;
        if (!slot) {
            if (stretched_.size() >= 2) return false;
            stretched_.emplace_back();
            slot = &stretched_.back();
        }
        slot->source = texture;
        // The old result texture stays for its capacity, but its contents belong to another
        // picture and must not be matched.
        slot->valid = false;
    }
    // Draw drops the texture of a slot that went a whole frame without this mark.
    slot->used = true;

    // Where the first pixel that shows sits in the kept copy, if it holds all that shows at
    // this scale (within half a pixel across the view).
    auto fits = [&](int& px, int& py) {
        if (!slot->valid || slot->region.w <= 0 || slot->region.h <= 0) return false;
        // The scale the copy was really made at. It can differ a little from kx and ky because the
        // copy's size was rounded to whole pixels.
        const float cx = static_cast<float>(slot->w) / static_cast<float>(slot->region.w);
        const float cy = static_cast<float>(slot->h) / static_cast<float>(slot->region.h);
        // The scale error is weighed over the visible width: at 1000 pixels, an error of 0.0004
        // adds up to 0.4 pixels and passes, while 0.001 makes a whole pixel and fails.
        if (std::abs(kx / cx - 1) * static_cast<float>(dw) > 0.5f || std::abs(ky / cy - 1) * static_cast<float>(dh) > 0.5f)
            return false;
        // Finds the texel under the first visible pixel, then its place in the copy. With a region
        // starting at texel 100 and a scale of 2, texel 150 lies at pixel 100.
        const float u = su0 + (static_cast<float>(dx0) - x0) / kx, v = sv0 + (static_cast<float>(dy0) - y0) / ky;
        px = static_cast<int>(std::lround((u - static_cast<float>(slot->region.x)) * cx));
        py = static_cast<int>(std::lround((v - static_cast<float>(slot->region.y)) * cy));
        return px >= 0 && py >= 0 && px + dw <= slot->w && py + dh <= slot->h;
    };
    int px = 0, py = 0;
    if (!fits(px, py)) {
        // Stretched anew. At the scale it already had, the picture is being dragged: take a
        // margin around what shows so the next frames find their part in the copy.
        bool sameScale = false;
        if (slot->valid && slot->region.w > 0 && slot->region.h > 0) {
            const float cx = static_cast<float>(slot->w) / static_cast<float>(slot->region.w);
            const float cy = static_cast<float>(slot->h) / static_cast<float>(slot->region.h);
            sameScale = std::abs(kx / cx - 1) * static_cast<float>(dw) <= 0.5f &&
                        std::abs(ky / cy - 1) * static_cast<float>(dh) <= 0.5f;
        }
        // An eighth of the target's longer side: 240 pixels on a 1080 x 1920 target. While the
        // scale is changing a margin would be wasted, as the next frame needs a new copy anyway.
        const float margin = sameScale ? static_cast<float>(std::max(targetW_, targetH_)) / 8 : 0;
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        // The region may not leave the quad's own source area, since a texture can hold other art
        // beside it, nor the texture itself.
        const float lo = std::max(0.0f, std::floor(su0)), hi = std::min(static_cast<float>(tw), std::ceil(su1));
        const float vlo = std::max(0.0f, std::floor(sv0)), vhi = std::min(static_cast<float>(th), std::ceil(sv1));
        // Turns the visible span plus margin back into texels and widens it to whole ones, because
        // the source rectangle of the copy below takes integers.
        const float ru0 = std::clamp(std::floor(su0 + (static_cast<float>(dx0) - margin - x0) / kx), lo, hi);
        const float ru1 = std::clamp(std::ceil(su0 + (static_cast<float>(dx1) + margin - x0) / kx), lo, hi);
        const float rv0 = std::clamp(std::floor(sv0 + (static_cast<float>(dy0) - margin - y0) / ky), vlo, vhi);
        const float rv1 = std::clamp(std::ceil(sv0 + (static_cast<float>(dy1) + margin - y0) / ky), vlo, vhi);
        SDL_Rect region{static_cast<int>(ru0), static_cast<int>(rv0), static_cast<int>(ru1 - ru0), static_cast<int>(rv1 - rv0)};
        if (region.w <= 0 || region.h <= 0) return false;
        const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(region.w) * kx)));
        const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(region.h) * ky)));
        // The texture only grows while its slot stays in use, so changes in the region's size
        // during a drag do not allocate one each time.
        if (!slot->result || slot->capacityW < w || slot->capacityH < h) {
            if (slot->result) SDL_DestroyTexture(slot->result);
            slot->capacityW = std::max(w, slot->capacityW);
            slot->capacityH = std::max(h, slot->capacityH);
            slot->result = SDL_CreateTexture(renderer_, static_cast<Uint32>(targetFormat_), SDL_TEXTUREACCESS_TARGET,
                                             slot->capacityW, slot->capacityH);
            if (!slot->result) {
                // A zero capacity keeps keptBytes from counting a texture that does not exist and
                // makes the next attempt create one.
                slot->capacityW = slot->capacityH = 0;
                slot->valid = false;
                return false;
            }
        }
        SDL_SetRenderTarget(renderer_, slot->result);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        // Only this corner is redrawn. What lies beyond w and h in a larger texture is left from
        // before, which is why `fits` tests against w and h and not the capacity.
        SDL_Rect into{0, 0, w, h};
        SDL_RenderCopy(renderer_, texture, &region, &into);
        SDL_SetRenderTarget(renderer_, nullptr);
        ApplyClip(clip);
        slot->region = region;
        slot->w = w;
        slot->h = h;
        slot->valid = true;
        ++stats_.restretched;
        // Run again for the px and py of the new region. They are filled in before the final
        // bounds test, so they can be clamped even when that test fails.
        if (!fits(px, py)) {
            // Rounding at the picture's own edge: keep to the copy.
            px = std::clamp(px, 0, std::max(0, w - dw));
            py = std::clamp(py, 0, std::max(0, h - dh));
        }
    }
    SDL_Rect from{px, py, std::min(dw, slot->w - px), std::min(dh, slot->h - py)};
    SDL_Rect to{dx0, dy0, from.w, from.h};
    // The pictures that come here are opaque and untinted, so the pixels replace what lies beneath
    // without blending.
    SDL_SetTextureBlendMode(slot->result, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, slot->result, &from, &to);
    return true;
}

// Maps the origin and the two unit points; the differences are the axes. A rectangle scaled by 2
// and moved to (5, 7) gives (2, 0), (0, 2) and the offset (5, 7).
Affine SceneRenderer::LocalToWorld(const RectTransform& rt) {
    Vector3 o = rt.TransformPoint({0, 0, 0});
    Vector3 x = rt.TransformPoint({1, 0, 0});
    Vector3 y = rt.TransformPoint({0, 1, 0});
    return {x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
}

Affine SceneRenderer::WorldToScreen(const Canvas& root) const {
    // The engine's pixels count upwards and the target's downwards. At a pixel scale of 0.5 on a
    // target 960 high, (100, 200) lands at (50, 860).
    Affine flip{pixelScale_, 0, 0, -pixelScale_, 0, static_cast<float>(targetH_)};
    Camera* cam = nullptr;
    if (root.renderMode == RenderMode::ScreenSpaceCamera) cam = root.worldCamera.Get();
    else if (root.renderMode == RenderMode::WorldSpace) cam = root.worldCamera ? root.worldCamera.Get() : Camera::main();
    // Without a camera, the canvas's world units are taken as screen pixels.
    if (!cam) return flip;
    // The points are sampled at the canvas's own depth, because a flat map like this one cannot
    // hold a scale that changes with distance.
    float z = root.transform() ? root.transform()->position().z : 0;
    Vector3 o = cam->WorldToScreenPoint({0, 0, z});
    Vector3 x = cam->WorldToScreenPoint({1, 0, z});
    Vector3 y = cam->WorldToScreenPoint({0, 1, z});
    return flip * Affine{x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
}

void SceneRenderer::Draw() {
    stats_ = {};
    ++frame_;
    // A copy last used in frame 30 survives the sweep of frame 60, where the gap is exactly 30,
    // and goes in frame 90.
    if (frame_ % 30 == 0) ReleaseScaled(false);
    if (frame_ % 300 == 0) std::erase_if(fits_, [this](const auto& kv) { return frame_ - kv.second.lastUse > 300; });
    // A kept copy not drawn last frame may name a texture since let go: forget it.
    for (auto& st : stretched_) {
        if (!st.used) {
            st.source = nullptr;
            st.valid = false;
            if (st.result) SDL_DestroyTexture(st.result);
            st.result = nullptr;
            st.capacityW = st.capacityH = 0;
        }
        // CopyStretched sets the mark again in this frame if the picture is still drawn.
        st.used = false;
    }
    SDL_GetRendererOutputSize(renderer_, &targetW_, &targetH_);
    // Target pixels per game pixel, from the widths alone: a 540 wide target showing a 1080 wide
    // screen gives 0.5.
    pixelScale_ = Screen::width() > 0 ? static_cast<float>(targetW_) / static_cast<float>(Screen::width()) : 1;
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The clear is put off until the first draw, which can make it needless. Each way out of this
    // method therefore ends in BeforeDrawing, so an empty frame is cleared too.
    clearPending_ = true;
    Runtime* world = Runtime::TryCurrent();
    if (!world) {
        BeforeDrawing(false);
        return;
    }

    // Canvases that do not sort on their own are left out, since Walk reaches them through their
    // parents.
    order_.clear();
    for (Canvas* c : world->Module<UIRegistry>().canvases())
        if (c && c->isActiveAndEnabled() && c->sortsOnItsOwn()) order_.push_back(c);
    // Sorting layer first, then order within the layer. The stable sort keeps the registry's order
    // between equals, so their overlap does not flicker.
    std::stable_sort(order_.begin(), order_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingLayerValue() != b->sortingLayerValue()) return a->sortingLayerValue() < b->sortingLayerValue();
        return a->sortingOrder < b->sortingOrder;
    });
    PrefetchArt();
    for (Canvas* c : order_) DrawCanvas(*c);

    // Particle systems outside any canvas draw through the main camera, over the canvases.
    for (ParticleSystem* ps : Object::FindObjectsOfType<ParticleSystem>()) {
        if (!ps->isActiveAndEnabled() || ps->particleCount() == 0) continue;
        const Component* any = nullptr;
        bool inCanvas = false;
        // Looks for an enabled canvas from the object itself upwards. Systems below one were
        // already handled by Walk, and drawing them again would double them.
        for (const GameObject* g = ps->gameObject(); g && !inCanvas; g = g->parent())
            inCanvas = Has(*g, any, Canvas::StaticType());
        if (inCanvas) continue;
        Affine flip{pixelScale_, 0, 0, -pixelScale_, 0, static_cast<float>(targetH_)};
        Affine w2s = flip;
        if (Camera* cam = Camera::main()) {
            Vector3 o = cam->WorldToScreenPoint({0, 0, 0});
            Vector3 x = cam->WorldToScreenPoint({1, 0, 0});
            Vector3 y = cam->WorldToScreenPoint({0, 1, 0});
            w2s = flip * Affine{x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
        }
        Transform* t = ps->transform();
        Vector3 o = t->TransformPoint({0, 0, 0}), x = t->TransformPoint({1, 0, 0}), y = t->TransformPoint({0, 1, 0});
        Affine l2w{x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
        Clip screen{0, 0, static_cast<float>(targetW_), static_cast<float>(targetH_)};
        DrawParticles(*ps, w2s * l2w, w2s, 1, screen);
    }
    // The last batch still names a texture held by a cache, so it has to go out before the caches
    // end their frame.
    Flush();
    BeforeDrawing(false);
    text_.EndFrame();
    art_.EndFrame();
}

// Gathers the missing art of all canvases into one request ahead of drawing. A sprite used several
// times may be listed several times.
void SceneRenderer::PrefetchArt() {
    wanted_.clear();
    for (Canvas* c : order_) CollectMissingArt(*c->gameObject());
    if (!wanted_.empty()) art_.Prefetch(wanted_);
}

// An inactive object ends the descent for its whole branch. Alpha and masks are not looked at, so
// art of faded or clipped objects is fetched as well.
void SceneRenderer::CollectMissingArt(GameObject& go) {
    if (!go.activeSelf()) return;
    const auto& components = go.Components();
    for (size_t i = 1; i < components.size(); ++i) {
        const Component* comp = components[i].get();
        if (!comp->enabled()) continue;
        const Sprite* sprite = nullptr;
        // A graphic without a sprite of its own, such as a text, leaves `sprite` null but still
        // ends the search, matching the choice Walk makes.
        if (auto* image = dynamic_cast<const Image*>(comp)) sprite = image->sprite.Get();
        else if (auto* vector = dynamic_cast<const VectorImage*>(comp)) sprite = vector->sprite.Get();
        else if (!dynamic_cast<const Graphic*>(comp)) continue;
        // The size is cut to whole numbers just as ArtOf does, so the fetch asks for the size that
        // the drawing will.
        if (sprite && !art_.Has(sprite->GetName()))
            wanted_.push_back({sprite->GetName(), static_cast<int>(sprite->size().x), static_cast<int>(sprite->size().y)});
        break;  // only the first graphic of an object is drawn
    }
    for (const auto& child : go.Children()) CollectMissingArt(*child);
}

void SceneRenderer::DrawCanvas(Canvas& canvas) {
    auto* rt = canvas.rectTransform();
    if (!rt) return;
    const Canvas* root = canvas.rootCanvas();
    // A canvas that reports no root serves as its own.
    if (!root) root = &canvas;
    Affine w2s = WorldToScreen(*root);
    Clip clip{0, 0, static_cast<float>(targetW_), static_cast<float>(targetH_)};
    float alpha = 1;
    // A canvas sorting on its own still sits inside its parents' groups and masks.
    bool groupsDecided = false;
    // Starts at the parent, because Walk applies the canvas's own group and mask. Groups of 0.5
    // and 0.8 above it give an alpha of 0.4. A group that ignores its parents stops the
    // multiplying, but masks further up still cut.
    for (const GameObject* g = canvas.gameObject()->parent(); g; g = g->parent()) {
        for (const auto& c : g->Components()) {
            if (!c->enabled()) continue;
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && !groupsDecided) {
                alpha *= group->alpha;
                if (group->ignoreParentGroups) groupsDecided = true;
            } else if (dynamic_cast<const RectMask2D*>(c.get())) {
                if (auto* mrt = dynamic_cast<RectTransform*>(g->transform())) {
                    Affine m = w2s * LocalToWorld(*mrt);
                    Rect r = mrt->rect();
                    Vector2 p[4] = {m.Apply(r.min()), m.Apply({r.xMax(), r.y}), m.Apply(r.max()), m.Apply({r.x, r.yMax()})};
                    // The clip is the upright box around the mapped corners, so a rotated mask
                    // cuts less than its exact outline.
                    Clip mc{p[0].x, p[0].y, p[0].x, p[0].y};
                    for (auto& q : p) {
                        mc.x0 = std::min(mc.x0, q.x); mc.y0 = std::min(mc.y0, q.y);
                        mc.x1 = std::max(mc.x1, q.x); mc.y1 = std::max(mc.y1, q.y);
                    }
                    clip = clip.Intersect(mc);
                }
            }
        }
    }
    if (alpha <= 0 || clip.Empty()) return;
    // The canvas's own place: its parent's map, then the rest of the walk as usual.
    Transform* parent = rt->parent();
    Affine parentToScreen = w2s;
    Rect parentRect{};
    // A parent with a plain transform has no rectangle, so the canvas is then placed against an
    // empty one.
    if (auto* prt = dynamic_cast<RectTransform*>(parent)) {
        parentToScreen = w2s * LocalToWorld(*prt);
        parentRect = prt->rect();
    } else if (parent) {
        Vector3 o = parent->TransformPoint({0, 0, 0}), x = parent->TransformPoint({1, 0, 0}),
                y = parent->TransformPoint({0, 1, 0});
        parentToScreen = w2s * Affine{x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
    }
    // `sortRoot` is true for this first object alone; without it, Walk would skip a canvas that
    // overrides sorting.
    Walk(*canvas.gameObject(), parentToScreen, parentRect, alpha, clip, true, w2s);
}

// Draws one object and then its children. Alpha and clip are passed by value, so a group or mask
// affects its own branch and leaves siblings as they were.
void SceneRenderer::Walk(GameObject& go, const Affine& parentToScreen, const Rect& parentRect, float alpha, Clip clip,
                         bool sortRoot, const Affine& worldToScreen) {
    if (!go.activeInHierarchy()) return;
    Transform* tr = go.transform();
    if (!tr) return;
    auto* rt = dynamic_cast<RectTransform*>(tr);
    Vector2 lp = rt ? rt->LocalPositionIn(parentRect) : Vector2{tr->localPosition().x, tr->localPosition().y};
    Affine m = parentToScreen * LocalAffine(*tr, lp);
    Rect r = rt ? rt->RectIn(parentRect) : Rect{};

    const Graphic* graphic = nullptr;
    const ParticleSystem* particles = nullptr;
    const auto& components = go.Components();
    // The components are all read before anything is drawn, so a group or mask also applies to a
    // graphic listed before it on the same object.
    for (size_t i = 1; i < components.size(); ++i) {
        Component* comp = components[i].get();
        if (!comp->enabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(comp)) {
            // Only the first enabled graphic is kept. For particle systems the last enabled one
            // counts.
            if (!graphic) graphic = g;
        } else if (auto* canvas = dynamic_cast<Canvas*>(comp)) {
            // Leaves with the whole branch undrawn, since Draw has this canvas in its own list and
            // would paint it twice otherwise.
            if (!sortRoot && canvas->overrideSorting) return;  // drawn in its own turn
        } else if (auto* group = dynamic_cast<CanvasGroup*>(comp)) {
            // A group that ignores its parents drops the alpha gathered so far: under 0.5, an
            // alpha of 0.8 stays 0.8 where it would normally become 0.4.
            alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
        } else if (dynamic_cast<RectMask2D*>(comp)) {
            Vector2 p[4] = {m.Apply(r.min()), m.Apply({r.xMax(), r.y}), m.Apply(r.max()), m.Apply({r.x, r.yMax()})};
            Clip mc{p[0].x, p[0].y, p[0].x, p[0].y};
            for (auto& q : p) {
                mc.x0 = std::min(mc.x0, q.x); mc.y0 = std::min(mc.y0, q.y);
                mc.x1 = std::max(mc.x1, q.x); mc.y1 = std::max(mc.y1, q.y);
            }
            clip = clip.Intersect(mc);
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(comp)) {
            particles = ps;
        }
    }
    // Nothing under a faded group or outside a mask shows.
    if (alpha <= 0.002f || clip.Empty()) return;
    // A graphic that builds its own quads from the object's particle system draws them instead.
    const VertexHelper* built = graphic ? graphic->builtMesh() : nullptr;
    // The object's graphic goes first, its particles over it, and the children over both. A
    // graphic of another kind that has built no mesh draws nothing.
    if (graphic) {
        if (auto* image = dynamic_cast<const Image*>(graphic)) DrawImage(*image, r, m, alpha, clip);
        else if (auto* vector = dynamic_cast<const VectorImage*>(graphic)) DrawVectorImage(*vector, r, m, alpha, clip);
        else if (auto* text = dynamic_cast<const Text*>(graphic)) DrawText(*text, r, m, alpha, clip);
        else if (built) DrawBuiltMesh(*graphic, *built, m, alpha, clip);
    }
    if (particles && !built && particles->particleCount() > 0) DrawParticles(*particles, m, worldToScreen, alpha, clip);
    // Later children cover earlier ones.
    for (const auto& child : go.Children()) Walk(*child, m, r, alpha, clip, false, worldToScreen);
}

namespace {
// Puts the texture area back to the whole texture when a graphic is done.
struct AreaReset {
    // Works on every way out of a draw method. Text and particle quads count on the whole texture
    // being set. Resetting before the batch is flushed does no harm, because Emit has already
    // worked the area into the vertices.
    Rect& area;
    ~AreaReset() { area = {0, 0, 1, 1}; }
};
}  // namespace

// Besides its result this sets area_ to the sprite's part of the texture, so a caller needs an
// AreaReset in place first.
SceneRenderer::SpriteArt SceneRenderer::ArtOf(const Sprite* sprite) {
    // A sprite without art, or plain white art, is a flat rectangle of the graphic's colour.
    SpriteArt art{art_.white(), 0, true};
    if (!sprite) return art;
    const auto& e = art_.Get(sprite->GetName(), static_cast<int>(sprite->size().x), static_cast<int>(sprite->size().y));
    // Art that could not be had leaves the white texture with aspect 0, which callers read as
    // having no shape to preserve.
    if (!e.texture) return art;
    if (e.plain) return {art_.white(), static_cast<float>(e.width) / static_cast<float>(std::max(1, e.height)), true};
    area_ = {e.u, e.v, e.uw, e.vh};
    // The border is handed out as a pointer into the cache's entry, meant for use during this one
    // draw.
    return {e.texture, static_cast<float>(e.width) / static_cast<float>(std::max(1, e.height)), e.opaque, &e.border};
}

void SceneRenderer::DrawImage(const Image& image, const Rect& rect, const Affine& m, float alpha, const Clip& clip) {
    AreaReset reset{area_};
    SDL_Color color = ToColor(image.color, alpha);
    // An image without a sprite only takes input; colour fills name a plain sprite.
    const Sprite* sprite = image.sprite.Get();
    if (color.a == 0 || !sprite) return;
    const SpriteArt art = ArtOf(sprite);
    SDL_Texture* tex = art.texture;
    const bool opaque = art.opaque;
    Rect r = image.preserveAspect && art.aspect > 0 ? FitAspect(rect, art.aspect) : rect;
    Rect fullUv{0, 0, 1, 1};
    // A case that breaks falls through to the single whole quad at the end; one that has drawn its
    // own pieces returns.
    switch (image.type) {
    case Image::Type::Sliced: {
        // Flat colour looks the same sliced or whole, so one quad replaces nine.
        if (tex == art_.white()) break;
        // Borders in local units (left, top, right, bottom) and as shares of the sprite.
        float bl, bt, br, bb, ul, ut, ur, ub;
        if (art.border && *art.border && sprite) {
            // The art's own border, one local unit a sprite pixel as the corners were drawn.
            const auto& f = **art.border;
            ul = f[0], ut = f[1], ur = f[2], ub = f[3];
            const Vector2 size = sprite->size();
            bl = ul * size.x, bt = ut * size.y, br = ur * size.x, bb = ub * size.y;
        } else {
            // The border is at most 48 units and half the shorter side. For a 200 x 60 rectangle
            // that is 30.
            float b = std::min({kSliceMaxUnits, r.width * 0.5f, r.height * 0.5f,
                                std::min(r.width, r.height) * kSliceShare * 2});
            ul = ut = ur = ub = kSliceShare;
            bl = bt = br = bb = b;
        }
        // A rectangle narrower than its borders shrinks them alike, so the corners still meet.
        if (bl + br > r.width && bl + br > 0) {
            // Two borders of 30 in a width of 40 are both scaled by 2/3, to 20 each, which leaves
            // a middle of zero width.
            float k = r.width / (bl + br);
            bl *= k, br *= k;
        }
        if (bt + bb > r.height && bt + bb > 0) {
            float k = r.height / (bt + bb);
            bt *= k, bb *= k;
        }
        float xs[4] = {r.x, r.x + bl, r.xMax() - br, r.xMax()};
        // These run from the bottom up, so the bottom border comes first.
        float ys[4] = {r.y, r.y + bb, r.yMax() - bt, r.yMax()};
        // Upright, the slices meet on whole target pixels: rounded one by one they would leave
        // a pixel's seam between them at some scales.
        if (m.b == 0 && m.c == 0 && m.a != 0 && m.d != 0) {
            // Rounds on the target and maps back to local units. With a scale of 0.5 and an offset
            // of 10, x = 5 lands at 12.5, is moved to 13 and becomes 6. Neighbouring slices share
            // the same edge values and so stay joined.
            for (float& x : xs) x = (std::round(m.a * x + m.tx) - m.tx) / m.a;
            for (float& y : ys) y = (std::round(m.d * y + m.ty) - m.ty) / m.d;
        }
        float us[4] = {0, ul, 1 - ur, 1};
        // Falls from 1 to 0 because ys climbs while v runs down the texture.
        float vs[4] = {1, 1 - ub, ut, 0};
        // Corners keep their size, edges stretch one way and the middle both ways. Slices without
        // any extent are culled in EmitQuad.
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                EmitQuad(tex, m, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                         {us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]}, color, clip);
        return;
    }
    case Image::Type::Filled: {
        float f = image.fillAmount();
        if (f <= 0) return;
        if (f >= 1) break;
        if (image.fillMethod == Image::FillMethod::Horizontal || image.fillMethod == Image::FillMethod::Vertical) {
            bool horizontal = image.fillMethod == Image::FillMethod::Horizontal;
            bool fromEnd = image.fillOrigin == 1;  // right, or top
            // Rectangle and texture are cut by the same share, so the picture is uncovered and not
            // squeezed. A quarter of a 200 wide rectangle from the right is 50 wide and starts at
            // 150.
            Rect part = r;
            if (horizontal) {
                part.width = r.width * f;
                if (fromEnd) part.x = r.xMax() - part.width;
            } else {
                part.height = r.height * f;
                if (fromEnd) part.y = r.yMax() - part.height;
            }
            // Measured against the full rectangle. The upper corner has the smaller v, so the
            // quad's texture rectangle starts at u1.y.
            Vector2 u0 = UvAt(r, part.min()), u1 = UvAt(r, part.max());
            EmitQuad(tex, m, part, {u0.x, u1.y, u1.x - u0.x, u0.y - u1.y}, color, clip);
            return;
        }
        // Radial fills: a fan from the centre (360), an edge's middle (180) or a corner (90),
        // each ray cut where it leaves the rectangle.
        Vector2 centre = r.center();
        float start = 0, range = 2 * Mathf::PI;
        // Brings any origin into 0 to 3, negative ones included: -1 becomes 3.
        int o = ((image.fillOrigin % 4) + 4) % 4;
        if (image.fillMethod == Image::FillMethod::Radial360) {
            const float starts[4] = {-Mathf::PI / 2, 0, Mathf::PI / 2, Mathf::PI};  // bottom, right, top, left
            start = starts[o];
        } else if (image.fillMethod == Image::FillMethod::Radial180) {
            range = Mathf::PI;
            const Vector2 centres[4] = {{r.center().x, r.y}, {r.x, r.center().y}, {r.center().x, r.yMax()},
                                        {r.xMax(), r.center().y}};
            const float starts[4] = {Mathf::PI, Mathf::PI / 2, 0, -Mathf::PI / 2};
            centre = centres[o];
            start = starts[o];
        } else {
            range = Mathf::PI / 2;
            const Vector2 corners[4] = {r.min(), {r.x, r.yMax()}, r.max(), {r.xMax(), r.y}};
            const float starts[4] = {Mathf::PI / 2, 0, -Mathf::PI / 2, Mathf::PI};
            centre = corners[o];
            start = starts[o];
        }
        float dir = image.fillClockwise ? -1.0f : 1.0f;
        if (image.fillMethod != Image::FillMethod::Radial360 && image.fillClockwise) start += range, dir = -1;
        if (image.fillMethod != Image::FillMethod::Radial360 && !image.fillClockwise) dir = 1;
        // A full turn takes 48 steps and half a turn 24, with never fewer than 2.
        int steps = std::max(2, static_cast<int>(std::ceil(48 * f * range / (2 * Mathf::PI))));
        scratch_.clear();
        scratchIdx_.clear();
        scratch_.push_back({centre, UvAt(r, centre)});
        for (int i = 0; i <= steps; ++i) {
            float ang = start + dir * range * f * static_cast<float>(i) / static_cast<float>(steps);
            Vector2 d{std::cos(ang), std::sin(ang)};
            // The ray's length is the smallest distance to a side it heads for. Directions almost
            // parallel to a side skip that side, which avoids dividing by nearly zero.
            float t = 1e9f;
            if (d.x > 1e-6f) t = std::min(t, (r.xMax() - centre.x) / d.x);
            if (d.x < -1e-6f) t = std::min(t, (r.x - centre.x) / d.x);
            if (d.y > 1e-6f) t = std::min(t, (r.yMax() - centre.y) / d.y);
            if (d.y < -1e-6f) t = std::min(t, (r.y - centre.y) / d.y);
            if (t > 1e8f) t = 0;
            Vector2 p = centre + d * t;
            scratch_.push_back({p, UvAt(r, p)});
            if (i > 0) {
                // Vertex 0 is the centre and ray i is vertex i + 1, so each triangle joins the
                // centre to the ray before and to this one.
                scratchIdx_.push_back(0);
                scratchIdx_.push_back(i);
                scratchIdx_.push_back(i + 1);
            }
        }
        Emit(tex, m, scratch_.data(), static_cast<int>(scratch_.size()), scratchIdx_.data(),
             static_cast<int>(scratchIdx_.size()), color, clip);
        return;
    }
    default:
        break;
    }
    // The opaque mark goes along here, which lets EmitQuad skip blending and, for a picture over
    // the whole target, the clear.
    EmitQuad(tex, m, r, fullUv, color, clip, opaque);
}

// Follows the unsliced, unfilled path of DrawImage: the whole sprite on one quad.
void SceneRenderer::DrawVectorImage(const VectorImage& image, const Rect& rect, const Affine& m, float alpha,
                                    const Clip& clip) {
    AreaReset reset{area_};
    SDL_Color color = ToColor(image.color, alpha);
    // An image without a sprite only takes input; colour fills name a plain sprite.
    const Sprite* sprite = image.sprite.Get();
    if (color.a == 0 || !sprite) return;
    const SpriteArt art = ArtOf(sprite);
    SDL_Texture* tex = art.texture;
    const bool opaque = art.opaque;
    Rect r = image.preserveAspect && art.aspect > 0 ? FitAspect(rect, art.aspect) : rect;
    EmitQuad(tex, m, r, {0, 0, 1, 1}, color, clip, opaque);
}

// Asks for the text at its size in target pixels and divides the result by the scale again, so
// that the transform brings it back to about one texel a pixel. The colour goes on the quad and
// not into the cache request.
void SceneRenderer::DrawText(const Text& text, const Rect& r, const Affine& m, float alpha, const Clip& clip) {
    if (text.text().empty() || !text_.hasFont()) return;
    SDL_Color color = ToColor(text.color, alpha);
    if (color.a == 0) return;
    float scale = m.Scale();
    if (scale <= 0) return;
    // The alignment counts along the rows: 5 is column 2 in row 1, right and middle.
    int column = static_cast<int>(text.alignment) % 3;  // left, centre, right
    int row = static_cast<int>(text.alignment) / 3;     // upper, middle, lower
    auto align = column == 0 ? TextCache::Align::Left : column == 1 ? TextCache::Align::Center : TextCache::Align::Right;
    int wrap = std::max(0, static_cast<int>(r.width * scale));
    const std::string shown = text.richText ? TextCache::StripTags(text.text()) : text.text();
    int px = text.resizeTextForBestFit
                 ? BestFitPixels(text, shown, wrap, std::max(0, static_cast<int>(r.height * scale)), scale, align)
                 : static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale));
    // Text this small could not be read, so it is left out.
    if (px < 2) return;
    const auto* e = text_.Get(shown, px, wrap, align);
    if (!e) return;
    float w = static_cast<float>(e->width) / scale, h = static_cast<float>(e->height) / scale;
    // A right-to-left text starts at the right: the left column means "start".
    float x = column == 0 && !e->rightToLeft ? r.x : column == 1 ? r.center().x - w * 0.5f : r.xMax() - w;
    // Local y points up, so text in the upper row starts its own height below the top edge.
    float y = row == 0 ? r.yMax() - h : row == 1 ? r.center().y - h * 0.5f : r.y;
    EmitQuad(e->texture, m, {x, y, w, h}, {0, 0, 1, 1}, color, clip);
}

int SceneRenderer::BestFitPixels(const Text& text, const std::string& shown, int boxW, int boxH, float scale,
                                 TextCache::Align align) {
    // The scale is kept in steps of 1/1024, so that tiny changes in it do not cause a new fit: 0.5
    // is stored as 512.
    const FitKey key{boxW, boxH, static_cast<int>(std::lround(scale * 1024)), text.resizeTextMinSize,
                     text.resizeTextMaxSize, static_cast<int>(align)};
    FitMemo& memo = fits_[text.GetInstanceID()];
    memo.lastUse = frame_;
    // Fitting is repeated only when the box, scale, limits, alignment or text has changed. A size
    // of 0 marks an entry not yet filled in.
    if (memo.pixels > 0 && memo.key == key && memo.shown == shown) return memo.pixels;
    memo.key = key;
    memo.shown = shown;
    // At least 1, so a failed fit is remembered as well and not tried again each frame. DrawText
    // leaves out a size of 1.
    memo.pixels = std::max(1, FitText(text_, text, shown, boxW, boxH, scale, align).pixels);
    ++stats_.fitted;
    return memo.pixels;
}

void SceneRenderer::DrawParticles(const ParticleSystem& ps, const Affine& localToScreen, const Affine& worldToScreen,
                                  float alpha, const Clip& clip) {
    // Kept between calls so its memory is reused; the loop goes by the returned count.
    thread_local std::vector<ParticleSystem::Particle> buffer;
    int n = ps.GetParticles(buffer);
    bool world = ps.main.simulationSpace == ParticleSystemSimulationSpace::World;
    // Particles simulated in world space have world positions, so the object's own transform must
    // not be applied to them again.
    const Affine& m = world ? worldToScreen : localToScreen;
    for (int i = 0; i < n; ++i) {
        const auto& p = buffer[static_cast<size_t>(i)];
        // The size is in the units of `m`. At 2 pixels a unit, the minimum half width below is 1.5
        // units, which makes a particle at least 6 pixels wide.
        float size = p.GetCurrentSize(ps);
        // A particle is at least a few pixels wide, so tiny world sizes still show.
        float half = std::max(size * 0.5f, 3.0f / std::max(m.Scale(), 1e-6f));
        Color c = p.GetCurrentColor(ps);
        EmitQuad(art_.dot(), m, {p.position.x - half, p.position.y - half, half * 2, half * 2}, {0, 0, 1, 1},
                 ToColor(c, alpha), clip);
    }
}

void SceneRenderer::DrawBuiltMesh(const Graphic& graphic, const VertexHelper& mesh, const Affine& m, float alpha,
                                  const Clip& clip) {
    AreaReset reset{area_};
    const SpriteArt art = ArtOf(graphic.builtMeshSprite());
    const auto& v = mesh.vertices();
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    // Reads four vertices as one quad and leaves out an incomplete rest: six vertices draw one
    // quad. The first corner's colour tints the whole quad.
    for (size_t q = 0; q + 3 < v.size(); q += 4) {
        SDL_Color color = ToColor(v[q].color, alpha);
        if (color.a == 0) continue;  // a coin that has arrived is see-through
        Vertex quad[4];
        // The mesh's texture coordinates run upwards; the art's run down from its top.
        for (size_t k = 0; k < 4; ++k) {
            const UIVertex& u = v[q + k];
            quad[k] = {{u.position.x, u.position.y}, {u.uv0.x, 1 - u.uv0.y}};
        }
        Emit(art.texture, m, quad, 4, idx, 6, color, clip);
    }
}

// Carries out the postponed clear ahead of the frame's first draw. When that draw hides the whole
// target the clear is skipped, and later calls in the frame return at once.
void SceneRenderer::BeforeDrawing(bool coversTargetOpaquely) {
    if (!clearPending_) return;
    clearPending_ = false;
    if (coversTargetOpaquely) return;
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderClear(renderer_);
    // SDL reports an empty rectangle when clipping is off, so an empty one is put back as no clip
    // at all.
    SDL_RenderSetClipRect(renderer_, SDL_RectEmpty(&clip) ? nullptr : &clip);
}

// Rounds outwards to whole pixels: from 10.5 to 20.2 becomes x = 10 with a width of 11. A clip
// that spans the whole target is switched off.
void SceneRenderer::ApplyClip(const Clip& c) {
    SDL_Rect clip{static_cast<int>(std::floor(c.x0)), static_cast<int>(std::floor(c.y0)),
                  static_cast<int>(std::ceil(c.x1 - std::floor(c.x0))), static_cast<int>(std::ceil(c.y1 - std::floor(c.y0)))};
    bool whole = clip.x <= 0 && clip.y <= 0 && clip.x + clip.w >= targetW_ && clip.y + clip.h >= targetH_;
    SDL_RenderSetClipRect(renderer_, whole ? nullptr : &clip);
}

// `l` is in local units and `uv` in shares of the sprite's part of the texture. Quads that are
// rotated or skewed, or on a renderer other than the software one, end up in Emit.
void SceneRenderer::EmitQuad(SDL_Texture* texture, const Affine& m, Rect l, Rect uv, SDL_Color color, const Clip& clip,
                             bool opaque) {
    if (directCopies_ && m.b == 0 && m.c == 0 && m.a != 0 && m.d != 0) {
        // Done in this branch alone, since Emit applies the area itself. With an area starting at
        // 0.5 and 0.25 wide, the range 0 to 1 becomes 0.5 to 0.75.
        uv = {area_.x + uv.x * area_.width, area_.y + uv.y * area_.height, uv.width * area_.width, uv.height * area_.height};
        Vector2 p0 = m.Apply(l.min()), p1 = m.Apply(l.max());
        // The transform normally turns y over, so the local lower corner arrives with the larger
        // y; sorting puts the edges in target order.
        float x0 = std::min(p0.x, p1.x), x1 = std::max(p0.x, p1.x), y0 = std::min(p0.y, p1.y), y1 = std::max(p0.y, p1.y);
        if (x1 <= clip.x0 || x0 >= clip.x1 || y1 <= clip.y0 || y0 >= clip.y1 || x1 - x0 < 0.01f || y1 - y0 < 0.01f) {
            ++stats_.culled;
            return;
        }
        // What is waiting in the batch came earlier and has to be painted beneath this quad.
        Flush();
        // The clear can be left out only if quad and clip both reach every edge of the target and
        // no pixel lets the background through.
        bool covers = x0 <= 0 && y0 <= 0 && x1 >= static_cast<float>(targetW_) && y1 >= static_cast<float>(targetH_) &&
                      clip.x0 <= 0 && clip.y0 <= 0 && clip.x1 >= static_cast<float>(targetW_) &&
                      clip.y1 >= static_cast<float>(targetH_) && color.a == 255 && opaque;
        BeforeDrawing(covers);
        ApplyClip(clip);
        if (texture == art_.white()) {
            // A flat rectangle is a fill, far cheaper than stretching a texture over it.
            SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
            SDL_FRect fill{x0, y0, x1 - x0, y1 - y0};
            SDL_RenderFillRectF(renderer_, &fill);
            ++stats_.quads;
            ++stats_.batches;
            return;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        float su0 = uv.x * tw, sv0 = uv.y * th, su1 = (uv.x + uv.width) * tw, sv1 = (uv.y + uv.height) * th;
        // An upright picture has a negative d, because y changes direction on the way to the
        // target; a positive d therefore means upside down.
        int flip = (m.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (m.d > 0 ? SDL_FLIP_VERTICAL : 0);
        // A stretched copy is drawn without tint, blending or mirroring, so only a quad that needs
        // none of them qualifies.
        bool plain = opaque && !flip && color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
        // Large means more than a quarter of the target's area: over 518,400 pixels on 1080 x
        // 1920.
        bool large = (x1 - x0) * (y1 - y0) * 4 > static_cast<float>(targetW_) * static_cast<float>(targetH_);
        if (plain && large && CopyStretched(texture, su0, sv0, su1, sv1, x0, y0, x1, y1, clip)) {
            ++stats_.quads;
            ++stats_.batches;
            return;
        }
        if (!flip && !large) {
            // Whole pixels, sized from the quad's extent so that a moving sprite keeps its size.
            SDL_Rect src{static_cast<int>(std::lround(su0)), static_cast<int>(std::lround(sv0)),
                         static_cast<int>(std::lround(su1 - su0)), static_cast<int>(std::lround(sv1 - sv0))};
            // From 10.4 to 20.6 the width is 10.2 and rounds to 10. Rounding both edges would give
            // 11 here and another width a fraction of a pixel further on.
            SDL_Rect at{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                        static_cast<int>(std::lround(x1 - x0)), static_cast<int>(std::lround(y1 - y0))};
            if (src.w > 0 && src.h > 0 && at.w > 0 && at.h > 0) {
                SDL_Texture* from = texture;
                SDL_Rect part = src;
                // Equal sizes are copied straight from the source. Otherwise a scaled copy is used
                // whole, and if none can be had the general path below takes over.
                if (src.w != at.w || src.h != at.h) {
                    from = ScaledCopy(texture, src, at.w, at.h, clip);
                    part = {0, 0, at.w, at.h};
                }
                if (from) {
                    // Tint and blending stay on a texture between draws, so they are set before
                    // each copy.
                    SDL_SetTextureColorMod(from, color.r, color.g, color.b);
                    SDL_SetTextureAlphaMod(from, color.a);
                    SDL_SetTextureBlendMode(from, opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    SDL_RenderCopy(renderer_, from, &part, &at);
                    ++stats_.quads;
                    ++stats_.batches;
                    return;
                }
            }
        }
        // The source part that lands inside the clip, widened to whole texels, and its place on
        // the target: a picture zoomed far past the screen copies only what shows.
        float kx = (su1 - su0) / (x1 - x0), ky = (sv1 - sv0) / (y1 - y0);
        // Here kx and ky are texels per target pixel, the inverse of those in CopyStretched. A
        // mirrored quad is not trimmed, because its texels run against the target's direction; the
        // clip set above still cuts it.
        if (!flip) {
            float cu0 = su0 + (std::max(x0, clip.x0) - x0) * kx, cu1 = su0 + (std::min(x1, clip.x1) - x0) * kx;
            float cv0 = sv0 + (std::max(y0, clip.y0) - y0) * ky, cv1 = sv0 + (std::min(y1, clip.y1) - y0) * ky;
            su0 = std::max(su0, std::floor(cu0));
            su1 = std::min(su1, std::ceil(cu1));
            sv0 = std::max(sv0, std::floor(cv0));
            sv1 = std::min(sv1, std::ceil(cv1));
            // The place follows from the widened texels, so the picture does not shift. With x0 =
            // -101, half a texel a pixel and a clip at 0, texel 50.5 becomes 50 and the copy
            // starts at -1.
            float nx0 = x0 + (su0 - uv.x * tw) / kx, ny0 = y0 + (sv0 - uv.y * th) / ky;
            x1 = nx0 + (su1 - su0) / kx;
            y1 = ny0 + (sv1 - sv0) / ky;
            x0 = nx0;
            y0 = ny0;
        }
        // At least one texel each way, since a strong zoom can round the source down to nothing.
        SDL_Rect src{static_cast<int>(std::lround(su0)), static_cast<int>(std::lround(sv0)),
                     std::max(1, static_cast<int>(std::lround(su1 - su0))), std::max(1, static_cast<int>(std::lround(sv1 - sv0)))};
        SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_SetTextureBlendMode(texture, opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (flip) SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        else SDL_RenderCopyF(renderer_, texture, &src, &dst);
        ++stats_.quads;
        ++stats_.batches;
        return;
    }
    // Corners run from the lower left by the lower right and upper right to the upper left. The
    // lower ones take the larger v.
    Vertex v[4] = {{{l.x, l.y}, {uv.x, uv.y + uv.height}},
                   {{l.xMax(), l.y}, {uv.x + uv.width, uv.y + uv.height}},
                   {{l.xMax(), l.yMax()}, {uv.x + uv.width, uv.y}},
                   {{l.x, l.yMax()}, {uv.x, uv.y}}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    Emit(texture, m, v, 4, idx, 6, color, clip);
}

// `indices` count from the start of `v`. The points are mapped first, as their bounding box
// decides whether anything joins the batch.
void SceneRenderer::Emit(SDL_Texture* texture, const Affine& m, const Vertex* v, int count, const int* indices,
                         int indexCount, SDL_Color color, const Clip& clip) {
    if (count <= 0) return;
    Vector2 first = m.Apply(v[0].local);
    float x0 = first.x, y0 = first.y, x1 = first.x, y1 = first.y;
    thread_local std::vector<Vector2> mapped;
    mapped.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Vector2 p = m.Apply(v[i].local);
        mapped[static_cast<size_t>(i)] = p;
        x0 = std::min(x0, p.x); y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x); y1 = std::max(y1, p.y);
    }
    // Off the screen or outside the mask: nothing to draw.
    if (x1 <= clip.x0 || x0 >= clip.x1 || y1 <= clip.y0 || y0 >= clip.y1 || x1 - x0 < 0.01f || y1 - y0 < 0.01f) {
        ++stats_.culled;
        return;
    }
    bool sameClip = clip.x0 == batchClip_.x0 && clip.y0 == batchClip_.y0 && clip.x1 == batchClip_.x1 &&
                    clip.y1 == batchClip_.y1;
    // One SDL_RenderGeometry call has a single texture and a single clip. The flush comes before
    // the new values are stored, because the waiting triangles need the old ones.
    if (texture != batchTexture_ || !sameClip) {
        Flush();
        batchTexture_ = texture;
        batchClip_ = clip;
    }
    // Shifts the indices past the vertices already waiting: the second quad's 0, 1, 2 become 4, 5,
    // 6.
    int base = static_cast<int>(verts_.size());
    for (int i = 0; i < count; ++i) {
        const Vector2& p = mapped[static_cast<size_t>(i)];
        verts_.push_back({{p.x, p.y}, color, {area_.x + v[i].uv.x * area_.width, area_.y + v[i].uv.y * area_.height}});
    }
    for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
    ++stats_.quads;
}

// Sends the batch out in one call and empties it. The texture and clip stay stored, so a following
// Emit with the same pair goes on without another flush.
void SceneRenderer::Flush() {
    if (verts_.empty()) return;
    BeforeDrawing(false);
    // The renderer may still have the clip of a direct copy, so the batch's own is applied first.
    ApplyClip(batchClip_);
    // Geometry tints through its vertices; the texture's own modulation stays neutral.
    SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(batchTexture_, 255);
    SDL_SetTextureBlendMode(batchTexture_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, batchTexture_, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++stats_.batches;
    verts_.clear();
    indices_.clear();
}

}  // namespace lumora::window
