// What the front end draws from a world: sorting, hierarchy order, groups, masks, fills, texts,
// particles, art and flat fallbacks, culling and batching. Offscreen, on the software renderer.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "app/window/ArtCache.h"
#include "app/window/SceneRenderer.h"
#include "engine/Engine.h"
#include "engine/media/ParticleSystem.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/VectorImage.h"
#include "tests/support/OffscreenFrontend.h"
#include "tests/support/TempContent.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using lumora_test::MakeCanvas;
using lumora_test::MakeRect;

namespace {

// Colour fills name the plain sprite, as the shipped content's do: an image without a sprite
// draws nothing.
Sprite& PlainSprite() {
    // Function-local static, so it outlives the worlds of all the tests: images keep a bare
    // pointer to it.
    static Sprite plain("ui/plain", {0, 0, 16, 16});
    return plain;
}
// Hides the support helper of the same name, which this file calls with its namespace spelled out.
// The size and the centre are in canvas units, the centre as an offset from the parent's.
Image* MakeImage(Transform* parent, const std::string& name, Vector2 centre, Vector2 size) {
    Image* image = lumora_test::MakeImage(parent, name, centre, size);
    image->sprite = &PlainSprite();
    return image;
}

// Pixels read back as 0xRRGGBB. Black is also the untouched background, so a black sample means
// that nothing was drawn there.
constexpr Uint32 kRed = 0xFF0000, kBlue = 0x0000FF, kBlack = 0x000000;
// The middle of the 1080 x 1920 screen, y up. Rectangles under a root canvas are placed by their
// offset from the centre, so kCentre plus that offset is the point to sample.
const Vector2 kCentre{540, 960};

// Shift 16 gives red, 8 green and 0 blue: Channel(0xFF0000, 16) is 255.
Uint32 Channel(Uint32 rgb, int shift) { return (rgb >> shift) & 0xFF; }

class Renderer : public ::testing::Test {
protected:
    // A full-screen image of one colour on its own root canvas.
    Image* FullScreen(const std::string& name, Color c, const std::string& layer = "Default", int order = 0) {
        // A root canvas for each call makes two such images compete by layer and order alone, not
        // as siblings.
        Canvas* canvas = MakeCanvas(name, layer, order);
        Image* image = MakeImage(canvas->transform(), name + " Image", {}, {1080, 1920});
        image->color = c;
        return image;
    }
    // Steps the world first, then draws, so changes made by a test since the last frame are in the
    // picture. The renderer's stats read afterwards belong to this draw.
    void Frame() {
        world.Step();
        view.Draw();
    }

