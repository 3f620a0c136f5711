/*
 * Turns JSON text into a checked AdProfile and keeps the one selected for the process. Parse
 * starts from the struct's defaults and overwrites just the keys that are present; the helpers
 * return false at the first bad value with the reason in error, and the half-filled profile is
 * then discarded. Load finds the text by name or path and passes it to Parse, while Selected falls
 * back from the chosen profile to "fill" and then to the defaults.
 */
#include "sdk/ads/AdProfile.h"

#include <cmath>
#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/content/ContentFolder.h"
#include "engine/platform/FileReader.h"

namespace sdk {

namespace {

using Json = nlohmann::json;

// Guards g_selected, which Select replaces and Selected copies.
std::mutex g_selectedLock;
std::optional<AdProfile> g_selected;

// A missing key counts as success and leaves out at its default; out is written only after every
// check has passed. The where prefix names the place, as in "formats.rewarded.fillRate must be a
// number from 0 to 1".
bool ReadNumber(const Json& j, const char* key, double& out, double min, double max, std::string& error,
                const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < min || it->get<double>() > max) {
        std::ostringstream s;
        s << where << key << " must be a number from " << min << " to " << max;
        error = s.str();
        return false;
    }
    out = it->get<double>();
    return true;
}

bool ReadWords(const Json& j, const char* key, std::vector<std::string>& out, std::initializer_list<std::string_view> allowed,
               std::string& error, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array()) {
        error = where + key + " must be a list";
        return false;
    }
    // A list in the profile replaces the earlier words rather than adding to them, and an empty
    // list is accepted.
    out.clear();
    for (const Json& w : *it) {
        // The type is tested first because get<std::string> throws on a value that is not a
        // string.
        bool ok = w.is_string();
        if (ok) {
            ok = false;
            for (auto a : allowed) ok = ok || w.get<std::string>() == a;
        }
        if (!ok) {
            error = where + key + " holds " + w.dump() + ", which is not one of its words";
            return false;
        }
        out.push_back(w.get<std::string>());
    }
    return true;
}

// Rejects a misspelt key, which would otherwise silently leave its default in force. The caller
// must have checked that j is an object, since key() throws on iterators of other types.
bool OnlyKeys(const Json& j, std::initializer_list<std::string_view> keys, std::string& error, const std::string& where) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (auto k : keys) known = known || it.key() == k;
        if (!known) {
            error = where + "unknown key \"" + it.key() + "\"";
            return false;
        }
    }
    return true;
}

bool ReadFormat(const Json& j, AdFormatBehaviour& f, std::string& error, const std::string& where) {
    if (!j.is_object()) {
        error = where + " must be an object";
        return false;
    }
    const std::string at = where + ".";
    // The chain stops at the first failure, so error describes that one and is not overwritten by
    // a later check.
    return OnlyKeys(j, {"loadLatency", "fillRate", "displayFailRate", "loads", "displays"}, error, at) &&
           ReadNumber(j, "loadLatency", f.loadLatency, 0, 3600, error, at) &&
           ReadNumber(j, "fillRate", f.fillRate, 0, 1, error, at) &&
           ReadNumber(j, "displayFailRate", f.displayFailRate, 0, 1, error, at) &&
           ReadWords(j, "loads", f.loads, {"fill", "no-fill", "error"}, error, at) &&
           ReadWords(j, "displays", f.displays, {"ok", "fail"}, error, at);
}

}  // namespace

