#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

enum class SystemLanguage {
    Unknown, Arabic, Chinese, ChineseSimplified, ChineseTraditional, Dutch, English, French, German, Indonesian,
    Italian, Japanese, Korean, Polish, Portuguese, Russian, Spanish, Thai, Turkish, Vietnamese,
};

// The application's platform state for the current world: focus, pause and quit (raised to
// components and to listeners), opening addresses, reachability, language and device switches.
// Headless runs open nothing: an address is only recorded.
class Application {
public:
    // The screen never dims (the value of the sleep timeout that keeps the screen awake).
    static constexpr int kNeverSleep = -1;

    // Focus and pause changes reach components (OnApplicationFocus / OnApplicationPause) and
    // these events in the input phase of the next frame.
    static void SetFocus(bool focused);
    static void SetPaused(bool paused);
    [[nodiscard]] static bool isFocused();
    [[nodiscard]] static bool isPaused();
    static Event<bool>& focusChanged();
    static Event<bool>& pauseChanged();
    // Raised when the application pauses and when it quits, so that preferences and other
    // state are saved; the preferences store saves itself through it.
    static Event<>& saveRequested();

    // Ends the run at the end of the frame (at once outside a frame): OnApplicationQuit on
    // components, the quitting event, then a save.
    static void Quit();
    [[nodiscard]] static bool isQuitting();
    static Event<>& quitting();

    // Something this run could not do that its end must not pass over, such as a level that
    // never loaded: the runners print every failure and end with a failure code. The caller
    // logs it as it sees fit; this only keeps it.
    static void ReportFailure(std::string what);
    // The failures reported so far, in order, and last, when the preferences' latest save did
    // not reach the disk, that progress could not be saved. Empty when all went well.
    [[nodiscard]] static std::vector<std::string> Failures();

    // Records the address; the window front end hands http(s) addresses to the desktop opener.
    static void OpenURL(std::string url);
    // Whether the platform can open the address: any address headless; a front end narrows it
    // (the window opens only http(s) addresses). An empty filter lets every address through.
    [[nodiscard]] static bool CanOpenURL(std::string_view url);
    static void SetURLFilter(std::function<bool(std::string_view)> openable);
    [[nodiscard]] static const std::vector<std::string>& openedURLs();

    [[nodiscard]] static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    [[nodiscard]] static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage language);
    // The language's name as the platform spells it ("English", "ChineseSimplified").
    [[nodiscard]] static std::string_view LanguageName(SystemLanguage language);
    // Case-insensitive; false for a name that is no language.
    [[nodiscard]] static bool ParseLanguage(std::string_view name, SystemLanguage& out);

    [[nodiscard]] static int sleepTimeout();
    static void SetSleepTimeout(int seconds);
    [[nodiscard]] static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    [[nodiscard]] static bool runInBackground();
    static void SetRunInBackground(bool value);
    // The haptics facility's global switch.
    [[nodiscard]] static bool hapticsEnabled();
    static void SetHapticsEnabled(bool enabled);

    [[nodiscard]] static std::filesystem::path persistentDataPath();
};

}  // namespace engine
