/*
 * Builds a ServerProfile from JSON text and holds the one profile chosen for the process. Load
 * looks for the text first as a file and then as a shipped profile, and hands it to Parse, which
 * starts from the struct's defaults and overwrites the fields the document names. Both report a
 * failure as nullopt with the reason in error. Select and Selected share one optional behind a
 * mutex.
 */
#include "sdk/remoteconfig/ServerProfile.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/content/ContentFolder.h"
#include "engine/platform/FileReader.h"

namespace sdk::remoteconfig {
namespace {

// Built on the first call, so code that runs during static initialization can already lock it.
std::mutex& SelectionMutex() {
    static std::mutex mutex;
    return mutex;
}
// Callers hold SelectionMutex for as long as they use the reference.
std::optional<ServerProfile>& Selection() {
    static std::optional<ServerProfile> selected;
    return selected;
}

// Load puts the name into a content path, so '/' and '.' are refused: "../x" cannot lead out of
// the profile folder. The cast is needed because std::isalnum is undefined for negative char
// values.
bool IsProfileName(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
    return true;
}

// A throttle ends at a wall-clock time point, which holds only a few hundred years.
constexpr double kMaxThrottleSeconds = 100.0 * 365 * 24 * 3600;

constexpr auto kMaxInteger = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

// A missing key counts as success and leaves out as it was, which is how the struct's defaults
// survive.
bool ReadSeconds(const nlohmann::json& doc, const char* key, double& out, std::string& error) {
    if (!doc.contains(key)) return true;
    const auto& v = doc[key];
    // The type test has to come first: get<double>() throws on text, a bool or an object.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0) {
        error = std::string("\"") + key + "\" must be a number of seconds, 0 or more";
        return false;
    }
    out = v.get<double>();
    return true;
}

}  // namespace

std::optional<ServerProfile> ServerProfile::Parse(std::string_view text, std::string_view name, std::string& error) {
    // With exceptions turned off, malformed text yields a discarded value instead of a throw.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    ServerProfile p;
    p.name = std::string(name);
    if (doc.contains("outcome")) {
        const auto& o = doc["outcome"];
        // get<std::string>() would throw on an outcome such as 3; the blank matches no branch and
        // ends in the same error as a misspelt word.
        std::string s = o.is_string() ? o.get<std::string>() : std::string();
        if (s == "success") p.outcome = Outcome::Success;
        else if (s == "failure") p.outcome = Outcome::Failure;
        else if (s == "throttled") p.outcome = Outcome::Throttled;
        else if (s == "pending") p.outcome = Outcome::Pending;
        else {
            error = "\"outcome\" must be one of success, failure, throttled, pending";
            return std::nullopt;
        }
    }
    if (!ReadSeconds(doc, "latency", p.latency, error) || !ReadSeconds(doc, "throttleSeconds", p.throttleSeconds, error))
        return std::nullopt;
    // Exactly 3153600000 still passes.
    if (p.throttleSeconds > kMaxThrottleSeconds) {
        error = "\"throttleSeconds\" must be at most 100 years (3153600000 seconds)";
        return std::nullopt;
    }
    if (doc.contains("callbacks")) {
        const auto& c = doc["callbacks"];
        // Comparing JSON with a literal is simply false for another type, so a number here reaches
        // the error branch.
        if (c == "worker") p.callbacks = CallbackMode::Worker;
        else if (c == "inline") p.callbacks = CallbackMode::Inline;
        else {
            error = "\"callbacks\" must be worker or inline";
            return std::nullopt;
        }
    }
    if (doc.contains("values")) {
        const auto& values = doc["values"];
        if (!values.is_object()) {
            error = "\"values\" must be an object of keys to values";
            return std::nullopt;
        }
        for (const auto& [key, value] : values.items()) {
            // Values are kept as text: 7 becomes "7" and true becomes "true". nlohmann also counts
            // unsigned numbers as integers, so the range test must precede the integer branch:
            // 9223372036854775807 is stored, 9223372036854775808 is an error.
            if (value.is_string()) p.values[key] = value.get<std::string>();
            else if (value.is_number_unsigned() && value.get<std::uint64_t>() > kMaxInteger) {
                // The service reads its integers as 64-bit signed, where this would wrap to a negative.
                error = "value of \"" + key + "\" is beyond the 64-bit integer range";
                return std::nullopt;
            } else if (value.is_number_integer()) p.values[key] = std::to_string(value.get<long long>());
            else if (value.is_number() || value.is_boolean()) p.values[key] = value.dump();
            else {
                error = "value of \"" + key + "\" must be text, a number or a bool";
                return std::nullopt;
            }
        }
    }
    return p;
}

// A readable file wins over a shipped profile of the same name.
std::optional<ServerProfile> ServerProfile::Load(std::string_view fileOrName, std::string& error) {
    std::string text;
    std::string label(fileOrName);
    std::string readError;
    engine::FileReader::Outcome outcome = engine::FileReader::Outcome::Missing;
    if (auto read = engine::FileReader::Read(label, engine::FileReader::kOptionsLimit, readError, &outcome)) {
        text = std::move(*read);
    } else if (outcome == engine::FileReader::Outcome::Refused) {
        // A refused file ends the search, so the reader's own reason is reported and no shipped
        // profile takes its place.
        error = readError;
        return std::nullopt;
    } else if (IsProfileName(fileOrName)) {
        auto shipped = engine::ContentFolder::ReadFile("sdk/remote-config/" + label + ".json");
        if (!shipped) {
            error = "no file and no shipped profile named \"" + label + "\"";
            return std::nullopt;
        }
        text = std::move(*shipped);
    } else {
        error = "cannot read \"" + label + "\"";
        return std::nullopt;
    }
    auto profile = Parse(text, label, error);
    // The label tells which profile was at fault, as in "failing: not a JSON object".
    if (!profile) error = label + ": " + error;
    return profile;
}

// Passing nullopt clears the choice.
void ServerProfile::Select(std::optional<ServerProfile> profile) {
    std::lock_guard lock(SelectionMutex());
    Selection() = std::move(profile);
}

std::optional<ServerProfile> ServerProfile::Selected() {
    std::lock_guard lock(SelectionMutex());
    // The return value is copied before the lock is released, so a later Select does not change
    // what the caller holds.
    return Selection();
}

}  // namespace sdk::remoteconfig
