#pragma once
#include <SDL.h>

#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Sprite;
class Text;
class VectorImage;
}  // namespace engine

namespace lumora::window {

class ArtCache;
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
// on top) through their camera, canvas-group alpha, rect-mask clipping, and particle systems as
// dots. Quads outside the screen or their mask are skipped; consecutive quads of one texture and
// clip go to the renderer as one geometry batch.
class SceneRenderer {
public:
    struct Stats {
        int quads = 0;    // drawn
        int culled = 0;   // skipped as not visible
        int batches = 0;  // geometry calls and single copies
        int restretched = 0;  // large still pictures stretched into their kept copy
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

    void DrawCanvas(engine::Canvas& canvas);
    void Walk(engine::GameObject& go, const Affine& parentToScreen, const engine::Rect& parentRect, float alpha,
              Clip clip, bool sortRoot, const Affine& worldToScreen);
    void DrawImage(const engine::Image& image, const engine::Rect& r, const Affine& m, float alpha, const Clip& clip);
    void DrawVectorImage(const engine::VectorImage& image, const engine::Rect& r, const Affine& m, float alpha,
                         const Clip& clip);
    void DrawText(const engine::Text& text, const engine::Rect& r, const Affine& m, float alpha, const Clip& clip);
    void DrawParticles(const engine::ParticleSystem& ps, const Affine& localToScreen, const Affine& worldToScreen,
                       float alpha, const Clip& clip);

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

    // A large opaque picture stretched once to its place on the target and kept while it stays
    // put: a still view then costs a plain copy instead of a filtered stretch every frame. While
    // it moves it is drawn directly (a kept copy would be stale the next frame anyway).
    struct Stretched {
        SDL_Texture* source = nullptr;
        SDL_Rect src{};
        SDL_Rect dst{};
        SDL_Texture* result = nullptr;
        bool valid = false;  // result holds this src at this dst
        bool used = false;
    };
    bool CopyStretched(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, const Clip& clip);
    std::vector<Stretched> stretched_;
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
