/*
 * Answers config fetches after a delay: a call queues a request with a due time, a frame hook
 * takes out the due ones, and their answers run inline or on the worker and end the caller's task.
 * A successful fetch fills fetched_, activation copies that to active_, and GetValue looks in
 * active_ before defaults_. The mutex guards these maps, the settings and the fetch record;
 * requests_ is used without it, which holds only on the main thread.
 */
#include "sdk/remoteconfig/RemoteConfigService.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/platform/Application.h"

namespace sdk::remoteconfig {

std::int64_t ConfigValue::LongValue() const {
    std::int64_t value = 0;
    // The whole text must be consumed: "42" gives 42, while "42px", "4.2", " 42" and a number past
    // 64 bits give 0.
    auto [end, ec] = std::from_chars(StringValue.data(), StringValue.data() + StringValue.size(), value);
    return ec == std::errc() && end == StringValue.data() + StringValue.size() ? value : 0;
}

std::string TimeText(engine::WallClock::TimePoint at) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

RemoteConfigService::RemoteConfigService(engine::Runtime& world) : world_(world) {
    // The choice is copied once, so a later Select does not reach this service. Without one,
    // fetches succeed at once with no values.
    if (auto selected = ServerProfile::Selected()) server_ = std::move(*selected);
    hook_ = world_.AddHook(engine::FramePhase::AsyncOperations, [this] { RunDue(); });
    barrier_ = world_.AddHook(engine::FramePhase::Time, [this] { worker_.WaitIdle(); });
}

RemoteConfigService::~RemoteConfigService() {
    // The hooks go first so that no frame calls into a service being torn down; Stop then runs the
    // answers already posted while the members they use still exist. Requests not yet due are
    // dropped and their tasks stay Running.
    world_.RemoveHook(hook_);
    world_.RemoveHook(barrier_);
    worker_.Stop();
}

RemoteConfigService& RemoteConfigService::Current() {
    return engine::Runtime::Current().Module<RemoteConfigService>();
}

void RemoteConfigService::SetServer(ServerProfile profile) {
    std::lock_guard lock(mutex_);
    server_ = std::move(profile);
}

void RemoteConfigService::Schedule(std::function<void(const Moment&)> answer) {
    requests_.push_back({world_.unscaledTime() + server_.latency, std::move(answer)});
}

void RemoteConfigService::RunDue() {
    if (requests_.empty()) return;
    double now = world_.unscaledTime();
    std::vector<Request> due;
    std::erase_if(requests_, [&](Request& r) {
        // With a latency of 1.5, a request made at 10.0 is due at 11.5 and is answered in the
        // first frame whose time is 11.5 or more.
        if (r.due > now) return false;
        due.push_back(std::move(r));
        return true;
    });
    // Connectivity and time are those of the moment the request falls due, not of the call, and
    // one reading serves the whole batch.
    Moment at{engine::Application::internetReachability() == engine::NetworkReachability::NotReachable,
              engine::WallClock::Current().UtcNow()};
    for (auto& r : due) {
        if (server_.callbacks == CallbackMode::Inline) r.answer(at);
        else worker_.Post([answer = std::move(r.answer), at] { answer(at); });
    }
}

ServiceTask<> RemoteConfigService::SetDefaultsAsync(const std::map<std::string, DefaultValue>& defaults) {
    {
        std::lock_guard lock(mutex_);
        defaults_.clear();
        for (const auto& [key, value] : defaults) {
            std::string text;
            if (auto* i = std::get_if<std::int64_t>(&value)) text = std::to_string(*i);
            else if (auto* d = std::get_if<double>(&value)) text = std::to_string(*d);
            else if (auto* b = std::get_if<bool>(&value)) text = *b ? "true" : "false";
            else text = std::get<std::string>(value);
            defaults_[key] = std::move(text);
        }
    }
    ServiceTask<> task;
    task.SetResult({});
    return task;
}

ConfigSettings RemoteConfigService::GetConfigSettings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

ServiceTask<> RemoteConfigService::SetConfigSettingsAsync(const sdk::remoteconfig::ConfigSettings& settings) {
    {
        std::lock_guard lock(mutex_);
        settings_ = settings;
    }
    ServiceTask<> task;
    task.SetResult({});
    return task;
}

bool RemoteConfigService::AnswerFetch(const Moment& at, double cacheExpirationSeconds, std::string& error) {
    auto now = at.now;
    std::lock_guard lock(mutex_);
    // everFetched_ is needed because a fresh info_ already says Success. With an expiration of
    // 43200 seconds, a fetch at 10:00 is reused until just before 22:00; with 0, even a second
    // fetch at the same instant goes to the server. After a failed or pending fetch the cache is
    // not used at all.
    if (everFetched_ && info_.LastFetchStatus == LastFetchStatus::Success &&
        now - info_.FetchTime < std::chrono::duration<double>(cacheExpirationSeconds))
        return true;
    ++serverFetches_;
    if (at.offline) {
        info_.LastFetchStatus = LastFetchStatus::Failure;
        info_.LastFetchFailureReason = FetchFailureReason::Error;
        error = "The network is not reachable";
        return false;
    }
    switch (server_.outcome) {
        case ServerProfile::Outcome::Success:
            fetched_ = server_.values;
            fetchedPending_ = true;
            everFetched_ = true;
            info_.LastFetchStatus = LastFetchStatus::Success;
            info_.FetchTime = now;
            return true;
        case ServerProfile::Outcome::Pending:
            // A pending answer completes the task without an error but brings no values and leaves
            // FetchTime alone; only the status in Info() tells it apart.
            info_.LastFetchStatus = LastFetchStatus::Pending;
            return true;
        case ServerProfile::Outcome::Throttled:
            info_.LastFetchStatus = LastFetchStatus::Failure;
            info_.LastFetchFailureReason = FetchFailureReason::Throttled;
            info_.ThrottledEndTime = now + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                               std::chrono::duration<double>(server_.throttleSeconds));
            error = "Fetch throttled by the server";
            return false;
        case ServerProfile::Outcome::Failure: break;
    }
    info_.LastFetchStatus = LastFetchStatus::Failure;
    info_.LastFetchFailureReason = FetchFailureReason::Error;
    error = "The server answered with an error";
    return false;
}

