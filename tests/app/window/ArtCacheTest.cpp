// The art cache loads the sprites a frame names together: many at once on several threads, a
// large picture in bands that join without a seam, art that cannot be read as a warning and no
// texture (never a crash, never another sprite's pixels), and atlas pages let go once nothing on
// them is drawn, coming back when asked for again. With a disk cache it keeps what it rasterised
// and reads it back the next time; a kept raster that is torn is rasterised and kept anew.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/window/ArtCache.h"
#include "app/window/Frontend.h"
#include "app/window/RasterFile.h"
#include "engine/platform/Log.h"
#include "engine/testing/TestWorld.h"
#include "tests/support/TempContent.h"

namespace {

using lumora::window::ArtCache;
using lumora::window::OffscreenTarget;

std::string Square(const std::string& colour) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64"><rect width="64" height="64" fill=")" +
           colour + R"("/></svg>)";
}

// Four horizontal stripes, red, green, blue and white from the top, over a picture tall enough to
// be rasterised in bands.
const char* kStripes =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100" preserveAspectRatio="none">)"
    R"(<rect width="100" height="25" fill="#ff0000"/><rect y="25" width="100" height="25" fill="#00ff00"/>)"
    R"(<rect y="50" width="100" height="25" fill="#0000ff"/><rect y="75" width="100" height="25" fill="#ffffff"/></svg>)";

class ArtCacheLoads : public ::testing::Test {
protected:
    // The colour (0xRRGGBB) a sprite's texture has at a point given as shares of the sprite.
    Uint32 ColourAt(const ArtCache::Entry& e, float u, float v) {
        SDL_SetRenderDrawColor(target.renderer(), 0, 0, 0, 255);
        SDL_RenderClear(target.renderer());
        int tw = 0, th = 0;
        SDL_QueryTexture(e.texture, nullptr, nullptr, &tw, &th);
        SDL_Rect src{static_cast<int>(e.u * static_cast<float>(tw)), static_cast<int>(e.v * static_cast<float>(th)), e.width,
                     e.height};
        SDL_Rect dst{0, 0, e.width, e.height};
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(target.renderer(), e.texture, &src, &dst);
        SDL_RenderFlush(target.renderer());
        return target.PixelAt(static_cast<int>(u * static_cast<float>(e.width)), static_cast<int>(v * static_cast<float>(e.height)));
    }

    engine::testing::TestWorld world;
    lumora_test::TempContent content;
    OffscreenTarget target{1200, 1200};
    ArtCache art{target.renderer(), content.root() / "art"};
};

TEST_F(ArtCacheLoads, ManySpritesAreLoadedInOneGoEachWithItsOwnArt) {
    const std::vector<std::string> colours{"#ff0000", "#00ff00", "#0000ff", "#ffff00", "#00ffff", "#ff00ff",
                                           "#ffffff", "#808080", "#800000", "#008000", "#000080", "#808000"};
    std::vector<ArtCache::Request> wanted;
    for (size_t i = 0; i < colours.size(); ++i) {
        content.Write("art/prop/p" + std::to_string(i) + ".svg", Square(colours[i]));
        wanted.push_back({"prop/p" + std::to_string(i), 64, 64});
    }
    wanted.push_back(wanted.front());  // asked for twice in one frame: loaded once
    art.Prefetch(wanted);
    EXPECT_EQ(art.textureCount(), static_cast<int>(colours.size()));
    for (size_t i = 0; i < colours.size(); ++i) {
        SCOPED_TRACE(colours[i]);
        ASSERT_TRUE(art.Has("prop/p" + std::to_string(i)));
        const ArtCache::Entry& e = art.Get("prop/p" + std::to_string(i), 64, 64);
        ASSERT_NE(e.texture, nullptr);
        EXPECT_TRUE(e.opaque);
        EXPECT_EQ(ColourAt(e, 0.5f, 0.5f), std::stoul(colours[i].substr(1), nullptr, 16));
    }
    // What a frame asks for again costs nothing more.
    art.Prefetch(wanted);
    EXPECT_EQ(art.textureCount(), static_cast<int>(colours.size()));
}

