#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
    LogLevel level;
    std::string message;
    int contextId = 0;          // instance id of the context object, 0 when none
    std::string contextText;    // text form of the context object, empty when none
};

// The game's log. Lines go to the installed sinks (stderr by default); the global switch
// silences everything, as the start-up object's log flag expects.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Exception(std::string_view message, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    static void SetEnabled(bool enabled) noexcept;
    [[nodiscard]] static bool IsEnabled() noexcept;

    // Replaces the stderr sink (tests capture lines through this). Returns the previous sink.
    static Sink SetSink(Sink sink);
    static void SetEchoToStderr(bool echo) noexcept;

    static const char* LevelName(LogLevel level) noexcept;
};

// Collects log lines while alive; restores the previous sink when it goes.
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::vector<LogEntry> Entries() const;
    [[nodiscard]] std::vector<std::string> Messages(LogLevel level) const;
    [[nodiscard]] bool Contains(std::string_view text) const;
    [[nodiscard]] bool Contains(LogLevel level, std::string_view text) const;
    [[nodiscard]] int Count(LogLevel level, std::string_view text = {}) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    Log::Sink previous_;
    bool echo_;
};

}  // namespace engine
