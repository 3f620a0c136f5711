/*
 * Passes web addresses from the engine's list of opened URLs to xdg-open, one child process for
 * each. seen_ is the index of the first address not yet looked at and only moves forward, so none
 * is tried twice. The same IsOpenable check answers the engine's filter and guards the spawn.
 */
#include "app/window/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"

extern char** environ;

namespace lumora::window {

// Starting at the current size skips addresses recorded earlier: with 3 in the list, the first
// Poll begins at index 3.
UrlOpener::UrlOpener() : seen_(engine::Application::openedURLs().size()) {
    // The game asks before it opens, so that it can fall back on an address the desktop takes.
    engine::Application::SetURLFilter(&UrlOpener::IsOpenable);
}

UrlOpener::~UrlOpener() {
    for (int pid : children_) waitpid(pid, nullptr, WNOHANG);
    if (engine::Runtime::TryCurrent()) engine::Application::SetURLFilter(nullptr);
}

bool UrlOpener::IsOpenable(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    if (url.size() > 2048) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Without the cast, UTF-8 bytes would be negative where char is signed and count as below
        // 0x20.
        auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F || c == ' ';
    });
}

void UrlOpener::Poll() {
    // waitpid gives 0 while a child still runs, so only those ids stay.
    std::erase_if(children_, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    const auto& urls = engine::Application::openedURLs();
    for (; seen_ < urls.size(); ++seen_) {
        const std::string& url = urls[seen_];
        if (!IsOpenable(url)) {
            engine::Log::Warning("Not opening '" + url + "': only http and https addresses are opened");
            continue;
        }
        std::string program = "xdg-open";
        std::string arg = url;
        char* argv[] = {program.data(), arg.data(), nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0) children_.push_back(pid);
        else engine::Log::Warning("Could not start xdg-open for '" + url + "'");
    }
}

}  // namespace lumora::window
