/*
 * Resolves and creates the data folder on demand. The mutex guards the path, while the generation
 * counter is atomic so it can be read without the lock.
 */
#include "engine/platform/DataFolder.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <system_error>

namespace engine {
namespace {
std::mutex g_mutex;
std::filesystem::path g_path;
std::atomic<unsigned long long> g_generation{0};
}  // namespace

std::filesystem::path DataFolder::Default() {
    // A variable that is set but empty counts as missing. With neither variable usable, the
    // system's temporary folder is the last resort.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "lumora";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "lumora";
    return std::filesystem::temp_directory_path() / "lumora";
}

std::filesystem::path DataFolder::Path() {
    std::lock_guard lock(g_mutex);
    if (g_path.empty()) g_path = Default();
    std::error_code ec;
    // A failure here is not reported: the path is returned anyway, and the caller meets the error
    // when opening a file.
    std::filesystem::create_directories(g_path, ec);
    return g_path;
}

void DataFolder::Set(std::filesystem::path path) {
    std::lock_guard lock(g_mutex);
    g_path = std::move(path);
    g_generation.fetch_add(1);
}

unsigned long long DataFolder::Generation() noexcept { return g_generation.load(); }

}  // namespace engine
