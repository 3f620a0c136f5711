#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Files written beside their final place and renamed over it once whole (saves, downloads). A
// process killed mid-write leaves its temporary behind; the next launch sweeps those up.
class TemporaryFile {
public:
    // "<file>.tmp.<pid>.<n>": unique per process and call, so two writers never share one.
    [[nodiscard]] static std::filesystem::path NameBeside(const std::filesystem::path& file);
    // True for a name NameBeside makes, with the process id it holds in `pid`.
    [[nodiscard]] static bool IsTemporaryName(const std::string& fileName, long long& pid);
    // Removes the temporaries of other processes in `folder` and the folders below it; only sound
    // while no other process writes there, which the data-folder lock makes sure of. Returns how
    // many went.
    static int RemoveStale(const std::filesystem::path& folder);
};

}  // namespace engine
