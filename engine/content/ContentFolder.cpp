/*
 * Keeps one process-wide content path and reads text files below it. Path and Set share the path
 * under a mutex, and Path returns a copy, so the lock is not held while a file is read. The
 * logging ReadFile calls the one with `error`, which clears that text for a missing file; an empty
 * text with no result therefore means absent.
 */
#include "engine/content/ContentFolder.h"

#include <mutex>
#include <string>

#include "engine/platform/FileReader.h"
#include "engine/platform/Log.h"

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

std::optional<std::string> ContentFolder::ReadFile(const std::filesystem::path& relative, std::string& error) {
    FileReader::Outcome outcome = FileReader::Outcome::Read;
    auto text = FileReader::Read(Path() / relative, FileReader::kContentLimit, error, &outcome);
    if (outcome == FileReader::Outcome::Missing) error.clear();
    return text;
}

std::optional<std::string> ContentFolder::ReadFile(const std::filesystem::path& relative) {
    std::string error;
    auto text = ReadFile(relative, error);
    if (!text && !error.empty()) Log::Error("Content: " + error);
    return text;
}

bool ContentFolder::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    size_t start = 0;
    // The `<=` lets a trailing slash be caught: for "a/" start becomes 2, the size, and the last
    // part is empty, so the path is refused.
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
