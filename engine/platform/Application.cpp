/*
 * Keeps the platform state of the current world in one runtime module, which the static functions
 * look up on each call. The focus and pause setters only leave a request; the module's input-phase
 * hook turns it into component calls and then an event. A quit runs once, at the end of the frame
 * or at once outside one, and ends with a save, as going into pause does.
 */
#include "engine/platform/Application.h"

#include <cctype>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"


namespace engine {
namespace {

// Searched in both directions, by LanguageName and ParseLanguage, so a language without a row here
// would be named "Unknown" and could not be parsed.
constexpr std::pair<SystemLanguage, std::string_view> kLanguages[] = {
    {SystemLanguage::Unknown, "Unknown"},
    {SystemLanguage::Arabic, "Arabic"},
    {SystemLanguage::Chinese, "Chinese"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {SystemLanguage::Dutch, "Dutch"},
    {SystemLanguage::English, "English"},
    {SystemLanguage::French, "French"},
    {SystemLanguage::German, "German"},
    {SystemLanguage::Indonesian, "Indonesian"},
    {SystemLanguage::Italian, "Italian"},
    {SystemLanguage::Japanese, "Japanese"},
    {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::Polish, "Polish"},
    {SystemLanguage::Portuguese, "Portuguese"},
    {SystemLanguage::Russian, "Russian"},
    {SystemLanguage::Spanish, "Spanish"},
    {SystemLanguage::Thai, "Thai"},
    {SystemLanguage::Turkish, "Turkish"},
    {SystemLanguage::Vietnamese, "Vietnamese"},
};

class ApplicationState final : public RuntimeModule {
public:
    explicit ApplicationState(Runtime& rt) : rt_(rt) {
        // The hook captures this, so the destructor has to remove it before the module goes.
        hook_ = rt.AddHook(FramePhase::Input, [this] { Deliver(); }, -100);
    }
    ~ApplicationState() override { rt_.RemoveHook(hook_); }

    void Deliver() {
        // Only the last request before the frame counts, and only if it differs from the present
        // state: SetFocus(false) followed by SetFocus(true) while focused raises nothing.
        if (pendingFocus && *pendingFocus != focused) {
            // Stored before the callbacks, so that isFocused() already gives the new value inside
            // them.
            focused = *pendingFocus;
            bool f = focused;
            rt_.ForEachActiveComponent([f](Component& c) { c.OnApplicationFocus(f); });
            focusChanged.Invoke(f);
        }
        pendingFocus.reset();
        if (pendingPause && *pendingPause != paused) {
            paused = *pendingPause;
            bool p = paused;
            rt_.ForEachActiveComponent([p](Component& c) { c.OnApplicationPause(p); });
            pauseChanged.Invoke(p);
            // Saves on entering pause, not on resuming, and after the callbacks, so that what they
            // changed can be included.
            if (p) Save();
        }
        pendingPause.reset();
    }

    void Save() {
        // The result is not checked here; a failed write shows up through Failures(), which asks
        // for SaveError().
        PlayerPrefs::Save();
        saveRequested.Invoke();
    }

    void RunQuit() {
        if (quitDone) return;
        // Set ahead of the callbacks, so that a nested call returns at once.
        quitDone = true;
        rt_.ForEachActiveComponent([](Component& c) { c.OnApplicationQuit(); });
        quitting.Invoke();
        // Comes last, so that state changed by the quit callbacks can still be saved.
        Save();
    }

    Runtime& rt_;
    int hook_ = 0;
    // Empty means no request is waiting, which is not the same as a request for false.
    std::optional<bool> pendingFocus, pendingPause;
    bool focused = true, paused = false;
    bool quitRequested = false, quitDone = false;
    Event<bool> focusChanged, pauseChanged;
    Event<> saveRequested, quitting;
    std::vector<std::string> urls;
    std::vector<std::string> failures;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    SystemLanguage language = SystemLanguage::English;
    int sleepTimeout = 0;  // the system's own setting
    int targetFrameRate = -1;
    bool runInBackground = false;
    bool haptics = true;
    std::function<bool(std::string_view)> urlFilter;
};

ApplicationState& State() { return Runtime::Current().Module<ApplicationState>(); }

}  // namespace

void Application::SetFocus(bool focused) { State().pendingFocus = focused; }
void Application::SetPaused(bool paused) { State().pendingPause = paused; }
bool Application::isFocused() { return State().focused; }
bool Application::isPaused() { return State().paused; }
Event<bool>& Application::focusChanged() { return State().focusChanged; }
Event<bool>& Application::pauseChanged() { return State().pauseChanged; }
Event<>& Application::saveRequested() { return State().saveRequested; }
Event<>& Application::quitting() { return State().quitting; }

void Application::Quit() {
    auto& s = State();
    if (s.quitRequested) return;
    // isQuitting() is true from here on, though within a frame the quit callbacks come only at its
    // end.
    s.quitRequested = true;
    auto& rt = Runtime::Current();
    if (rt.InFrame()) rt.AtEndOfFrame([&s] { s.RunQuit(); });
    else s.RunQuit();
}

bool Application::isQuitting() { return State().quitRequested; }

void Application::ReportFailure(std::string what) { State().failures.push_back(std::move(what)); }

std::vector<std::string> Application::Failures() {
    std::vector<std::string> all = State().failures;
    // Added to the returned copy, not to the stored list, so the line disappears once SaveError()
    // is empty again.
    if (std::string error = PlayerPrefs::SaveError(); !error.empty())
        all.push_back("progress could not be saved: " + error);
    return all;
}

void Application::OpenURL(std::string url) {
    Log::Info("Application.OpenURL: " + url);
    State().urls.push_back(std::move(url));
}

// Refers to the live list: a later OpenURL appends to it and may move the strings it holds.
const std::vector<std::string>& Application::openedURLs() { return State().urls; }

bool Application::CanOpenURL(std::string_view url) {
    const auto& filter = State().urlFilter;
    return !filter || filter(url);
}

void Application::SetURLFilter(std::function<bool(std::string_view)> openable) {
    State().urlFilter = std::move(openable);
}

NetworkReachability Application::internetReachability() { return State().reachability; }
void Application::SetInternetReachability(NetworkReachability r) { State().reachability = r; }
SystemLanguage Application::systemLanguage() { return State().language; }
void Application::SetSystemLanguage(SystemLanguage language) { State().language = language; }

std::string_view Application::LanguageName(SystemLanguage language) {
    for (const auto& [l, n] : kLanguages)
        if (l == language) return n;
    return "Unknown";
}

bool Application::ParseLanguage(std::string_view name, SystemLanguage& out) {
    for (const auto& [l, n] : kLanguages) {
        // Equal length rules out prefixes and keeps name[i] in range: "chinese" (7 characters)
        // matches "Chinese" but never "ChineseSimplified" (17).
        if (n.size() != name.size()) continue;
        bool same = true;
        // The casts matter because std::tolower is undefined for negative values, which a plain
        // char can hold for non-ASCII bytes.
        for (size_t i = 0; i < n.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(n[i])) == std::tolower(static_cast<unsigned char>(name[i]));
        if (same) {
            out = l;
            return true;
        }
    }
    // The caller's `out` keeps its earlier value when no name matches.
    return false;
}

int Application::sleepTimeout() { return State().sleepTimeout; }
void Application::SetSleepTimeout(int seconds) { State().sleepTimeout = seconds; }
int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
bool Application::runInBackground() { return State().runInBackground; }
void Application::SetRunInBackground(bool value) { State().runInBackground = value; }
bool Application::hapticsEnabled() { return State().haptics; }
void Application::SetHapticsEnabled(bool enabled) { State().haptics = enabled; }
std::filesystem::path Application::persistentDataPath() { return DataFolder::Path(); }

}  // namespace engine
