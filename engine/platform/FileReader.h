#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Reads a file of outside data whole: content, saves, option files, bundles. Only regular files
// are read, and never more than a limit, so that a directory, a named pipe, a device such as
// /dev/zero or a runaway file ends in an error naming the file, not in a hang or in memory
// exhausted. The open never waits for a writer, so a named pipe is refused at once.
class FileReader {
public:
    // Content files (scenes, templates, levels, tables, art) and bundles.
    static constexpr std::size_t kContentLimit = std::size_t{64} << 20;
    // Option files given on the command line (server and ad profiles).
    static constexpr std::size_t kOptionsLimit = std::size_t{4} << 20;
    // Saved data (preferences).
    static constexpr std::size_t kSaveLimit = std::size_t{16} << 20;

    enum class Outcome {
        Read,     // the text is in hand
        Missing,  // there is no such file (or folder on its way)
        Refused,  // it exists but is no regular file, is over the limit or cannot be read
    };

    // The file's bytes; on failure nothing, with `error` naming the file and the reason and
    // `outcome` (when given) telling a missing file from a refused one.
    [[nodiscard]] static std::optional<std::string> Read(const std::filesystem::path& file, std::size_t limit,
                                                         std::string& error, Outcome* outcome = nullptr);

    // "64 MiB", "1536 bytes": a limit as error texts give it.
    [[nodiscard]] static std::string SizeText(std::size_t bytes);
};

}  // namespace engine
