/*
 * Appends each record as one line of JSON to a file in the data folder, and sets the file aside
 * when the next line would push it past the size cap. The line is built before the lock is taken;
 * the size check, the rename and the write happen under it, so threads in this process cannot mix
 * them. File trouble is logged as a warning and not returned to the caller.
 */
#include "sdk/analytics/EventJournal.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>
#include <system_error>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/time/WallClock.h"

namespace sdk {
namespace {

// A function-local static is built on first use, so it is ready even for calls made during static
// initialisation.
std::mutex& JournalMutex() {
    static std::mutex mutex;
    return mutex;
}
std::atomic<std::uintmax_t> sizeCap{EventJournal::kDefaultSizeCap};

std::string UtcText(engine::WallClock::TimePoint at) {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(at.time_since_epoch()).count();
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    // gmtime_r fills the caller's own buffer, which matters because Append formats the time
    // outside the lock.
    gmtime_r(&seconds, &tm);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms % 1000));
    return text;
}

}  // namespace

std::filesystem::path EventJournal::Path() { return engine::DataFolder::Path() / kFileName; }

void EventJournal::SetSizeCap(std::uintmax_t bytes) noexcept { sizeCap = bytes; }

void EventJournal::Append(std::string_view sink, std::string_view kind, std::string_view name,
                          const nlohmann::ordered_json& parameters) {
    nlohmann::ordered_json line;
    line["time"] = UtcText(engine::WallClock::Current().UtcNow());
    line["sink"] = sink;
    line["kind"] = kind;
    line["name"] = name;
    line["parameters"] = parameters;
    // Invalid UTF-8 in a name or value is replaced, so a bad text never loses the line.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::lock_guard lock(JournalMutex());
    std::filesystem::path path = Path();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    auto size = std::filesystem::file_size(path, ec);
    // A missing file sets `ec` and skips rotation, and an empty one is never rotated, even for a
    // line above the cap. With a cap of 1000, a 20-byte line still fits at size 980 but rotates at
    // 981.
    if (!ec && size > 0 && size + text.size() > sizeCap.load()) {
        std::filesystem::path old = path;
        old += ".1";
        // The rename replaces an earlier ".1", so one old file is kept. If it fails, the line
        // still goes to the current file, which then grows past the cap.
        std::filesystem::rename(path, old, ec);
        if (ec) engine::Log::Warning("Could not rotate " + path.string() + ": " + ec.message());
    }
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << text;
    if (!out) engine::Log::Warning("Could not append to " + path.string());
}

}  // namespace sdk
