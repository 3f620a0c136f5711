/*
 * Brings remote settings from the configuration service into the static fields the game reads.
 * Defaults are registered with the service first; FetchData then asks for fresh values, and
 * FetchComplete activates them and starts the copy into the fields. Text is parsed strictly: a bad
 * number leaves its field as it was, while a bad list piece ends the whole copy. PlayOrder covers
 * the case where no usable play order has arrived.
 */
#include "game/services/FirebaseRemoteConfigManager.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <optional>
#include <stdexcept>

#include "engine/platform/Log.h"
#include "game/services/Keys.h"

namespace {

// Returns a view into the caller's text, so it must not outlive that text. The casts matter
// because isspace is undefined for negative char values.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// A remote value as a log line shows it: quoted, and cut when long, since a server may send
// megabytes where a number belongs.
std::string Shown(std::string_view text) {
    constexpr size_t kShownBytes = 64;
    std::string out(1, '"');
    if (text.size() <= kShownBytes) {
        out.append(text);
        out += '"';
        return out;
    }
    // The text is longer than 64 bytes here, so text[cut] exists. If a three-byte letter starts at
    // byte 63, the cut moves back from 64 to 63 and the letter is left out whole.
    size_t cut = kShownBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a UTF-8 letter
    out.append(text.substr(0, cut));
    out += "...\" (";
    out += std::to_string(text.size());
    out += " bytes)";
    return out;
}

// Decimal with an optional sign, surrounded by any white space; the whole text must be used.
template <class Int>
std::optional<Int> ParseInteger(std::string_view text) {
    text = Trim(text);
    // One optional sign: from_chars takes a minus itself, so a plus is dropped only when no
    // second sign follows it ("+-5" is not a number).
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Only the outer white space is gone by now, so "+ 5" passes this test but fails in
        // from_chars, which skips no spaces.
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    Int value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it can't use, so "12a" would give 12 without
    // the end check. A number too large for Int comes back as an error code.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Refills `list` with the comma-separated pieces of `text`; false at the first bad piece, with
// the pieces before it kept.
bool FillList(std::vector<std::int32_t>& list, std::string_view key, std::string_view text) {
    // Emptied in place, so the old entries are lost even when the first new piece is bad.
    list.clear();
    size_t start = 0;
    // Runs at least once: an empty text is one empty piece and fails with an empty list. "1,2,"
    // keeps 1 and 2, then fails on the empty piece after the last comma.
    while (true) {
        size_t comma = text.find(',', start);
        std::string_view piece = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        auto value = ParseInteger<std::int32_t>(piece);
        if (!value) {
            engine::Log::Error("Remote config \"" + std::string(key) + "\": " + Shown(piece) +
                               " is not a whole number; the copy stops here");
            return false;
        }
        list.push_back(*value);
        if (comma == std::string_view::npos) return true;
        start = comma + 1;
    }
}

void CopyInteger(std::int32_t& field, std::string_view key, const std::string& text) {
    // Parsed as 64 bits so that a number beyond 32 bits is still accepted and then cut down:
    // 5000000000 is stored as 705032704.
    auto value = ParseInteger<std::int64_t>(text);
    if (!value) {
        engine::Log::Error("Remote config \"" + std::string(key) + "\": " + Shown(text) +
                           " is not a whole number; the value stays " + std::to_string(field));
        return;
    }
    // The service hands out 64-bit values; the game keeps their low 32 bits.
    field = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(*value)));
}

}  // namespace

FirebaseRemoteConfigManager::DefaultConfigs FirebaseRemoteConfigManager::SetupDefaultConfigs() {
    return {
        {std::string(Keys::ConfigAdCappingTime), std::int32_t{30}},
        {std::string(Keys::ConfigIntersStartLevel), std::int32_t{0}},
        {std::string(Keys::ConfigPopupRateUsLevel), std::string(kDefaultPopupRateUsLevel)},
        {std::string(Keys::ConfigLevel), std::string(kDefaultLevelConfig)},
    };
}

// Does nothing until the task has ended. The two numbers are independent of each other, but the
// lists are chained.
void FirebaseRemoteConfigManager::SetupRemoteConfigs(bool fetchTaskEnded, const ValueSource& values) {
    if (!fetchTaskEnded || !values) return;
    CopyInteger(interstitialCappingTime.Get(), Keys::ConfigAdCappingTime, values(Keys::ConfigAdCappingTime));
    CopyInteger(interstitialStartLevel.Get(), Keys::ConfigIntersStartLevel, values(Keys::ConfigIntersStartLevel));
    std::string rate = values(Keys::ConfigPopupRateUsLevel);
    std::string order = values(Keys::ConfigLevel);
    // A bad piece here returns before the play order is touched, so levelConfig keeps what it
    // held.
    if (!FillList(levelRateGamePopUp.Get(), Keys::ConfigPopupRateUsLevel, rate)) return;
    FillList(levelConfig.Get(), Keys::ConfigLevel, order);
}