    // Declared before the view, which is built on it and so must also be destroyed before it.
    engine::testing::TestWorld world;
    lumora_test::OffscreenFrontend view{world};
};

// A is created before B, both cover the whole screen, and bOnTop says whether B's blue or A's red
// is left showing.
struct SortCase {
    std::string name;
    std::string layerA;
    int orderA;
    std::string layerB;
    int orderB;
    bool bOnTop;
};

// Renderer already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring a second Test base.
class CanvasSorting : public Renderer, public ::testing::WithParamInterface<SortCase> {};

TEST_P(CanvasSorting, TheLaterLayerThenTheHigherOrderDrawsOnTop) {
    const auto& c = GetParam();
    FullScreen("A", Color::red(), c.layerA, c.orderA);
    FullScreen("B", {0, 0, 1, 1}, c.layerB, c.orderB);
    Frame();
    // Both images are opaque and full screen, so a single pixel tells which canvas was drawn last.
    EXPECT_EQ(view.At(kCentre), c.bOnTop ? kBlue : kRed);
}

// The layer decides before the order does: GUI at 0 covers Default at 50, and GUI Effect at -5
// covers GUI at 100. With layer and order equal, the canvas enabled later wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasSorting,
    ::testing::Values(SortCase{"HigherOrderSameLayer", "Default", 0, "Default", 1, true},
                      SortCase{"LowerOrderSameLayer", "Default", 5, "Default", 1, false},
                      SortCase{"LaterLayerBeatsOrder", "Default", 50, "GUI", 0, true},
                      SortCase{"EarlierLayerLosesToOrder", "GUI Effect", -5, "GUI", 100, false},
                      SortCase{"TiesKeepEnableOrder", "GUI", 3, "GUI", 3, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(Renderer, LaterSiblingsDrawOverEarlierOnesAndANestedOverrideTakesItsOwnTurn) {
    Canvas* root = MakeCanvas("Root", "Default", 0);
    Image* back = MakeImage(root->transform(), "Back", {}, {400, 400});
    back->color = Color::red();
    Image* front = MakeImage(root->transform(), "Front", {}, {200, 200});
    front->color = {0, 0, 1, 1};
    Frame();
    EXPECT_EQ(view.At(kCentre), kBlue);
    // 150 to the right of the centre lies within the back image (200 to each side) but beyond the
    // front one (100 to each side).
    EXPECT_EQ(view.At(kCentre + Vector2{150, 0}), kRed);

    // The back image's child canvas sorts above everything of its root.
    auto* nested = back->gameObject()->AddComponent<Canvas>();
    nested->overrideSorting = true;
    // The root canvas sorts at 0, so 1 puts the back image above its later sibling, and the centre
    // turns from blue to red.
    nested->sortingOrder = 1;
    Frame();
    EXPECT_EQ(view.At(kCentre), kRed);
}

TEST_F(Renderer, ACanvasGroupFadesItsBranchAndIgnoringParentsResetsIt) {
    Canvas* root = MakeCanvas("Root");
    auto* group = root->gameObject()->AddComponent<CanvasGroup>();
    // White at half alpha over black gives 255 x 0.5, about 128 in each channel. The check below
    // allows 3 either way for rounding.
    group->alpha = 0.5f;
    Image* faded = MakeImage(root->transform(), "Faded", {-200, 0}, {200, 200});
    Image* own = MakeImage(root->transform(), "Own", {200, 0}, {200, 200});
    // The image's own group leaves its alpha at the default, so once the parent's 0.5 is ignored
    // it draws pure white.
    own->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    Frame();
    Uint32 half = view.At(kCentre + Vector2{-200, 0});
    EXPECT_NEAR(static_cast<int>(Channel(half, 16)), 128, 3);
    EXPECT_EQ(view.At(kCentre + Vector2{200, 0}), 0xFFFFFFu);

    group->alpha = 0;
    Frame();
    EXPECT_EQ(view.At(kCentre + Vector2{-200, 0}), kBlack);
    (void)faded;
}

TEST_F(Renderer, ARectMaskClipsItsBranchToItsRectangle) {
    Canvas* root = MakeCanvas("Root");
    RectTransform* viewport = MakeRect(root->transform(), "Viewport", {}, {200, 200});
    // The viewport reaches 100 from the centre and its content 400. The point (90, 90) is inside
    // both, while (150, 0) and (0, -300) are on the content but outside the mask, so red there
    // would mean that nothing was clipped.
    viewport->gameObject()->AddComponent<RectMask2D>();
    Image* big = MakeImage(viewport, "Content", {}, {800, 800});
    big->color = Color::red();
    Frame();
    EXPECT_EQ(view.At(kCentre), kRed);
    EXPECT_EQ(view.At(kCentre + Vector2{90, 90}), kRed);
    EXPECT_EQ(view.At(kCentre + Vector2{150, 0}), kBlack);
    EXPECT_EQ(view.At(kCentre + Vector2{0, -300}), kBlack);
}

struct FillCase {
    std::string name;
    Image::FillMethod method;
    // For a horizontal fill 0 starts at the left and 1 at the right; for a vertical one 0 is the
    // bottom and 1 the top. The radial cases use 0, the bottom.
    int origin;
    float amount;
    Vector2 filledAt;  // offsets from the image's centre (it is 400 x 400)
    Vector2 emptyAt;
};

class FilledImage : public Renderer, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FilledImage, ShowsOnlyTheFilledShare) {
    const auto& c = GetParam();
    Canvas* root = MakeCanvas("Root");
    Image* image = MakeImage(root->transform(), "Fill", {}, {400, 400});
    image->color = Color::red();
    image->type = Image::Type::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->SetFillAmount(c.amount);
    Frame();
    EXPECT_EQ(view.At(kCentre + c.filledAt), kRed);
    EXPECT_EQ(view.At(kCentre + c.emptyAt), kBlack);
}

// A vertical fill of 0.3 covers 0.3 x 400 = 120 units: from the bottom that is -200 to -80, so
// -170 is red and 50 is empty. Three radial quarters, clockwise from the bottom, fill the lower
// left, upper left and upper right, which leaves the lower right empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilledImage,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", Image::FillMethod::Horizontal, 0, 0.5f, {-150, 0}, {150, 0}},
        FillCase{"HorizontalFromRight", Image::FillMethod::Horizontal, 1, 0.5f, {150, 0}, {-150, 0}},
        FillCase{"VerticalFromBottom", Image::FillMethod::Vertical, 0, 0.3f, {0, -170}, {0, 50}},
        FillCase{"VerticalFromTop", Image::FillMethod::Vertical, 1, 0.3f, {0, 170}, {0, -50}},
        // Clockwise from the bottom: the first quarter is the lower left.
        FillCase{"RadialQuarterFromBottom", Image::FillMethod::Radial360, 0, 0.25f, {-120, -120}, {120, -120}},
        FillCase{"RadialThreeQuarters", Image::FillMethod::Radial360, 0, 0.75f, {120, 120}, {120, -120}}),
    [](const auto& info) { return info.param.name; });

TEST_F(Renderer, AnEmptyFillDrawsNothing) {
    Canvas* root = MakeCanvas("Root");
    Image* image = MakeImage(root->transform(), "Fill", {}, {400, 400});
    image->type = Image::Type::Filled;
    image->SetFillAmount(0);
    Frame();
    EXPECT_EQ(view.At(kCentre), kBlack);
    // The quad count shows that nothing was handed to the renderer at all, which a black pixel
    // alone would not tell from an invisible quad.
    EXPECT_EQ(view.frontend().scene().stats().quads, 0);
}

