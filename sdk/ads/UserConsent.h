#pragma once

namespace sdk {

// An ad SDK's has-user-consent setting: unknown until the app passes the player's answer.
// Without a yes, the simulated SDKs serve non-personalised ads.
enum class UserConsent { Unknown, Granted, Denied };

[[nodiscard]] constexpr const char* UserConsentName(UserConsent consent) noexcept {
    switch (consent) {
        case UserConsent::Unknown: return "unknown";
        case UserConsent::Granted: return "granted";
        case UserConsent::Denied: return "denied";
    }
    return "unknown";
}

}  // namespace sdk
