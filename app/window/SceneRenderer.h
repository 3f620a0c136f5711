#pragma once
#include <SDL.h>

#include <array>
#include <cstddef>
#include <optional>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/window/ArtCache.h"
#include "app/window/TextCache.h"
#include "engine/core/Math.h"

namespace engine {
class Canvas;
class GameObject;
class Graphic;
class Image;
class ParticleSystem;
class RectTransform;
class Sprite;
class Text;
class VectorImage;
class VertexHelper;
}  // namespace engine

namespace lumora::window {

class TextCache;

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    [[nodiscard]] engine::Vector2 Apply(engine::Vector2 p) const noexcept {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    // This map after `inner` (inner first).
    [[nodiscard]] Affine operator*(const Affine& inner) const noexcept {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b, a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    // Screen pixels per local unit (the larger axis).
    [[nodiscard]] float Scale() const noexcept;
};

// Draws the current world: canvases by sorting layer then sorting order (nested canvases that
// override the sorting take their own turn), their graphics in hierarchy order (later siblings
// on top) through their camera, canvas-group alpha, rect-mask clipping, the quads of graphics
// that build their own (UI particle systems), and other particle systems as dots. Quads outside
// the screen or their mask are skipped; consecutive quads of one texture and clip go to the
// renderer as one geometry batch.
class SceneRenderer {
public:
    struct Stats {
        int quads = 0;    // drawn
        int culled = 0;   // skipped as not visible
        int batches = 0;  // geometry calls and single copies
        int restretched = 0;  // large pictures stretched into their kept copy
        int rescaled = 0;     // smaller sprites stretched into a kept copy
        int fitted = 0;       // best-fit labels sized anew (text, box or scale changed)
    };

    SceneRenderer(SDL_Renderer* renderer, ArtCache& art, TextCache& text);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the target and draws one frame.
    void Draw();
    [[nodiscard]] const Stats& stats() const noexcept { return stats_; }
    // Background colour where nothing is drawn.
    void SetClearColor(SDL_Color c) noexcept { clear_ = c; }
    // Upright quads as single copies instead of geometry batches. The software renderer's
    // copies are plain scaled blits (and opaque ones skip blending), several times faster than
    // its textured triangles; GPU renderers prefer the batches. On by default for software.
    void SetDirectCopies(bool on) noexcept { directCopies_ = on; }
    [[nodiscard]] bool directCopies() const noexcept { return directCopies_; }
    // Bytes held by kept stretched copies (four a pixel).
    [[nodiscard]] std::size_t keptBytes() const noexcept;
    // Kept copies of sprites above this many bytes are not made: what does not fit is stretched
    // as it is drawn.
    static constexpr std::size_t kScaledBudget = 24u << 20;

private:
    struct Clip {
        float x0, y0, x1, y1;
        [[nodiscard]] bool Empty() const noexcept { return x1 <= x0 || y1 <= y0; }
        [[nodiscard]] Clip Intersect(const Clip& o) const noexcept;
    };
    struct Vertex {
        engine::Vector2 local;
        engine::Vector2 uv;
    };

    // Loads, all at once, the art of every sprite the frame is about to draw for the first time.
    void PrefetchArt();
    void CollectMissingArt(engine::GameObject& go);
    std::vector<ArtCache::Request> wanted_;
    void DrawCanvas(engine::Canvas& canvas);
    void Walk(engine::GameObject& go, const Affine& parentToScreen, const engine::Rect& parentRect, float alpha,
              Clip clip, bool sortRoot, const Affine& worldToScreen);
    void DrawImage(const engine::Image& image, const engine::Rect& r, const Affine& m, float alpha, const Clip& clip);
    void DrawVectorImage(const engine::VectorImage& image, const engine::Rect& r, const Affine& m, float alpha,
                         const Clip& clip);
    void DrawText(const engine::Text& text, const engine::Rect& r, const Affine& m, float alpha, const Clip& clip);
    // The best-fit size of a label, fitted again only when its text, box or scale changed.
    int BestFitPixels(const engine::Text& text, const std::string& shown, int boxW, int boxH, float scale,
                      TextCache::Align align);
    struct FitKey {
        int boxW, boxH, scale, minSize, maxSize, align;
        bool operator==(const FitKey&) const = default;
    };
    struct FitMemo {
        FitKey key{};
        std::string shown;
        int pixels = 0;
        std::uint64_t lastUse = 0;
    };
    std::unordered_map<int, FitMemo> fits_;  // by the label's instance id
    void DrawParticles(const engine::ParticleSystem& ps, const Affine& localToScreen, const Affine& worldToScreen,
                       float alpha, const Clip& clip);
    // The quads a graphic built itself (a UI particle system's particles), cut from its sprite.
    void DrawBuiltMesh(const engine::Graphic& graphic, const engine::VertexHelper& mesh, const Affine& m, float alpha,
                       const Clip& clip);

    // Triangles of local-space vertices mapped through `m`; indices into `verts`.
    void Emit(SDL_Texture* texture, const Affine& m, const Vertex* verts, int count, const int* indices,
              int indexCount, SDL_Color color, const Clip& clip);
    void EmitQuad(SDL_Texture* texture, const Affine& m, engine::Rect local, engine::Rect uv, SDL_Color color,
                  const Clip& clip, bool opaque = false);
    void ApplyClip(const Clip& clip);
    // Clears the target before the first thing drawn, unless that thing covers it all opaquely.
    void BeforeDrawing(bool coversTargetOpaquely);
    bool clearPending_ = false;
    // The part of the texture the graphic being drawn uses (its sprite's place in an atlas).
    engine::Rect area_{0, 0, 1, 1};
    // A sprite's texture, width over height (0 when unknown) and whether it is fully opaque; sets
    // area_ to the sprite's place in its atlas.
    struct SpriteArt {
        SDL_Texture* texture;
        float aspect;
        bool opaque;
        const std::optional<std::array<float, 4>>* border = nullptr;  // the art's nine-slice border
    };
    SpriteArt ArtOf(const engine::Sprite* sprite);
    void Flush();

    // Where a canvas's world space lands on the target (y down).
    [[nodiscard]] Affine WorldToScreen(const engine::Canvas& root) const;
    [[nodiscard]] static Affine LocalToWorld(const engine::RectTransform& rt);

    SDL_Renderer* renderer_;
    ArtCache& art_;
    TextCache& text_;
    SDL_Color clear_{0, 0, 0, 255};
    int targetW_ = 0, targetH_ = 0;
    float pixelScale_ = 1;  // target pixels per engine screen pixel
    Stats stats_;
    bool directCopies_ = false;

    // A large opaque picture is stretched into a kept copy at its scale on the target, holding
    // what shows plus, once it is being dragged, a margin around it: a still or panning view then
    // costs a plain copy of the part that shows instead of a filtered stretch every frame. A new
    // scale (pinching) or a drag past the margin stretches it anew.
    struct Stretched {
        SDL_Texture* source = nullptr;
        SDL_Texture* result = nullptr;
        int capacityW = 0, capacityH = 0;  // of `result`
        SDL_Rect region{};                 // the source texels held
        int w = 0, h = 0;                  // the pixels of `result` they fill
        bool valid = false;
        bool used = false;
    };
    // Copies the part of a large picture that shows; `src` is the quad's full source in texels,
    // (x0, y0)-(x1, y1) the quad on the target.
    bool CopyStretched(SDL_Texture* texture, float su0, float sv0, float su1, float sv1, float x0, float y0, float x1,
                       float y1, const Clip& clip);
    std::vector<Stretched> stretched_;

    // Smaller sprites stretched to their size on the target once and kept while that size is in
    // use, so a frame copies them pixel for pixel (blending and tint still apply per frame).
    struct ScaledKey {
        SDL_Texture* source;
        int sx, sy, sw, sh;  // source texels
        int w, h;            // target pixels
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        std::size_t operator()(const ScaledKey& k) const noexcept;
    };
    struct Scaled {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUse = 0;
    };
    // The kept copy of `src` at w x h, made now when missing; null when the budget is spent.
    SDL_Texture* ScaledCopy(SDL_Texture* texture, const SDL_Rect& src, int w, int h, const Clip& clip);
    void ReleaseScaled(bool allButRecent);
    std::unordered_map<ScaledKey, Scaled, ScaledKeyHash> scaled_;
    std::size_t scaledBytes_ = 0;
    std::uint64_t frame_ = 0;

    int targetFormat_ = 0;

    SDL_Texture* batchTexture_ = nullptr;
    Clip batchClip_{};
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    std::vector<engine::Canvas*> order_;
    std::vector<Vertex> scratch_;
    std::vector<int> scratchIdx_;
};

}  // namespace lumora::window