TEST_F(Renderer, SpritesWithArtDrawTheirPictureAndOthersAFlatRectangle) {
    Canvas* root = MakeCanvas("Root");
    Sprite key("item/key", {0, 0, 256, 256});
    Sprite missing("item/not-drawn-yet", {0, 0, 256, 256});
    // The colour is left at its default, so the drawing shows in its own colours and can be told
    // by its yellow.
    auto* art = MakeRect(root->transform(), "Key", {-250, 0}, {400, 400})->gameObject()->AddComponent<VectorImage>();
    art->sprite = &key;
    Image* flat = MakeImage(root->transform(), "Flat", {250, 0}, {400, 400});
    // A sprite whose name leads to no art falls back to a plain rectangle in the image's colour,
    // here blue.
    flat->sprite = &missing;
    flat->color = {0, 0, 1, 1};
    Frame();
    EXPECT_EQ(view.At(kCentre + Vector2{250, 0}), kBlue);
    // The key is yellow with a dark outline over a clear background.
    int yellow = 0, clear = 0;
    // The key spans 400 units about x = -250. The grid stays 10 inside that edge and takes 48 x 48
    // = 2304 samples, so the two thresholds ask for a small share of them and leave room for
    // changes to the drawing.
    for (float x = -440; x < -60; x += 8)
        for (float y = -190; y < 190; y += 8) {
            Uint32 p = view.At(kCentre + Vector2{x, y});
            if (Channel(p, 16) > 200 && Channel(p, 8) > 150 && Channel(p, 0) < 100) ++yellow;
            if (p == kBlack) ++clear;
        }
    EXPECT_GT(yellow, 40);
    EXPECT_GT(clear, 400);
    EXPECT_EQ(view.frontend().art().textureCount(), 2);  // the key, and the miss remembered
}

TEST_F(Renderer, TextDrawsInsideItsRectangleInItsColour) {
    Canvas* root = MakeCanvas("Root");
    auto* text = MakeRect(root->transform(), "Label", {}, {800, 200})->gameObject()->AddComponent<Text>();
    // The tags are part of the text on purpose: this label goes through the same markup handling
    // as the game's.
    text->SetText("<b>Level</b> 12");
    text->fontSize = 120;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color::red();
    Frame();
    int inside = 0;
    // Samples every 4 units over the 800 x 200 box. Glyph edges are blended with the background,
    // so a sample counts as lit above half red, not at full red.
    for (float x = -400; x < 400; x += 4)
        for (float y = -100; y < 100; y += 4) inside += Channel(view.At(kCentre + Vector2{x, y}), 16) > 128;
    EXPECT_GT(inside, 50);
    // The box reaches 100 above the centre, so 300 up must be untouched.
    EXPECT_EQ(view.At(kCentre + Vector2{0, 300}), kBlack);
    // Only red: the tint applies to the whole glyph.
    for (float x = -400; x < 400; x += 4) EXPECT_EQ(Channel(view.At(kCentre + Vector2{x, 0}), 8), 0u);
}

// A title too long for its banner: at its own size it wraps out of the box; with best fit it
// shrinks until it lies inside, and it is sized again only when its text changes.
TEST_F(Renderer, BestFitShrinksALabelIntoItsBoxAndRefitsOnlyWhenItChanges) {
    Canvas* root = MakeCanvas("Root");
    auto* text = MakeRect(root->transform(), "Label", {}, {600, 160})->gameObject()->AddComponent<Text>();
    text->SetText("A rather long title for a small banner");
    text->fontSize = 100;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color::red();
    // Counts lit samples on a 4-unit grid, either within the 600 x 160 box or outside it, over the
    // screen's full width and 600 units up and down from the centre. One lambda for both sides
    // lets the test ask that the text is gone outside and still there inside.
    auto lit = [&](bool inside) {
        int n = 0;
        for (float x = -540; x < 540; x += 4)
            for (float y = -600; y < 600; y += 4) {
                bool in = std::abs(x) < 300 && std::abs(y) < 80;
                if (in == inside) n += Channel(view.At(kCentre + Vector2{x, y}), 16) > 128;
            }
        return n;
    };
    Frame();
    EXPECT_GT(lit(false), 20) << "at its own size the title runs out of its box";
    // The largest size equals the font size of 100, so best fit can only shrink this title, by no
    // more than down to 10.
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 10;
    text->resizeTextMaxSize = 100;
    Frame();
    EXPECT_EQ(lit(false), 0);
    EXPECT_GT(lit(true), 40);
    // The stat counts the labels sized during the last draw. It has to be 1 on the first fitted
    // frame, 0 while nothing changes and 1 again after the new text.
    EXPECT_EQ(view.frontend().scene().stats().fitted, 1);
    Frame();
    EXPECT_EQ(view.frontend().scene().stats().fitted, 0) << "an unchanged label keeps its size";
    // A short text must grow back: a size kept from the long title would still lie inside the box
    // but be far too small, which the height check at the end catches.
    text->SetText("Short");
    Frame();
    EXPECT_EQ(view.frontend().scene().stats().fitted, 1);
    EXPECT_EQ(lit(false), 0);
    // The extremes start out crossed. If no pixel is lit they stay so, top - bottom is hugely
    // negative and the check below fails instead of passing on an empty box.
    float top = -1e9f, bottom = 1e9f;
    for (float y = -80; y < 80; y += 2)
        for (float x = -300; x < 300; x += 2)
            if (Channel(view.At(kCentre + Vector2{x, y}), 16) > 128) top = std::max(top, y), bottom = std::min(bottom, y);
    EXPECT_GT(top - bottom, 60) << "a short text that fits is drawn at the largest size, 100";
}

// Only a sprite gives an image something to draw: without one it just takes input (the
// placeholder white box is gone); the plain sprite fills in the image's colour, and a sprite
// whose art is missing still draws flat.
struct SpriteCase {
    const char* name;
    const char* sprite;  // none when null
    // Chooses the component under test: VectorImage when true, Image when false.
    bool vector;
    bool drawn;
};

class ImageSprites : public Renderer, public ::testing::WithParamInterface<SpriteCase> {};

