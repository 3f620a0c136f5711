/*
 * Packs a raster into a checksummed file of pixel runs and unpacks it again. A caller derives a
 * key with Key, collects runs with AppendRuns, then passes them through Encode and Write; Read
 * hands the file's bytes to Decode, which answers with nothing at the first mismatch. Encode and
 * Decode share fixed header offsets, so a change of layout has to be made in both, along with
 * kVersion.
 */
#include "app/window/RasterFile.h"

#include <fstream>
#include <system_error>

#include "engine/platform/FileReader.h"
#include "engine/platform/TemporaryFile.h"

namespace lumora::window {

namespace {

constexpr char kMagic[4] = {'L', 'A', 'R', 'T'};

// The starting value can be an earlier result: Fnv(b, Fnv(a)) equals the hash of a followed by b.
// Changing either constant makes the files already kept unreadable.
std::uint64_t Fnv(std::string_view bytes, std::uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Lowest byte first, whatever the machine's own order: 258 in four bytes is 02 01 00 00.
void Put(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Does not check bounds, so the caller makes sure that `bytes` bytes exist from `at`. The step
// through unsigned char stops bytes above 127 from extending their sign into the upper bits.
std::uint64_t Take(std::string_view in, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)])) << (8 * i);
    return v;
}

}  // namespace

// The version is hashed too, so raising kVersion also changes the file name PathOf makes.
std::uint64_t RasterFile::Key(std::string_view art, int width, int height, std::uint32_t format) {
    std::string sizes;
    Put(sizes, kVersion, 4);
    Put(sizes, static_cast<std::uint32_t>(width), 4);
    Put(sizes, static_cast<std::uint32_t>(height), 4);
    Put(sizes, format, 4);
    return Fnv(art, Fnv(sizes));
}

// `runs` holds pairs, count then pixel, so its size stays even: the pixels A A B become 2, A, 1,
// B. `pitch` counts pixels, not bytes.
void RasterFile::AppendRuns(const std::uint32_t* pixels, int width, int rows, int pitch, std::vector<std::uint32_t>& runs) {
    for (int y = 0; y < rows; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            // A run may go on from the row before, or from the band before.
            if (!runs.empty() && runs.back() == row[x] && runs[runs.size() - 2] < 0xFFFFFFFFu) {
                ++runs[runs.size() - 2];
            } else {
                runs.push_back(1);
                runs.push_back(row[x]);
            }
        }
    }
}

// The header fields start at bytes 0, 4, 8, 16, 20, 24, 28 and 36, and the payload at 44, which is
// kHeaderBytes.
std::string RasterFile::Encode(std::uint64_t key, int width, int height, std::uint32_t format,
                               const std::vector<std::uint32_t>& runs) {
    std::string payload;
    payload.reserve(runs.size() * 4);
    for (std::uint32_t v : runs) Put(payload, v, 4);
    std::string out(kMagic, sizeof kMagic);
    Put(out, kVersion, 4);
    Put(out, key, 8);
    Put(out, static_cast<std::uint32_t>(width), 4);
    Put(out, static_cast<std::uint32_t>(height), 4);
    Put(out, format, 4);
    Put(out, payload.size(), 8);
    Put(out, Fnv(payload), 8);
    return out + payload;
}

std::optional<RasterFile::Raster> RasterFile::Decode(std::string_view bytes, std::uint64_t key, int width, int height,
                                                     std::uint32_t format) {
    // The length check comes first because the header reads below go to fixed offsets.
    if (width <= 0 || height <= 0 || bytes.size() < kHeaderBytes) return std::nullopt;
    if (bytes.substr(0, 4) != std::string_view(kMagic, sizeof kMagic) || Take(bytes, 4, 4) != kVersion ||
        Take(bytes, 8, 8) != key || Take(bytes, 16, 4) != static_cast<std::uint32_t>(width) ||
        Take(bytes, 20, 4) != static_cast<std::uint32_t>(height) || Take(bytes, 24, 4) != format)
        return std::nullopt;
    const std::uint64_t count = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    const std::uint64_t payloadBytes = Take(bytes, 28, 8);
    // Every run is eight bytes and holds a pixel at least.
    if (payloadBytes != bytes.size() - kHeaderBytes || payloadBytes % 8 != 0 || payloadBytes / 8 > count) return std::nullopt;
    const std::string_view payload = bytes.substr(kHeaderBytes);
    if (Fnv(payload) != Take(bytes, 36, 8)) return std::nullopt;
    Raster r;
    r.width = width;
    r.height = height;
    r.pixels.reserve(count);
    for (std::size_t at = 0; at < payload.size(); at += 8) {
        const std::uint64_t run = Take(payload, at, 4);
        // Checked before the insert, so a bad count cannot grow the pixels past width times
        // height.
        if (run == 0 || r.pixels.size() + run > count) return std::nullopt;
        r.pixels.insert(r.pixels.end(), run, static_cast<std::uint32_t>(Take(payload, at + 4, 4)));
    }
    if (r.pixels.size() != count) return std::nullopt;
    return r;
}

std::optional<RasterFile::Raster> RasterFile::Read(const std::filesystem::path& file, std::uint64_t key, int width,
                                                   int height, std::uint32_t format) {
    if (width <= 0 || height <= 0) return std::nullopt;
    // The most a kept raster of this size can take; a larger file is none.
    const std::uint64_t limit = kHeaderBytes + 8 * static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    std::string error;
    // For 2 x 2 pixels the limit is 44 + 32 = 76 bytes. The reason for a failed read is dropped,
    // and the caller just gets nothing.
    const auto bytes = engine::FileReader::Read(file, static_cast<std::size_t>(limit), error);
    if (!bytes) return std::nullopt;
    return Decode(*bytes, key, width, height, format);
}

bool RasterFile::Write(const std::filesystem::path& file, const std::string& bytes) {
    std::error_code ec;
    // The error is not looked at here: a folder that could not be made shows up as a failed write
    // below.
    std::filesystem::create_directories(file.parent_path(), ec);
    // Unique per process and call, so two threads writing the same raster do not meet, and one
    // left by a killed run is swept at the next launch like any other temporary of the data folder.
    const std::filesystem::path part = engine::TemporaryFile::NameBeside(file);
    {
        // The inner block closes the stream before the rename, since Windows can refuse to rename
        // an open file.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
            std::filesystem::remove(part, ec);
            return false;
        }
    }
    std::filesystem::rename(part, file, ec);
    if (!ec) return true;
    std::filesystem::remove(part, ec);
    return false;
}

// Sixteen hex digits, the lowest four bits last: key 0x1f gives 000000000000001f.raster.
std::filesystem::path RasterFile::PathOf(const std::filesystem::path& folder, std::uint64_t key) {
    static const char* hex = "0123456789abcdef";
    std::string name(16, '0');
    for (int i = 0; i < 16; ++i) name[static_cast<std::size_t>(15 - i)] = hex[(key >> (4 * i)) & 0xF];
    return folder / (name + ".raster");
}

}  // namespace lumora::window