std::vector<std::int32_t>& FirebaseRemoteConfigManager::PlayOrder() {
    // Only an empty list is replaced; one cut short by a bad piece, such as 1 and 2 from "1,2,x",
    // is used as it is. The built-in text goes through the same parser, which trims the space
    // after each comma.
    if (levelConfig.empty()) {
        engine::Log::Info("The play order is empty; using the built-in order");
        FillList(levelConfig.Get(), Keys::ConfigLevel, kDefaultLevelConfig);
    }
    return levelConfig.Get();
}

void FirebaseRemoteConfigManager::SetupDefaultConfigs(const DefaultConfigs& defaults) {
    try {
        std::map<std::string, sdk::remoteconfig::RemoteConfigService::DefaultValue> registered;
        for (const auto& [key, value] : defaults) {
            // Whole numbers are widened to 64 bits for the service; the other alternative of the
            // variant is text.
            if (auto* number = std::get_if<std::int32_t>(&value)) registered[key] = std::int64_t{*number};
            else registered[key] = std::get<std::string>(value);
        }
        auto& service = sdk::remoteconfig::RemoteConfigService::Current();
        (void)service.SetDefaultsAsync(registered);
        (void)service.SetConfigSettingsAsync(service.GetConfigSettings());
    } catch (...) {
        // Registration is best effort: the copy falls back to what the service holds.
    }
}

void FirebaseRemoteConfigManager::FetchData(std::function<void()> fetchSuccessCallback) {
    // One callback is held at a time: a second call before the first fetch ends replaces it.
    mFetchSuccessCallback = std::move(fetchSuccessCallback);
    try {
        auto* self = this;
        // The continuation shares ownership of the flag, so it can still read it after the manager
        // is destroyed; `self` is used only while the flag is true.
        auto alive = aliveToken_;
        sdk::remoteconfig::RemoteConfigService::Current().FetchAsync(0).ContinueWithOnMainThread(
            [self, alive](sdk::ServiceTask<> task) {
                if (*alive) self->FetchComplete(task);
            });
    } catch (...) {
    }
}

void FirebaseRemoteConfigManager::FetchComplete(const sdk::ServiceTask<>& fetchTask) {
    using sdk::remoteconfig::FetchFailureReason;
    using sdk::remoteconfig::LastFetchStatus;
    // Only logs how the task ended; what happens next depends on the service's own status below.
    if (fetchTask.IsCanceled()) engine::Log::Info("Fetch canceled.");
    else if (fetchTask.IsFaulted()) engine::Log::Info("Fetch encountered an error.");
    else if (fetchTask.IsCompleted()) engine::Log::Info("Fetch completed successfully!");

    auto& service = sdk::remoteconfig::RemoteConfigService::Current();
    const sdk::remoteconfig::ConfigInfo info = service.Info();
    switch (info.LastFetchStatus) {
        case LastFetchStatus::Success:
            // The copy runs when activation ends, and the success callback below does not wait for
            // it. The continuation captures nothing, so it does not depend on this manager still
            // existing.
            service.FetchAndActivateAsync().ContinueWithOnMainThread(
                [](sdk::ServiceTask<bool> task) { SetupRemoteConfigs(task); });
            engine::Log::Info("Remote data loaded and ready (last fetch time " +
                              sdk::remoteconfig::TimeText(info.FetchTime) + ")");
            if (mFetchSuccessCallback) mFetchSuccessCallback();
            return;
        case LastFetchStatus::Failure:
            if (info.LastFetchFailureReason == FetchFailureReason::Throttled)
                engine::Log::Info("Fetch throttled until " + sdk::remoteconfig::TimeText(info.ThrottledEndTime));
            else if (info.LastFetchFailureReason == FetchFailureReason::Error)
                engine::Log::Info("Fetch failed for unknown reason");
            return;
        case LastFetchStatus::Pending:
            engine::Log::Info("Latest Fetch call still pending.");
            return;
    }
    // Reached only by a status outside the three cases, since each of them returns.
    throw std::out_of_range("LastFetchStatus");
}

void FirebaseRemoteConfigManager::SetupRemoteConfigs(const sdk::ServiceTask<bool>& fetchTask) {
    // Passes a lookup instead of values, so each key is read from the service at the moment of the
    // copy, after the task has ended.
    SetupRemoteConfigs(fetchTask.IsCompleted(), [](std::string_view key) { return GetValues(key).StringValue; });
}

sdk::remoteconfig::ConfigValue FirebaseRemoteConfigManager::GetValues(std::string_view key) {
    return sdk::remoteconfig::RemoteConfigService::Current().GetValue(key);
}