TEST_P(ImageSprites, AnImageDrawsOnlyWithASprite) {
    const SpriteCase& c = GetParam();
    Canvas* root = MakeCanvas("Root");
    RectTransform* rect = MakeRect(root->transform(), "Picture", {}, {400, 400});
    // Held here, not inside the branches below, because the image stores a pointer to it that must
    // still be valid when the frame is drawn.
    std::optional<Sprite> sprite;
    if (c.sprite) sprite.emplace(c.sprite, Rect{0, 0, 16, 16});
    Graphic* graphic = nullptr;
    if (c.vector) {
        auto* image = rect->gameObject()->AddComponent<VectorImage>();
        if (sprite) image->sprite = &*sprite;
        graphic = image;
    } else {
        auto* image = rect->gameObject()->AddComponent<Image>();
        if (sprite) image->sprite = &*sprite;
        graphic = image;
    }
    graphic->color = {0, 0, 1, 1};
    Frame();
    EXPECT_EQ(view.At(kCentre), c.drawn ? kBlue : kBlack);
    // Without a sprite the image must not reach the renderer at all, so the quad count is checked
    // as well as the pixel.
    EXPECT_EQ(view.frontend().scene().stats().quads, c.drawn ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageSprites,
    ::testing::Values(SpriteCase{"ImageWithoutSprite", nullptr, false, false},
                      SpriteCase{"VectorImageWithoutSprite", nullptr, true, false},
                      SpriteCase{"ImageWithThePlainSprite", "ui/plain", false, true},
                      SpriteCase{"VectorImageWithThePlainSprite", "ui/plain", true, true},
                      SpriteCase{"ImageWhoseArtIsMissing", "item/not-drawn-yet", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Renderer, RichTextTagsAreNotDrawn) {
    // An opening bracket that starts no tag is ordinary text, so the "<3" at the end has to
    // survive.
    EXPECT_EQ(lumora::window::TextCache::StripTags("<b>Hi</b> <color=#ff0000>there</color> <3"), "Hi there <3");
    EXPECT_EQ(lumora::window::TextCache::StripTags("a <size=40>b</size>"), "a b");
}

TEST_F(Renderer, ParticlesDrawWhereTheyAre) {
    Canvas* root = MakeCanvas("Root");
    RectTransform* at = MakeRect(root->transform(), "Sparkles", {300, 0}, {10, 10});
    auto* ps = at->gameObject()->AddComponent<ParticleSystem>();
    // With no start on awake and an emission rate of 0, the three particles emitted by hand are
    // the ones on screen. A start speed of 0 keeps them at the emitter while the world steps.
    ps->main.playOnAwake = false;
    ps->main.startSpeed = 0;
    ps->main.startSize = 60;
    ps->main.startColor = Color::red();
    ps->emission.rateOverTime = 0;
    ps->Play();
    ps->Emit(3);
    Frame();
    // Asks for a strong red, not the exact colour, since a particle need not be drawn fully
    // opaque.
    EXPECT_GT(Channel(view.At(kCentre + Vector2{300, 0}), 16), 128u);
    EXPECT_EQ(view.At(kCentre + Vector2{-300, 0}), kBlack);
}

TEST_F(Renderer, WhatIsOffScreenIsSkippedAndOneTextureMakesOneBatch) {
    // Turns single copies off so that quads go through geometry batches, which is what the batch
    // count measures.
    view.frontend().scene().SetDirectCopies(false);
    Canvas* root = MakeCanvas("Root");
    // Twenty images from x = -200 to 180 are on screen. The thirty that follow begin at 3000, far
    // beyond the 540 units from the centre to the screen's edge. All share the plain sprite, hence
    // one texture and one batch.
    for (int i = 0; i < 20; ++i) MakeImage(root->transform(), "On " + std::to_string(i), {i * 20.0f - 200, 0}, {10, 10});
    for (int i = 0; i < 30; ++i) MakeImage(root->transform(), "Off " + std::to_string(i), {3000.0f + i, 0}, {10, 10});
    Frame();
    const auto& s = view.frontend().scene().stats();
    EXPECT_EQ(s.quads, 20);
    EXPECT_EQ(s.culled, 30);
    EXPECT_EQ(s.batches, 1);
}

TEST_F(Renderer, AWorldCanvasDrawsThroughTheCamera) {
    auto* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    auto* camera = camGo->AddComponent<Camera>();
    // The camera starts straight in front of the canvas centre, 10 units back, so an offset on the
    // canvas is the same offset on the screen.
    camGo->transform()->SetPosition({540, 960, -10});
    Canvas* canvas = MakeCanvas("World");
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->worldCamera = camera;
    auto* rt = canvas->rectTransform();
    // The size and the position place the canvas in world coordinates, with its centre at (540,
    // 960) in front of the camera.
    rt->SetSizeDelta({1080, 1920});
    rt->SetPosition({540, 960, 0});
    Image* right = MakeImage(canvas->transform(), "Right", {300, 0}, {100, 100});
    right->color = Color::red();
    Frame();
    EXPECT_EQ(view.At(kCentre + Vector2{300, 0}), kRed);
    // The camera moves right: the picture moves left on screen.
    camGo->transform()->SetPosition({840, 960, -10});
    Frame();
    EXPECT_EQ(view.At(kCentre), kRed);
}

TEST_F(Renderer, ArtNoLongerDrawnIsLetGoAndComesBackWhenNeeded) {
    Canvas* root = MakeCanvas("Root");
    Sprite pond("prop/pond-blue", {0, 0, 512, 512});  // too big to share an atlas page
    Image* image = MakeImage(root->transform(), "Pond", {}, {600, 600});
    image->sprite = &pond;
    Frame();
    auto& art = view.frontend().art();
    // One 512 x 512 texture at 4 bytes a pixel. If the sprite shared an atlas page the size would
    // be the page's, and releasing it could not be seen this way.
    ASSERT_EQ(art.textureBytes(), 512u * 512u * 4u);
    image->gameObject()->SetActive(false);
    // One step lets the world take in the deactivation. After that only drawing goes on, because
    // the cache counts its age in drawn frames.
    world.Step();
    // Goes 60 frames past the keep time, so the test does not depend on the exact frame in which
    // the cache lets go.
    for (std::uint64_t i = 0; i < lumora::window::ArtCache::kKeepFrames + 60; ++i) view.Draw();
    EXPECT_EQ(art.textureBytes(), 0u);
    image->gameObject()->SetActive(true);
    // Drawing the image again is enough to load the art anew: the byte count returns to that of
    // the one texture.
    Frame();
    EXPECT_EQ(art.textureBytes(), 512u * 512u * 4u);
    EXPECT_NE(view.At(kCentre), kBlack);
}

TEST_F(Renderer, SmallSpritesShareAnAtlasPageAndDrawInOneBatch) {
    // Matches SetDirectCopies in the batching test: the batch count is meaningful only with single
    // copies off.
    view.frontend().scene().SetDirectCopies(false);
    Canvas* root = MakeCanvas("Root");
    // Icons point at these sprites, so they are held by unique_ptr: their addresses stay put while
    // the vector grows.
    std::vector<std::unique_ptr<Sprite>> sprites;
    const char* names[] = {"item/key", "item/cup", "item/clock", "item/book", "item/shell", "item/feather"};
    // Twelve icons from six names, so each drawing is used twice. The second use must come from
    // the same atlas page, not add a texture.
    for (int i = 0; i < 12; ++i) {
        sprites.push_back(std::make_unique<Sprite>(names[i % 6], Rect{0, 0, 256, 256}));
        // Four columns and three rows, 250 apart with icons 200 wide. Index 0, the key, lands at
        // (-375, -250) and index 1, the cup, at (-125, -250), the two centres sampled below.
        auto* icon = MakeRect(root->transform(), "Icon " + std::to_string(i), {(i % 4) * 250.0f - 375, (i / 4) * 250.0f - 250},
                              {200, 200})->gameObject()->AddComponent<VectorImage>();
        icon->sprite = sprites.back().get();
    }
    Frame();
    EXPECT_EQ(view.frontend().scene().stats().quads, 12);
    EXPECT_EQ(view.frontend().scene().stats().batches, 1);
    const size_t page = lumora::window::ArtCache::kAtlasPage;
    // Exactly one page of 4-byte pixels: a second page or a separate texture for any icon would
    // raise the total.
    EXPECT_EQ(view.frontend().art().textureBytes(), page * page * 4);
    // Each icon shows its own drawing: the key's yellow where the key is, the cup's blue where the cup is.
    auto yellowish = [&](Vector2 p) {
        Uint32 c = view.At(p);
        return Channel(c, 16) > 200 && Channel(c, 8) > 150 && Channel(c, 0) < 100;
    };
    auto blueish = [&](Vector2 p) {
        Uint32 c = view.At(p);
        return Channel(c, 0) > 180 && Channel(c, 16) < 150;
    };
    int keyYellow = 0, cupBlue = 0, keyBlue = 0;
    // Stays 10 units inside each 200-unit icon, so the samples belong to the icon itself and not
    // to the gap between icons.
    for (float x = -90; x < 90; x += 6)
        for (float y = -90; y < 90; y += 6) {
            Vector2 key = kCentre + Vector2{-375, -250} + Vector2{x, y};
            Vector2 cup = kCentre + Vector2{-125, -250} + Vector2{x, y};
            keyYellow += yellowish(key);
            keyBlue += blueish(key);
            cupBlue += blueish(cup);
        }
    EXPECT_GT(keyYellow, 30);
    EXPECT_GT(cupBlue, 30);
    EXPECT_EQ(keyBlue, 0) << "no neighbour bleeds into the key";
}

TEST_F(Renderer, AStillPictureIsKeptStretchedAndAMovedOneIsNeverStale) {
    Canvas* root = MakeCanvas("Root");
    Sprite attic("level/attic", {0, 0, 4096, 4096});
    // Larger than the screen in both directions, so the picture still covers every sample when it
    // is dragged or pinched.
    Image* picture = MakeImage(root->transform(), "Picture", {}, {3000, 3000});
    picture->sprite = &attic;
    auto& scene = view.frontend().scene();
    // Reads 30 rows of 10 samples, row by row; the pinch check relies on that order to find a
    // point again. The largest x is 640, so even the last shift of 360 stays on the 1080-wide
    // screen.
    auto sample = [&](Vector2 shift) {
        std::vector<Uint32> out;
        for (float y = 100; y < 1900; y += 60)
            for (float x = 100; x < 700; x += 60) out.push_back(view.At(Vector2{x, y} + shift));
        return out;
    };
    // A sample is off when any channel differs by more than 24, and it counts once however many
    // do. Of 300 samples at most 300 / 40 = 7 may be off, which leaves room for filtering along
    // edges.
    auto close = [](const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
        int off = 0;
        for (size_t i = 0; i < a.size(); ++i)
            for (int shift : {0, 8, 16})
                if (std::abs(static_cast<int>(Channel(a[i], shift)) - static_cast<int>(Channel(b[i], shift))) > 24) {
                    ++off;
                    break;
                }
        return off <= static_cast<int>(a.size()) / 40;
    };
    Frame();
    // The first draw has to make the stretched copy. The next one, with nothing moved, must not.
    EXPECT_EQ(scene.stats().restretched, 1);
    auto still = sample({});
    Frame();
    EXPECT_EQ(scene.stats().restretched, 0);  // the kept copy serves
    EXPECT_TRUE(close(sample({}), still));

    // Dragged 30 screen pixels a frame to the right: what was at x is at x + shift, frame after
    // frame, while the copy is mostly reused and stretched anew once the drag passes its margin.
    int restretches = 0;
    for (int i = 1; i <= 12; ++i) {
        // The offset is absolute, i x 30, so the samples are shifted by the same amount and
        // compared with the very first picture. Errors cannot hide by building up slowly.
        picture->rectTransform()->SetAnchoredPosition({30.0f * static_cast<float>(i), 0});
        Frame();
        restretches += scene.stats().restretched;
        EXPECT_TRUE(close(sample({30.0f * static_cast<float>(i), 0}), still)) << "frame " << i;
    }
    // At least one, since a drag of 360 units must outrun the copy's margin; fewer than 6 in 12
    // frames, or the copy would hardly be reused.
    EXPECT_GE(restretches, 1);
    EXPECT_LT(restretches, 6);

    // Pinched to 1.25 about the screen's centre: what was at p from the centre is at 1.25 p.
    picture->rectTransform()->SetAnchoredPosition({0, 0});
    // The drag is undone first, so the first picture is again the reference and the scale is the
    // one difference. A copy made for another scale cannot serve, hence exactly one new stretch.
    picture->rectTransform()->SetLocalScale({1.25f, 1.25f, 1});
    Frame();
    EXPECT_EQ(scene.stats().restretched, 1);
    int off = 0, n = 0;
    // The range keeps the enlarged points on screen: x = 220 moves to 540 - 320 x 1.25 = 140. Both
    // starts lie on the first grid's 60-unit steps, which the index below needs.
    for (float y = 400; y < 1500; y += 60)
        for (float x = 220; x < 700; x += 60) {
            Vector2 p{x, y};
            // Row times 10 plus column in the first sample: (220, 400) is column 2 of row 5, index
            // 52.
            Uint32 before = still[static_cast<size_t>(((y - 100) / 60)) * 10 + static_cast<size_t>((x - 100) / 60)];
            Uint32 now = view.At(kCentre + (p - kCentre) * 1.25f);
            ++n;
            for (int shift : {0, 8, 16})
                if (std::abs(static_cast<int>(Channel(before, shift)) - static_cast<int>(Channel(now, shift))) > 24) {
                    ++off;
                    break;
                }
        }
    EXPECT_LE(off, n / 10);
}

// A sprite's kept copy at its drawn size takes each frame's tint and follows a change of size.
TEST(RendererKeptCopies, ASpriteCopyFollowsTintAndSize) {
    engine::testing::TestWorld world;
    lumora_test::OffscreenFrontend view{world, 1080, 1920};
    Canvas* root = MakeCanvas("Root");
    Sprite key("item/key", {0, 0, 256, 256});
    Image* image = MakeImage(root->transform(), "Key", {}, {300, 300});
    image->sprite = &key;
    auto& scene = view.frontend().scene();
    // Covers 200 units each way from the centre, more than the largest side of 300 needs, so a
    // copy drawn too big would be seen as well.
    auto grid = [&] {
        std::vector<Uint32> out;
        for (float y = 760; y < 1160; y += 4)
            for (float x = 340; x < 740; x += 4) out.push_back(view.At({x, y}));
        return out;
    };
    // Mean channel difference over the pixels either picture draws on: filtering differs by a
    // shade along the drawing's edges, a stale tint or size across the whole of it.
    auto difference = [](const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
        // Samples black in both pictures are left out, because the wide empty background would
        // pull the mean down and hide a wrong tint.
        double sum = 0;
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] == kBlack && b[i] == kBlack) continue;
            ++n;
            for (int shift : {0, 8, 16})
                sum += std::abs(static_cast<int>(Channel(a[i], shift)) - static_cast<int>(Channel(b[i], shift))) / 3.0;
        }
        return n ? sum / n : 0.0;
    };
    struct Step {
        const char* name;
        Color tint;
        float side;
    };
    // The steps run on one image, each starting from the copy the last one left. The second
    // changes the tint at the same size, the third the size too, so a stale copy shows up in
    // either.
    for (const Step& step : {Step{"red", {1, 0.3f, 0.3f, 1}, 300}, Step{"blue, faded", {0.3f, 0.3f, 1, 0.7f}, 300},
                             Step{"untinted, smaller", {1, 1, 1, 1}, 220}}) {
        image->color = step.tint;
        image->rectTransform()->SetSizeDelta({step.side, step.side});
        world.Step();
        // Both ways of drawing are compared on the same world state: there is no step between the
        // kept-copy frames and the geometry frame that serves as the reference.
        scene.SetDirectCopies(true);
        view.Draw();
        view.Draw();  // the second frame draws from the kept copy
        auto kept = grid();
        scene.SetDirectCopies(false);
        view.Draw();
        EXPECT_LT(difference(kept, grid()), 12.0) << step.name;
    }
}

