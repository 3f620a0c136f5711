#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumora::window {

// A rasterised sprite kept in the data folder, so that art drawn before loads without being
// rasterised again. The file names what it was made from (a key over the art's text, the size
// and the pixel format) and carries a checksum of its pixels; a file that is torn, altered, made
// from other art or by another version reads as nothing, never as pixels.
//
// Layout (little-endian): "LART", version (4 bytes), key (8), width, height, pixel format (4
// each), payload size (8), payload checksum (8), then the payload: runs of (count, pixel), 4
// bytes each, row after row.
class RasterFile {
public:
    static constexpr std::uint32_t kVersion = 1;
    static constexpr std::size_t kHeaderBytes = 44;

    struct Raster {
        int width = 0, height = 0;
        std::vector<std::uint32_t> pixels;  // row after row, no padding
    };

    [[nodiscard]] static std::uint64_t Key(std::string_view art, int width, int height, std::uint32_t format);
    // Appends the runs of `rows` rows of `width` pixels, `pitch` pixels apart, to `runs`: a large
    // picture's bands, one after another, make the same file as the picture whole.
    static void AppendRuns(const std::uint32_t* pixels, int width, int rows, int pitch, std::vector<std::uint32_t>& runs);
    [[nodiscard]] static std::string Encode(std::uint64_t key, int width, int height, std::uint32_t format,
                                            const std::vector<std::uint32_t>& runs);
    // The raster the bytes hold when they are whole and were made under `key` at this size and
    // format.
    [[nodiscard]] static std::optional<Raster> Decode(std::string_view bytes, std::uint64_t key, int width, int height,
                                                      std::uint32_t format);

    // The file's raster, as Decode; nothing when it is missing or larger than a raster of that
    // size can be.
    [[nodiscard]] static std::optional<Raster> Read(const std::filesystem::path& file, std::uint64_t key, int width,
                                                    int height, std::uint32_t format);
    // Writes beside the file and renames over it, so a reader never sees half a file.
    static bool Write(const std::filesystem::path& file, const std::string& bytes);
    // Where the raster of `key` is kept in `folder`.
    [[nodiscard]] static std::filesystem::path PathOf(const std::filesystem::path& folder, std::uint64_t key);
};

}  // namespace lumora::window