TEST_F(ArtCacheLoads, ALargePictureRasterisedInBandsJoinsWithoutASeam) {
    content.Write("art/level/stripes.svg", kStripes);
    art.Prefetch({{"level/stripes", 1100, 1100}});  // over a million pixels: drawn in bands
    const ArtCache::Entry& e = art.Get("level/stripes", 1100, 1100);
    ASSERT_NE(e.texture, nullptr);
    EXPECT_EQ(e.width, 1100);
    EXPECT_EQ(e.height, 1100);
    EXPECT_TRUE(e.opaque);
    EXPECT_FALSE(e.atlased);
    const Uint32 expected[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    for (int stripe = 0; stripe < 4; ++stripe)
        for (float within : {0.05f, 0.5f, 0.95f}) {
            const float v = (static_cast<float>(stripe) + within) / 4;
            EXPECT_EQ(ColourAt(e, 0.5f, v), expected[stripe]) << "stripe " << stripe << " at " << v;
        }
}

struct BadArtCase {
    const char* name;
    const char* text;
};

class ArtCacheBadArt : public ArtCacheLoads, public ::testing::WithParamInterface<BadArtCase> {};

TEST_P(ArtCacheBadArt, IsAWarningAndNoTextureWhileTheRestLoads) {
    content.Write("art/prop/bad.svg", GetParam().text);
    content.Write("art/prop/good.svg", Square("#00ff00"));
    art.Prefetch({{"prop/bad", 64, 64}, {"prop/good", 64, 64}, {"prop/missing", 64, 64}, {"../escape", 64, 64}});
    EXPECT_TRUE(art.Has("prop/bad"));
    EXPECT_EQ(art.Get("prop/bad", 64, 64).texture, nullptr);
    EXPECT_EQ(art.Get("prop/missing", 64, 64).texture, nullptr);
    EXPECT_EQ(art.Get("../escape", 64, 64).texture, nullptr);
    const ArtCache::Entry& good = art.Get("prop/good", 64, 64);
    ASSERT_NE(good.texture, nullptr);
    EXPECT_EQ(ColourAt(good, 0.5f, 0.5f), 0x00FF00u);
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning, "'bad.svg' of sprite 'prop/bad' could not be read"));
}

INSTANTIATE_TEST_SUITE_P(Table, ArtCacheBadArt,
                         ::testing::Values(BadArtCase{"empty", ""}, BadArtCase{"not_svg", "\x89PNG\r\n\x1a\n garbage"},
                                           BadArtCase{"cut_short", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" hei)"}),
                         [](const ::testing::TestParamInfo<BadArtCase>& info) { return std::string(info.param.name); });

TEST_F(ArtCacheLoads, AtlasPagesNothingDrewForAWhileAreLetGoAndComeBack) {
    content.Write("art/prop/left.svg", Square("#0000ff"));
    art.Prefetch({{"prop/left", 64, 64}});
    ASSERT_TRUE(art.Get("prop/left", 64, 64).atlased);
    const std::size_t page = static_cast<std::size_t>(ArtCache::kAtlasPage) * ArtCache::kAtlasPage * 4;
    EXPECT_EQ(art.textureBytes(), page);
    // A page whose sprites are drawn every frame stays, with all of them.
    for (std::uint64_t i = 0; i < ArtCache::kKeepFrames + 60; ++i) {
        (void)art.Get("prop/left", 64, 64);
        art.EndFrame();
    }
    EXPECT_TRUE(art.Has("prop/left"));
    EXPECT_EQ(art.textureBytes(), page);
    // Once none is drawn for a while, the page goes.
    for (std::uint64_t i = 0; i < ArtCache::kKeepFrames + 60; ++i) art.EndFrame();
    EXPECT_FALSE(art.Has("prop/left"));
    EXPECT_EQ(art.textureBytes(), 0u);
    // Asked for again, it is drawn as before.
    const ArtCache::Entry& back = art.Get("prop/left", 64, 64);
    ASSERT_NE(back.texture, nullptr);
    EXPECT_EQ(ColourAt(back, 0.5f, 0.5f), 0x0000FFu);
    EXPECT_EQ(art.textureBytes(), page);
}