// Both ways of putting quads on the target (geometry batches, single copies) draw one picture.
TEST_F(Renderer, DirectCopiesAndGeometryBatchesDrawAlike) {
    Canvas* root = MakeCanvas("Root");
    Sprite key("item/key", {0, 0, 256, 256});
    // The keys overlap and their alpha rises from 0.5 to 1, so the two ways must agree on order
    // and blending as well as on place.
    for (int i = 0; i < 6; ++i) {
        Image* image = MakeImage(root->transform(), "Key " + std::to_string(i), {i * 150.0f - 400, i * 90.0f - 200}, {300, 300});
        image->sprite = &key;
        image->color = {1, 1, 1, 0.5f + 0.1f * static_cast<float>(i)};
    }
    // The red image reaches past the mask on all four sides, so the comparison includes clipped
    // edges.
    auto* mask = MakeRect(root->transform(), "Mask", {0, -600}, {300, 200});
    mask->gameObject()->AddComponent<RectMask2D>();
    MakeImage(mask, "Clipped", {100, 0}, {600, 600})->color = Color::red();
    // Stepped once for both draws, so a difference can come only from the way the quads are drawn.
    world.Step();
    auto& scene = view.frontend().scene();
    scene.SetDirectCopies(true);
    view.Draw();
    std::vector<Uint32> copies;
    for (float y = 0; y < 1920; y += 24)
        for (float x = 0; x < 1080; x += 24) copies.push_back(view.At({x, y}));
    scene.SetDirectCopies(false);
    view.Draw();
    // The index follows the same row-by-row walk that filled the first list; the two loops must
    // keep the same bounds and steps. The grid has 80 x 45 = 3600 samples, so fewer than 72 may
    // differ.
    int differ = 0, i = 0;
    for (float y = 0; y < 1920; y += 24)
        for (float x = 0; x < 1080; x += 24) {
            Uint32 a = copies[static_cast<size_t>(i++)], b = view.At({x, y});
            for (int shift : {0, 8, 16})
                if (std::abs(static_cast<int>(Channel(a, shift)) - static_cast<int>(Channel(b, shift))) > 40) {
                    ++differ;
                    break;
                }
        }
    // Filtering differs by a shade along edges; the pictures agree everywhere else.
    EXPECT_LT(differ, static_cast<int>(copies.size()) / 50);
}

}  // namespace

