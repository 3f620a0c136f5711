/*
 * Keeps one process-wide content folder path behind a mutex and reads files under it. Path, Set
 * and ReadFile share that path; while it is unset or empty, the relative path "content" stands in.
 * IsSafeRelativePath looks at the text of a path and touches neither the setting nor the disk.
 */
#include "engine/content/ContentFolder.h"

#include <fstream>
#include <mutex>
#include <string>

namespace engine {
namespace {
std::mutex g_mutex;
std::filesystem::path g_path;
}  // namespace

std::filesystem::path ContentFolder::Path() {
    std::lock_guard lock(g_mutex);
    return g_path.empty() ? std::filesystem::path("content") : g_path;
}

void ContentFolder::Set(std::filesystem::path path) {
    std::lock_guard lock(g_mutex);
    g_path = std::move(path);
}

std::optional<std::string> ContentFolder::ReadFile(const std::filesystem::path& relative) {
    std::ifstream in(Path() / relative, std::ios::binary);
    if (!in) return std::nullopt;
    // One read of the size the file has now, then whatever it may have grown by meanwhile.
    std::string text;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // Clears a failed seek, so a stream without a known size (-1) is still read by the loop below.
    in.clear();
    in.seekg(0, std::ios::beg);
    in.clear();
    if (size > 0) {
        text.resize(static_cast<std::size_t>(size));
        in.read(text.data(), size);
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    char more[4096];
    while (in.read(more, sizeof more) || in.gcount() > 0) text.append(more, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    return text;
}

bool ContentFolder::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    size_t start = 0;
    // Running up to `size()` inclusive catches a trailing slash: "a/" gives "a", then an empty
    // part, and is refused.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    for (char c : path)
        if (c == '\\' || c == '\0' || c == ':') return false;
    return true;
}

}  // namespace engine
