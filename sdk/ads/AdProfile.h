#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

// How one ad format of a simulated ad SDK behaves.
struct AdFormatBehaviour {
    double loadLatency = 1.0;      // seconds of real time from a load to its answer
    double fillRate = 1.0;         // chance that a load fills once the script is used up
    double displayFailRate = 0.0;  // chance that a show fails once the script is used up
    // Scripted answers, taken in order before the rates apply: loads "fill" / "no-fill" /
    // "error"; displays "ok" / "fail".
    std::vector<std::string> loads;
    std::vector<std::string> displays;
};

// When the player of a rewarded video earns the reward.
enum class RewardTiming { BeforeClose, AfterClose, Never };

// The behaviour of the simulated ad-mediation and mobile-ads SDKs for one run, read from a JSON
// profile (content/sdk/ads/NAME.json):
//   {"name", "threading": "worker" | "inline", "seed", "initLatency", "countryCode",
//    "networkName", "showSeconds", "reward": "before-close" | "after-close" | "never",
//    "rewardDelay", "revenue", "clickRate", "jitter", "waitForCallbacks",
//    "formats": {"interstitial" | "rewarded" | "banner" | "appOpen":
//                {"loadLatency", "fillRate", "displayFailRate", "loads": [..], "displays": [..]}}}
struct AdProfile {
    std::string name = "fill";
    bool worker = true;
    std::uint32_t seed = 1;
    double initLatency = 0.5;
    std::string countryCode = "US";
    std::string networkName = "Simulated Network";
    double showSeconds = 3.0;  // how long a full-screen ad stays up, in real time
    RewardTiming reward = RewardTiming::BeforeClose;
    // Seconds after the close at which an "after-close" reward comes (a slow reward server).
    double rewardDelay = 0;
    double revenue = 0.0125;   // dollars per paid impression
    double clickRate = 0.0;    // chance that the player taps a shown ad
    int jitter = 0;            // worker-thread timing noise (yields before each callback)
    // The frame waits for the worker's callbacks of what fell due (see SdkThread); false lets
    // the worker run free of the frames.
    bool waitForCallbacks = true;
    AdFormatBehaviour interstitial, rewarded, banner, appOpen;

    // Nothing, with the reason in `error`, for text that is no valid profile.
    [[nodiscard]] static std::optional<AdProfile> Parse(std::string_view json, std::string& error);
    // A profile by name (from the content folder) or by file path.
    [[nodiscard]] static std::optional<AdProfile> Load(const std::string& nameOrFile, std::string& error);
    // True for a plain profile name (letters, digits, '-' and '_').
    [[nodiscard]] static bool IsName(std::string_view text);

    // The profile a new world's SDKs start with: the selected one, else "fill" from content,
    // else these defaults.
    [[nodiscard]] static AdProfile Selected();
    static void Select(std::optional<AdProfile> profile);
};

}  // namespace sdk
