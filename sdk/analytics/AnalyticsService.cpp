/*
 * Takes in events and user properties and answers dependency checks, by default through a worker
 * thread. The logging calls all end in Keep, which writes the journal line and then updates the
 * memory state under mutex_. User property values have a map of their own, so they survive when
 * the record window drops old entries.
 */
#include "sdk/analytics/AnalyticsService.h"

#include "sdk/analytics/EventJournal.h"

namespace sdk::analytics {

const char* DependencyStatusName(DependencyStatus status) noexcept {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators.
    return "UnavailableOther";
}

AnalyticsService::AnalyticsService(engine::Runtime& world) : world_(world) {
    hook_ = world_.AddHook(engine::FramePhase::Time, [this] { worker_.WaitIdle(); });
}

AnalyticsService::~AnalyticsService() {
    // The hook waits on worker_, so it is removed before the worker stops. Stop runs what is
    // queued, so a pending check still gets its result.
    world_.RemoveHook(hook_);
    worker_.Stop();
}

AnalyticsService& AnalyticsService::Current() { return engine::Runtime::Current().Module<AnalyticsService>(); }

ServiceTask<DependencyStatus> AnalyticsService::CheckAndFixDependenciesAsync() {
    ServiceTask<DependencyStatus> task;
    // Copied on the calling thread: the worker never reads the public field, and a later change
    // does not affect this check.
    DependencyStatus result = dependencyResult;
    {
        std::lock_guard lock(mutex_);
        ++checks_;
    }
    // Copies of a task share one state, so ending the captured copy ends the returned one. Inline,
    // the task has already ended when the caller gets it.
    if (callbacks == CallbackMode::Inline) task.SetResult(result);
    else worker_.Post([task, result] { task.SetResult(result); });
    return task;
}

void AnalyticsService::LogEvent(std::string_view name) { Keep({Record::Kind::Event, std::string(name), {}}); }

void AnalyticsService::LogEvent(std::string_view name, std::vector<Parameter> parameters) {
    Keep({Record::Kind::Event, std::string(name), std::move(parameters)});
}

void AnalyticsService::LogEvent(std::string_view name, std::string_view parameterName, double value) {
    // The value is stored as a double even when the caller passes an integer.
    Keep({Record::Kind::Event, std::string(name), {{std::string(parameterName), value}}});
}

void AnalyticsService::SetUserProperty(std::string_view name, std::string_view value) {
    // Must be stored as a std::string, because Keep reads it back with std::get<std::string>.
    Keep({Record::Kind::UserProperty, std::string(name), {{"value", std::string(value)}}});
}

void AnalyticsService::Keep(Record record) {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    // Each value keeps its own type in the JSON. If a name occurs twice, the last value wins in
    // the journal while the record keeps both.
    for (const auto& p : record.parameters) std::visit([&](const auto& v) { parameters[p.name] = v; }, p.value);
    EventJournal::Append("analytics", record.kind == Record::Kind::Event ? "event" : "user_property", record.name,
                         parameters);
    // Locked only after the file write, so readers do not wait for the disk. With several threads,
    // the journal and memory orders can therefore differ.
    std::lock_guard lock(mutex_);
    if (record.kind == Record::Kind::UserProperty)
        userProperties_[record.name] = std::get<std::string>(record.parameters.front().value);
    // The move comes last because the lines above still read the record.
    records_.push_back(std::move(record));
    if (records_.size() > kKeptRecords) records_.pop_front();
}

std::vector<Record> AnalyticsService::Records() const {
    std::lock_guard lock(mutex_);
    return {records_.begin(), records_.end()};
}

std::vector<Record> AnalyticsService::Events(std::string_view name) const {
    std::lock_guard lock(mutex_);
    std::vector<Record> found;
    for (const auto& r : records_)
        if (r.kind == Record::Kind::Event && r.name == name) found.push_back(r);
    return found;
}

std::string AnalyticsService::UserProperty(std::string_view name) const {
    std::lock_guard lock(mutex_);
    // The map's transparent comparison finds the key without building a string.
    auto it = userProperties_.find(name);
    return it == userProperties_.end() ? std::string() : it->second;
}

int AnalyticsService::DependencyChecks() const {
    std::lock_guard lock(mutex_);
    return checks_;
}

}  // namespace sdk::analytics
