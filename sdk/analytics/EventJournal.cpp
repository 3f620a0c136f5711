#include "sdk/analytics/EventJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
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

// Set once a failed append has been reported, until one works again: a full disk would
// otherwise warn at every event.
std::atomic<bool> warned{false};

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Drops a last line that has no line end, which a crash, a kill or a full disk left half
// written: the next line would otherwise be glued to it, and neither would parse.
void DropTornLine(int fd) {
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return;
    off_t end = st.st_size;
    char last = 0;
    if (::pread(fd, &last, 1, end - 1) != 1 || last == '\n') return;
    char chunk[4096];
    off_t keep = 0;
    for (off_t at = end; at > 0 && keep == 0;) {
        off_t from = at > static_cast<off_t>(sizeof chunk) ? at - static_cast<off_t>(sizeof chunk) : 0;
        ssize_t n = ::pread(fd, chunk, static_cast<size_t>(at - from), from);
        if (n <= 0) return;
        for (ssize_t i = n - 1; i >= 0; --i)
            if (chunk[i] == '\n') {
                keep = from + i + 1;
                break;
            }
        at = from;
    }
    (void)::ftruncate(fd, keep);
}

// Appends one whole line; the error text when it could not be written, in which case nothing
// of it stays in the file.
std::string AppendLine(const std::filesystem::path& path, std::string_view line) {
    // Non-blocking, so that a named pipe in the file's place cannot hold the game up.
    int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) return ErrnoText(errno);
    DropTornLine(fd);
    struct stat st{};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const off_t before = regular ? st.st_size : 0;
    std::string error;
    size_t done = 0;
    while (done < line.size()) {
        ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? ErrnoText(errno) : "nothing was written";
            break;
        }
        done += static_cast<size_t>(n);
    }
    // A line cut short is taken back out, so the file stays whole lines.
    if (!error.empty() && done > 0 && regular) (void)::ftruncate(fd, before);
    if (::close(fd) != 0 && error.empty()) error = ErrnoText(errno);
    return error;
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
    if (!ec && size > 0 && size + text.size() > sizeCap.load()) {
        std::filesystem::path old = path;
        old += ".1";
        std::filesystem::rename(path, old, ec);
        if (ec) engine::Log::Warning("Could not rotate " + path.string() + ": " + ec.message());
    }
    std::string error = AppendLine(path, text);
    if (error.empty()) {
        warned = false;
    } else if (!warned.exchange(true)) {
        engine::Log::Warning("Could not append to " + path.string() + ": " + error +
                             "; events are not written to it until appending works again");
    }
}

}  // namespace sdk
