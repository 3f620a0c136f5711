// A kept raster reads back exactly as written, and as nothing at all when the file is torn at
// any length, has any byte changed, was made from other art, at another size or in another
// format, or states runs that do not add up to its pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/window/RasterFile.h"
#include "tests/support/TempContent.h"

namespace {

using lumora::window::RasterFile;

constexpr int kW = 37, kH = 23;
constexpr std::uint32_t kFormat = 0x16362004;  // any value: it only has to match
const std::uint64_t kKey = RasterFile::Key("<svg/>", kW, kH, kFormat);

// Flat stretches with edges between them, as drawn art has, some running on across rows.
std::vector<std::uint32_t> Picture() {
    std::vector<std::uint32_t> px(static_cast<size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            px[static_cast<size_t>(y) * kW + x] = (x / 7 + y / 5) % 3 == 0 ? 0xFF102030u : 0x80000000u + static_cast<std::uint32_t>(y % 3);
    return px;
}

std::string File(const std::vector<std::uint32_t>& px) {
    std::vector<std::uint32_t> runs;
    RasterFile::AppendRuns(px.data(), kW, kH, kW, runs);
    return RasterFile::Encode(kKey, kW, kH, kFormat, runs);
}

void Put32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The bytes with their checksum made right again: a file altered on purpose, not torn.
std::string Resealed(std::string bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (size_t i = RasterFile::kHeaderBytes; i < bytes.size(); ++i) {
        h ^= static_cast<unsigned char>(bytes[i]);
        h *= 1099511628211ull;
    }
    for (int i = 0; i < 8; ++i) bytes[36 + static_cast<size_t>(i)] = static_cast<char>((h >> (8 * i)) & 0xFF);
    return bytes;
}

TEST(RasterFile, ReadsBackWhatWasWritten) {
    const auto px = Picture();
    const std::string bytes = File(px);
    EXPECT_LT(bytes.size(), px.size() * 4) << "flat stretches are kept as runs";
    auto back = RasterFile::Decode(bytes, kKey, kW, kH, kFormat);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, kW);
    EXPECT_EQ(back->height, kH);
    EXPECT_EQ(back->pixels, px);
}

TEST(RasterFile, APictureKeptBandByBandIsThePictureKeptWhole) {
    const auto px = Picture();
    std::vector<std::uint32_t> runs;
    RasterFile::AppendRuns(px.data(), kW, 9, kW, runs);
    RasterFile::AppendRuns(px.data() + 9 * kW, kW, kH - 9, kW, runs);
    EXPECT_EQ(RasterFile::Encode(kKey, kW, kH, kFormat, runs), File(px));
}

TEST(RasterFile, ATornFileOfAnyLengthReadsAsNothing) {
    const std::string bytes = File(Picture());
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(RasterFile::Decode(std::string_view(bytes).substr(0, n), kKey, kW, kH, kFormat)) << n << " bytes";
    EXPECT_FALSE(RasterFile::Decode(bytes + '\0', kKey, kW, kH, kFormat)) << "a byte too many";
}

TEST(RasterFile, AnyChangedByteReadsAsNothing) {
    const std::string bytes = File(Picture());
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::string changed = bytes;
        changed[i] = static_cast<char>(changed[i] ^ 0x41);
        EXPECT_FALSE(RasterFile::Decode(changed, kKey, kW, kH, kFormat)) << "byte " << i;
    }
}

TEST(RasterFile, AFileMadeFromOtherArtOrAtAnotherSizeOrFormatReadsAsNothing) {
    const std::string bytes = File(Picture());
    EXPECT_FALSE(RasterFile::Decode(bytes, RasterFile::Key("<svg />", kW, kH, kFormat), kW, kH, kFormat));
    EXPECT_FALSE(RasterFile::Decode(bytes, kKey, kW + 1, kH, kFormat));
    EXPECT_FALSE(RasterFile::Decode(bytes, kKey, kW, kH - 1, kFormat));
    EXPECT_FALSE(RasterFile::Decode(bytes, kKey, kW, kH, kFormat + 1));
    EXPECT_FALSE(RasterFile::Decode(bytes, kKey, 0, kH, kFormat));
    EXPECT_NE(RasterFile::Key("<svg/>", kW, kH, kFormat), RasterFile::Key("<svg/>", kH, kW, kFormat));
}

struct RunsCase {
    const char* name;
    std::uint32_t firstRun;  // replaces the count of the first run, checksum made right
};

class RasterFileRuns : public ::testing::TestWithParam<RunsCase> {};

TEST_P(RasterFileRuns, ThatDoNotAddUpToThePixelsReadAsNothing) {
    std::string bytes = File(Picture());
    Put32(bytes, RasterFile::kHeaderBytes, GetParam().firstRun);
    EXPECT_FALSE(RasterFile::Decode(Resealed(bytes), kKey, kW, kH, kFormat));
}

INSTANTIATE_TEST_SUITE_P(Table, RasterFileRuns,
                         ::testing::Values(RunsCase{"empty_run", 0}, RunsCase{"one_pixel_short", 6},
                                           RunsCase{"past_the_end", kW * kH}, RunsCase{"huge", 0xFFFFFFFFu}),
                         [](const ::testing::TestParamInfo<RunsCase>& info) { return std::string(info.param.name); });

TEST(RasterFile, IsWrittenWholeInOneStepAndReadBack) {
    lumora_test::TempContent folder;
    const auto px = Picture();
    const auto file = RasterFile::PathOf(folder.root() / "art-cache", kKey);
    ASSERT_TRUE(RasterFile::Write(file, "an older, broken raster"));
    ASSERT_TRUE(RasterFile::Write(file, File(px)));
    auto back = RasterFile::Read(file, kKey, kW, kH, kFormat);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, px);
    // Only the raster is left in the folder: no part written on the way.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(file.parent_path())) ++files;
    EXPECT_EQ(files, 1);
    EXPECT_FALSE(RasterFile::Read(folder.root() / "none.raster", kKey, kW, kH, kFormat));
    EXPECT_FALSE(RasterFile::Read(folder.root(), kKey, kW, kH, kFormat)) << "a folder is no raster";
    // A file larger than any raster of its size is not even read.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(RasterFile::kHeaderBytes + 8 * kW * kH + 1, 'x');
    EXPECT_FALSE(RasterFile::Read(file, kKey, kW, kH, kFormat));
}

}  // namespace