std::optional<AdProfile> AdProfile::Parse(std::string_view text, std::string& error) {
    // The false turns exceptions off: malformed text gives a discarded value, which the next test
    // catches.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "the ad profile is not a JSON object";
        return std::nullopt;
    }
    AdProfile p;
    if (!OnlyKeys(j, {"name", "threading", "seed", "initLatency", "countryCode", "networkName", "showSeconds", "reward",
                      "rewardDelay", "revenue", "clickRate", "jitter", "waitForCallbacks", "formats"},
                  error, ""))
        return std::nullopt;
    auto text_of = [&](const char* key, std::string& out) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_string()) {
            error = std::string(key) + " must be a string";
            return false;
        }
        out = it->get<std::string>();
        return true;
    };
    // These start as the words for the defaults, so a profile without the keys passes the same
    // checks as one that spells them out.
    std::string threading = "worker", reward = "before-close";
    if (!text_of("name", p.name) || !text_of("threading", threading) || !text_of("countryCode", p.countryCode) ||
        !text_of("networkName", p.networkName) || !text_of("reward", reward))
        return std::nullopt;
    if (threading != "worker" && threading != "inline") {
        error = "threading must be \"worker\" or \"inline\"";
        return std::nullopt;
    }
    p.worker = threading == "worker";
    if (auto it = j.find("waitForCallbacks"); it != j.end()) {
        if (!it->is_boolean()) {
            error = "waitForCallbacks must be true or false";
            return std::nullopt;
        }
        p.waitForCallbacks = it->get<bool>();
    }
    if (reward == "before-close") p.reward = RewardTiming::BeforeClose;
    else if (reward == "after-close") p.reward = RewardTiming::AfterClose;
    else if (reward == "never") p.reward = RewardTiming::Never;
    else {
        error = "reward must be \"before-close\", \"after-close\" or \"never\"";
        return std::nullopt;
    }
    // Both are read as doubles and converted after the range check, because converting an
    // out-of-range double to an integer is undefined. A double holds 4294967295 exactly, and
    // fractions are cut off, so a jitter of 2.9 becomes 2.
    double seed = p.seed, jitter = p.jitter;
    if (!ReadNumber(j, "seed", seed, 0, 4294967295.0, error, "") ||
        !ReadNumber(j, "initLatency", p.initLatency, 0, 3600, error, "") ||
        !ReadNumber(j, "showSeconds", p.showSeconds, 0, 3600, error, "") ||
        !ReadNumber(j, "rewardDelay", p.rewardDelay, 0, 3600, error, "") ||
        !ReadNumber(j, "revenue", p.revenue, 0, 1000, error, "") ||
        !ReadNumber(j, "clickRate", p.clickRate, 0, 1, error, "") ||
        !ReadNumber(j, "jitter", jitter, 0, 10000, error, ""))
        return std::nullopt;
    p.seed = static_cast<std::uint32_t>(seed);
    p.jitter = static_cast<int>(jitter);
    if (auto it = j.find("formats"); it != j.end()) {
        if (!it->is_object()) {
            error = "formats must be an object";
            return std::nullopt;
        }
        if (!OnlyKeys(*it, {"interstitial", "rewarded", "banner", "appOpen"}, error, "formats."))
            return std::nullopt;
        std::pair<const char*, AdFormatBehaviour*> formats[] = {
            {"interstitial", &p.interstitial}, {"rewarded", &p.rewarded}, {"banner", &p.banner}, {"appOpen", &p.appOpen}};
        // A format that is not listed keeps its defaults; a listed one changes just the keys it
        // gives.
        for (auto& [key, f] : formats)
            if (auto fj = it->find(key); fj != it->end() && !ReadFormat(*fj, *f, error, std::string("formats.") + key))
                return std::nullopt;
    }
    return p;
}

// Decides how Load reads its argument. Dots and slashes are refused, so a name cannot lead out of
// the profile folder: "fill" is a name, while "fill.json" and "./fill" are file paths.
bool AdProfile::IsName(std::string_view text) {
    if (text.empty() || text.size() > 64) return false;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold.
    for (char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
    return true;
}

std::optional<AdProfile> AdProfile::Load(const std::string& nameOrFile, std::string& error) {
    std::optional<std::string> text;
    if (IsName(nameOrFile)) {
        text = engine::ContentFolder::ReadFile("sdk/ads/" + nameOrFile + ".json");
        if (!text) {
            error = "no ad profile named \"" + nameOrFile + "\" in the content folder";
            return std::nullopt;
        }
    } else {
        std::string readError;
        text = engine::FileReader::Read(nameOrFile, engine::FileReader::kOptionsLimit, readError);
        if (!text) {
            error = "cannot read the ad profile file: " + readError;
            return std::nullopt;
        }
    }
    auto p = Parse(*text, error);
    // Puts the source in front of Parse's reason, giving for example: ad profile "slow": formats
    // must be an object.
    if (!p) error = "ad profile \"" + nameOrFile + "\": " + error;
    return p;
}

// Returns a copy, so a later Select does not touch an AdMediation that already took its profile.
// The lock is released before Load, which keeps file reading outside it. If "fill" cannot be
// loaded, the reason is dropped and the built-in defaults are used.
AdProfile AdProfile::Selected() {
    {
        std::lock_guard lock(g_selectedLock);
        if (g_selected) return *g_selected;
    }
    std::string error;
    if (auto p = Load("fill", error)) return *p;
    return AdProfile{};
}

// Passing nullopt clears the choice, and Selected then goes back to "fill".
void AdProfile::Select(std::optional<AdProfile> profile) {
    std::lock_guard lock(g_selectedLock);
    g_selected = std::move(profile);
}

}  // namespace sdk
