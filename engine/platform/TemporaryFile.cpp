/*
 * Builds and recognises the names of temporary files, and sweeps away those left by other
 * processes. RemoveStale depends on IsTemporaryName accepting exactly the pattern NameBeside
 * produces, so the two must change together.
 */
#include "engine/platform/TemporaryFile.h"

#include <unistd.h>

#include <atomic>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine {
namespace {

constexpr std::string_view kMark = ".tmp.";

bool AllDigits(std::string_view s) {
    // Eighteen digits always fit a long long, so the stoll in IsTemporaryName cannot overflow.
    if (s.empty() || s.size() > 18) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::filesystem::path TemporaryFile::NameBeside(const std::filesystem::path& file) {
    static std::atomic<unsigned long long> serial{0};
    // The atomic counter gives each call its own number, even across threads: process 4321 might
    // get "prefs.json.tmp.4321.7".
    return file.string() + std::string(kMark) + std::to_string(::getpid()) + "." + std::to_string(++serial);
}

// Works from the end: for "prefs.json.tmp.4321.7" it checks "7", finds the mark at offset 10 and
// reads 4321. A name with nothing before the mark is refused, and `pid` is written only on
// success.
bool TemporaryFile::IsTemporaryName(const std::string& fileName, long long& pid) {
    std::string_view name = fileName;
    size_t lastDot = name.rfind('.');
    if (lastDot == std::string_view::npos || !AllDigits(name.substr(lastDot + 1))) return false;
    std::string_view head = name.substr(0, lastDot);
    size_t mark = head.rfind(kMark);
    if (mark == std::string_view::npos || mark == 0) return false;
    std::string_view digits = head.substr(mark + kMark.size());
    if (!AllDigits(digits)) return false;
    pid = std::stoll(std::string(digits));
    return true;
}

int TemporaryFile::RemoveStale(const std::filesystem::path& folder) {
    std::error_code ec;
    // Collected first and removed afterwards, so the folders do not change during the walk.
    std::vector<std::filesystem::path> stale;
    const long long self = ::getpid();
    // Symbolic links are not followed: only what lies in the folder itself is swept.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        long long pid = 0;
        if (it->symlink_status(ec).type() == std::filesystem::file_type::regular &&
            IsTemporaryName(it->path().filename().string(), pid) && pid != self)
            stale.push_back(it->path());
    }
    int removed = 0;
    for (const auto& file : stale)
        if (std::filesystem::remove(file, ec)) ++removed;
    return removed;
}

}  // namespace engine
