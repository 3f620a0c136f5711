#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Runtime.h"
#include "sdk/core/ServiceTask.h"
#include "sdk/core/ServiceWorker.h"

namespace sdk::analytics {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing,
                              UnavailablePermission, UnavailableUpdaterequired, UnavailableUpdating,
                              UnavailableOther };
[[nodiscard]] const char* DependencyStatusName(DependencyStatus status) noexcept;

// One typed event parameter: text, 64-bit integer or double.
struct Parameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
    bool operator==(const Parameter&) const = default;
};

struct Record {
    enum class Kind { Event, UserProperty };
    Kind kind = Kind::Event;
    std::string name;
    std::vector<Parameter> parameters;  // a user property keeps its value as one text parameter
    bool operator==(const Record&) const = default;
};

// The simulated analytics service of one world: a dependency check that reports on a thread
// of its own, events with typed parameters and user properties. Everything it receives is
// appended to the event journal; the newest records stay in memory too, for tests and tools,
// in a window of fixed size so that a long run does not grow without end.
class AnalyticsService final : public engine::RuntimeModule {
public:
    // How many of the newest records Records() and Events() still see.
    static constexpr std::size_t kKeptRecords = 1024;

    explicit AnalyticsService(engine::Runtime& world);
    ~AnalyticsService() override;

    [[nodiscard]] static AnalyticsService& Current();

    // What the dependency check reports, and how it reports (set before the check).
    DependencyStatus dependencyResult = DependencyStatus::Available;
    CallbackMode callbacks = CallbackMode::Worker;

    [[nodiscard]] ServiceTask<DependencyStatus> CheckAndFixDependenciesAsync();

    void LogEvent(std::string_view name);
    void LogEvent(std::string_view name, std::vector<Parameter> parameters);
    void LogEvent(std::string_view name, std::string_view parameterName, double value);
    void SetUserProperty(std::string_view name, std::string_view value);

    [[nodiscard]] std::vector<Record> Records() const;
    [[nodiscard]] std::vector<Record> Events(std::string_view name) const;
    // The last value set for a user property, however long ago; empty when never set.
    [[nodiscard]] std::string UserProperty(std::string_view name) const;
    [[nodiscard]] int DependencyChecks() const;

private:
    void Keep(Record record);

    engine::Runtime& world_;
    int hook_ = -1;
    mutable std::mutex mutex_;
    std::deque<Record> records_;
    std::map<std::string, std::string, std::less<>> userProperties_;
    int checks_ = 0;
    ServiceWorker worker_;
};

}  // namespace sdk::analytics
