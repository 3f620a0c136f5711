#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lumora::window {

// Hands the addresses the game opens (Application::OpenURL) to the desktop's opener. Only
// http(s) addresses go, each as a single argument to xdg-open, started directly (no shell), so
// an address can never become a command or an option. While it exists, the world's
// Application::CanOpenURL answers with IsOpenable.
class UrlOpener {
public:
    UrlOpener();
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    [[nodiscard]] static bool IsOpenable(std::string_view url);
    // Opens the addresses recorded since the last call; reaps openers that have finished.
    void Poll();

private:
    std::size_t seen_ = 0;
    std::vector<int> children_;
};

}  // namespace lumora::window