namespace {

// A sliced panel's corners show the art's own corners at one unit a sprite pixel, however wide
// the panel is drawn.
TEST(RendererSlicedImage, CornersKeepTheArtsBorderUnstretched) {
    engine::testing::TestWorld world;
    lumora_test::OffscreenFrontend view{world, 1080, 1920};
    Canvas* root = MakeCanvas("Root");
    Sprite panel("ui/panel", {0, 0, 512, 512});
    // At 512 units for 512 sprite pixels the plain image is drawn one to one, which makes its
    // corner the reference for the slices.
    Image* image = MakeImage(root->transform(), "Panel", {}, {512, 512});
    image->sprite = &panel;
    world.Step();
    view.Draw();
    // The plain drawing's top-left corner: x from 284, y down from 1216 (y up).
    std::vector<Uint32> corner;
    for (float dy = 0; dy < 100; dy += 4)
        for (float dx = 0; dx < 100; dx += 4) corner.push_back(view.At({284 + dx, 1216 - dy}));

    image->type = Image::Type::Sliced;
    // The new size changes both sides, one up and one down. The panel's top-left corner is now at
    // 540 - 500 = 40 and 960 + 200 = 1160, where the second sampling starts.
    image->rectTransform()->SetSizeDelta({1000, 400});
    world.Step();
    view.Draw();
    double sum = 0;
    size_t i = 0;
    for (float dy = 0; dy < 100; dy += 4)
        for (float dx = 0; dx < 100; dx += 4) {
            // Compares points equally far in from the two corners. A corner stretched with the
            // panel would shift the border's lines and raise the mean difference.
            Uint32 a = corner[i++], b = view.At({40 + dx, 1160 - dy});
            for (int shift : {0, 8, 16})
                sum += std::abs(static_cast<int>(Channel(a, shift)) - static_cast<int>(Channel(b, shift))) / 3.0;
        }
    EXPECT_LT(sum / static_cast<double>(corner.size()), 10.0);
    // The middle fills with the panel's face, not the background.
    EXPECT_NE(view.At(kCentre), kBlack);
}

// At a scale that puts the slices' edges between pixels, a sliced panel still shows no seam of
// what lies behind it where its slices meet.
TEST(RendererSlicedImage, ShowsNoSeamBetweenItsSlicesAtAnyScale) {
    engine::testing::TestWorld world;
    // Odd widths give scales such as 281 / 1080, about 0.26, at which slice edges fall between
    // whole pixels. The view still takes sample points in 1080 x 1920 units.
    for (int width : {281, 317, 499}) {
        SCOPED_TRACE(width);
        lumora_test::OffscreenFrontend view{world, width, width * 16 / 9};
        Canvas* root = MakeCanvas("Root " + std::to_string(width));
        Sprite panel("ui/panel", {0, 0, 512, 512});
        Image* image = MakeImage(root->transform(), "Panel", {}, {861, 903});
        image->sprite = &panel;
        image->type = Image::Type::Sliced;
        world.Step();
        view.Draw();
        int seams = 0;
        // Walks one line across and one down through the middle, crossing the slices' joints. The
        // reach of 420 and 440 stays inside the panel's half sizes of 430.5 and 451.5, so black
        // can only be a gap.
        for (float x = 540 - 420; x < 540 + 420; x += 1) {
            seams += view.At({x, 960}) == kBlack;
            // Turns the 840 steps across into 880 down: x = 120 gives y = 520, and the walk ends
            // just short of 1400.
            seams += view.At({540, 960 - 440 + (x - 120) * 880 / 840}) == kBlack;
        }
        EXPECT_EQ(seams, 0);
        // The world is shared by all widths while the sprite ends with this pass, so the old panel
        // must be out of the picture before the next view draws.
        root->gameObject()->SetActive(false);
    }
}

struct BorderCase {
    std::string name;
    std::string svg;
    // Borders as shares of the view box, the first and third of its width, the second and fourth
    // of its height. Empty when the border must be refused.
    std::optional<std::array<float, 4>> expected;
};

class SliceBorder : public ::testing::TestWithParam<BorderCase> {};

TEST_P(SliceBorder, IsReadFromTheRootOrRefused) {
    const auto& c = GetParam();
    auto got = lumora::window::ArtCache::ReadSliceBorder(c.svg);
    // Once both are known to agree, an empty result ends the test. The comparison below can then
    // read both values.
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (!got) return;
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ((*got)[static_cast<size_t>(k)], (*c.expected)[static_cast<size_t>(k)]);
}

// In the first case 32 / 128 = 0.25, 16 / 64 = 0.25 and 8 / 128 = 0.0625: the view box counts, not
// the width and height attributes. In the too-wide case 200 + 100 exceeds 256, so the two side
// borders would overlap.
INSTANTIATE_TEST_SUITE_P(
    Cases, SliceBorder,
    ::testing::Values(
        BorderCase{"StatedInViewBoxUnits", R"(<svg width="512" height="256" viewBox="0 0 128 64" data-slice="32 16 8 0"><rect/></svg>)",
                   std::array<float, 4>{0.25f, 0.25f, 0.0625f, 0}},
        BorderCase{"NoneStated", R"(<svg width="256" height="256" viewBox="0 0 256 256"><rect/></svg>)", std::nullopt},
        BorderCase{"OnAChildOnly", R"(<svg viewBox="0 0 256 256"><g data-slice="8 8 8 8"/></svg>)", std::nullopt},
        BorderCase{"TooFewNumbers", R"(<svg viewBox="0 0 256 256" data-slice="8 8 8">)", std::nullopt},
        BorderCase{"TrailingJunk", R"(<svg viewBox="0 0 256 256" data-slice="8 8 8 8 8">)", std::nullopt},
        BorderCase{"NotNumbers", R"(<svg viewBox="0 0 256 256" data-slice="a b c d">)", std::nullopt},
        BorderCase{"Negative", R"(<svg viewBox="0 0 256 256" data-slice="8 -1 8 8">)", std::nullopt},
        BorderCase{"WiderThanTheDrawing", R"(<svg viewBox="0 0 256 256" data-slice="200 8 100 8">)", std::nullopt},
        BorderCase{"NoViewBox", R"(<svg width="256" height="256" data-slice="8 8 8 8">)", std::nullopt},
        BorderCase{"EmptyViewBox", R"(<svg viewBox="0 0 0 0" data-slice="0 0 0 0">)", std::nullopt},
        BorderCase{"NotAnSvg", "garden", std::nullopt}),
    [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

// Art that is missing or refused draws flat, as designed, but a content mistake does not go
// unnoticed: each such sprite is reported once, naming what was looked for or why it was refused.
TEST(ArtFiles, AMissingOrRefusedArtFileIsReportedOnceAndDrawsFlat) {
    engine::testing::TestWorld world;
    lumora_test::TempContent content;
    std::filesystem::create_directories(content.root() / "art" / "item");
    // A folder with an art file's name: the path exists but cannot be read as a drawing, which is
    // a different failure from a missing file.
    std::filesystem::create_directories(content.root() / "art" / "item" / "folder.svg");
    std::ofstream(content.root() / "art" / "item" / "key.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)";
    // Nothing is looked at on this target; it is here for its renderer, which the cache needs to
    // make textures.
    lumora::window::OffscreenTarget target(64, 64);
    ASSERT_TRUE(target.ok());
    lumora::window::ArtCache art(target.renderer(), content.root() / "art");
    // Clearing between rounds makes the cache look for all three names again. The warning about
    // the lost sprite must still count 1 after three rounds, so what was reported has to be
    // remembered across Clear.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(art.Get("item/key", 8, 8).texture, nullptr);
        EXPECT_EQ(art.Get("item/lost", 8, 8).texture, nullptr);
        EXPECT_EQ(art.Get("item/folder", 8, 8).texture, nullptr);
        art.Clear();
    }
    EXPECT_EQ(world.log().Count(LogLevel::Warning, "Sprite 'item/lost' has no art: there is no item/lost.svg or item/lost.png"),
              1);
    // Art that loads must leave no warning, or real content mistakes would be lost among false
    // ones.
    EXPECT_EQ(world.log().Count(LogLevel::Warning, "item/key"), 0);
    EXPECT_GE(world.log().Count(LogLevel::Warning, "folder"), 1);
}

}  // namespace