Uint32 TextureFormatOf(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    return info.texture_formats[0];
}

TEST_F(ArtCacheLoads, ADiskCacheKeepsWhatWasRasterisedAndReadsItBackNextTime) {
    content.Write("art/level/stripes.svg", kStripes);
    content.Write("art/prop/dot.svg", Square("#00ff00"));
    const auto folder = content.root() / "data" / "art-cache";
    art.SetDiskCache(folder);
    art.Prefetch({{"level/stripes", 1100, 1100}, {"prop/dot", 64, 64}});
    const Uint32 format = TextureFormatOf(target.renderer());
    const auto stripes = lumora::window::RasterFile::PathOf(folder, lumora::window::RasterFile::Key(kStripes, 1100, 1100, format));
    const auto dot = lumora::window::RasterFile::PathOf(folder, lumora::window::RasterFile::Key(Square("#00ff00"), 64, 64, format));
    ASSERT_TRUE(std::filesystem::is_regular_file(stripes)) << "the banded picture is kept whole";
    ASSERT_TRUE(std::filesystem::is_regular_file(dot));

    // What the next run draws comes from the kept raster: one put there in place of the dot's
    // shows instead of the art.
    std::vector<std::uint32_t> blue(64 * 64, 0xFF0000FFu), runs;
    SDL_PixelFormat* f = SDL_AllocFormat(format);
    for (auto& p : blue) p = SDL_MapRGBA(f, 0, 0, 255, 255);
    SDL_FreeFormat(f);
    lumora::window::RasterFile::AppendRuns(blue.data(), 64, 64, 64, runs);
    ASSERT_TRUE(lumora::window::RasterFile::Write(
        dot, lumora::window::RasterFile::Encode(lumora::window::RasterFile::Key(Square("#00ff00"), 64, 64, format), 64, 64, format, runs)));
    ArtCache next{target.renderer(), content.root() / "art"};
    next.SetDiskCache(folder);
    next.Prefetch({{"level/stripes", 1100, 1100}, {"prop/dot", 64, 64}});
    EXPECT_EQ(ColourAt(next.Get("prop/dot", 64, 64), 0.5f, 0.5f), 0x0000FFu);
    const ArtCache::Entry& kept = next.Get("level/stripes", 1100, 1100);
    ASSERT_NE(kept.texture, nullptr);
    EXPECT_TRUE(kept.opaque);
    EXPECT_EQ(ColourAt(kept, 0.5f, 0.3f), 0x00FF00u);
    EXPECT_EQ(ColourAt(kept, 0.5f, 0.8f), 0xFFFFFFu);
}

TEST_F(ArtCacheLoads, ATornKeptRasterIsRasterisedAgainAndKeptWhole) {
    content.Write("art/prop/dot.svg", Square("#00ff00"));
    const auto folder = content.root() / "data" / "art-cache";
    art.SetDiskCache(folder);
    art.Prefetch({{"prop/dot", 64, 64}});
    const Uint32 format = TextureFormatOf(target.renderer());
    const std::uint64_t key = lumora::window::RasterFile::Key(Square("#00ff00"), 64, 64, format);
    const auto dot = lumora::window::RasterFile::PathOf(folder, key);
    const auto whole = std::filesystem::file_size(dot);
    std::filesystem::resize_file(dot, whole / 2);
    ArtCache next{target.renderer(), content.root() / "art"};
    next.SetDiskCache(folder);
    const ArtCache::Entry& e = next.Get("prop/dot", 64, 64);
    ASSERT_NE(e.texture, nullptr);
    EXPECT_EQ(ColourAt(e, 0.5f, 0.5f), 0x00FF00u);
    EXPECT_EQ(std::filesystem::file_size(dot), whole);
    EXPECT_TRUE(lumora::window::RasterFile::Read(dot, key, 64, 64, format));
}

}  // namespace