bool RemoteConfigService::Activate() {
    std::lock_guard lock(mutex_);
    if (!fetchedPending_) return false;
    // The whole map is replaced, so a key the server no longer sends falls back to its default.
    // Clearing the flag makes a second activation of the same values return false.
    active_ = fetched_;
    fetchedPending_ = false;
    return true;
}

ServiceTask<> RemoteConfigService::FetchAsync(double cacheExpirationSeconds) {
    ServiceTask<> task;
    Schedule([this, task, cacheExpirationSeconds](const Moment& at) {
        std::string error;
        if (AnswerFetch(at, cacheExpirationSeconds, error)) task.SetResult({});
        else task.SetError(error);
    });
    return task;
}

ServiceTask<bool> RemoteConfigService::FetchAndActivateAsync() {
    ServiceTask<bool> task;
    // Milliseconds to seconds: 43200000 becomes 43200.0. Read at the call, so a settings change
    // made before the answer does not affect this request.
    double interval = static_cast<double>(GetConfigSettings().MinimumFetchIntervalInMilliseconds) / 1000.0;
    Schedule([this, task, interval](const Moment& at) {
        std::string error;
        // AnswerFetch has released mutex_ before Activate locks it; the mutex is not recursive, so
        // holding it across both would deadlock. The result is false when a cached or pending
        // answer left nothing new to activate.
        if (AnswerFetch(at, interval, error)) task.SetResult(Activate());
        else task.SetError(error);
    });
    return task;
}

ServiceTask<bool> RemoteConfigService::ActivateAsync() {
    ServiceTask<bool> task;
    task.SetResult(Activate());
    return task;
}

ConfigValue RemoteConfigService::GetValue(std::string_view key) const {
    std::lock_guard lock(mutex_);
    std::string k(key);
    if (auto it = active_.find(k); it != active_.end()) return {it->second, ValueSource::RemoteValue};
    if (auto it = defaults_.find(k); it != defaults_.end()) return {it->second, ValueSource::DefaultValue};
    return {};
}

ConfigInfo RemoteConfigService::Info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

int RemoteConfigService::ServerFetches() const {
    std::lock_guard lock(mutex_);
    return serverFetches_;
}

}  // namespace sdk::remoteconfig
