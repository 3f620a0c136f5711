#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace engine {
namespace {
std::mutex g_mutex;
std::filesystem::path g_path;
}  // namespace

std::filesystem::path DataFolder::Default() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "lumora";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "lumora";
    return std::filesystem::temp_directory_path() / "lumora";
}

std::filesystem::path DataFolder::Path() {
    std::lock_guard lock(g_mutex);
    if (g_path.empty()) g_path = Default();
    std::error_code ec;
    std::filesystem::create_directories(g_path, ec);
    return g_path;
}

void DataFolder::Set(std::filesystem::path path) {
    std::lock_guard lock(g_mutex);
    g_path = std::move(path);
}

}  // namespace engine
