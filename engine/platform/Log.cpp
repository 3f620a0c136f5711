/*
 * Builds a log entry from each message and passes it to one installed sink, or to stderr when
 * there is none. Disabling the log drops lines before either, so a LogCapture sees nothing then.
 * LogCapture works by installing itself as the sink and putting the former one back at the end.
 * Separate mutexes guard the sink and each capture's entries.
 */
#include "engine/platform/Log.h"

#include <atomic>
#include <cstdio>

#include "engine/core/Object.h"

namespace engine {
namespace {

std::atomic<bool> g_enabled{true};
std::atomic<bool> g_echo{true};
std::mutex g_sinkMutex;
Log::Sink g_sink;

void WriteStderr(const LogEntry& e) {
    if (e.contextText.empty())
        std::fprintf(stderr, "[%s] %s\n", Log::LevelName(e.level), e.message.c_str());
    else
        std::fprintf(stderr, "[%s] %s  (context: %s)\n", Log::LevelName(e.level), e.message.c_str(),
                     e.contextText.c_str());
}

}  // namespace

const char* Log::LevelName(LogLevel level) noexcept {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    if (!g_enabled.load(std::memory_order_relaxed)) return;
    LogEntry entry{level, std::string(message), 0, {}};
    // The id and text are taken now, so the entry stays usable after the object is gone.
    if (context) {
        entry.contextId = context->GetInstanceID();
        entry.contextText = context->ToString();
    }
    // The sink is copied under the lock and called outside it, so a sink may itself log or call
    // SetSink without deadlock.
    Sink sink;
    {
        std::lock_guard lock(g_sinkMutex);
        sink = g_sink;
    }
    // The echo switch matters only while no sink is installed.
    if (sink) sink(entry);
    else if (g_echo.load(std::memory_order_relaxed)) WriteStderr(entry);
}

void Log::Info(std::string_view m, const Object* c) { Write(LogLevel::Info, m, c); }
void Log::Warning(std::string_view m, const Object* c) { Write(LogLevel::Warning, m, c); }
void Log::Error(std::string_view m, const Object* c) { Write(LogLevel::Error, m, c); }
void Log::Exception(std::string_view m, const Object* c) { Write(LogLevel::Exception, m, c); }

void Log::SetEnabled(bool enabled) noexcept { g_enabled.store(enabled); }
bool Log::IsEnabled() noexcept { return g_enabled.load(); }
void Log::SetEchoToStderr(bool echo) noexcept { g_echo.store(echo); }

// With no sink installed the result is an empty function, and passing that back in returns output
// to stderr.
Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(g_sinkMutex);
    Sink previous = std::move(g_sink);
    g_sink = std::move(sink);
    return previous;
}

// The sink holds this, so the capture must stay in place while installed. Lines do not reach the
// previous sink meanwhile, and echo writes to stderr whatever SetEchoToStderr says.
LogCapture::LogCapture(bool echo) : echo_(echo) {
    previous_ = Log::SetSink([this](const LogEntry& e) {
        {
            std::lock_guard lock(mutex_);
            entries_.push_back(e);
        }
        if (echo_) WriteStderr(e);
    });
}

// Nested captures must end in reverse order of creation, or an outer one would put back the wrong
// sink.
LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.level == level) out.push_back(e.message);
    return out;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }

// The match is a case-sensitive substring of the message; context text is not searched. An empty
// text matches every message, so the default counts all lines of the level.
int LogCapture::Count(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& e : entries_)
        if (e.level == level && e.message.find(text) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine
