/*
 * Reads and writes the player's progress through the preferences store, with a default for a key
 * that is absent. Nothing is cached here, so a getter goes back to the store on every call. The
 * level position, the unlock frontier, the bonus state and the ad date are followed by a Save when
 * written; the plain integer setters change the store without one. Bonus state that cannot be
 * parsed is copied to a side file before its key is deleted. The ad date travels as a packed
 * 64-bit number written in decimal.
 */
#include "game/gameplay/DataManager.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/gameplay/GameController.h"

using engine::PlayerPrefs;

namespace {

// Sets the top two bits to 01. The sign bit stays clear, so a packed date is a positive number.
constexpr std::uint64_t kUtcKind = std::uint64_t{1} << 62;
constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;
// 100 ns ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;

// Shifts the clock's 1970-based time to ticks since year 1, then adds the kind bits. The 1970
// epoch itself gives 621355968000000000 ticks and packs to 5233041986427387904.
std::int64_t ToPacked(std::chrono::system_clock::time_point t) {
    auto ticks = std::chrono::duration_cast<Ticks>(t.time_since_epoch()).count() + kUnixEpochTicks;
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(ticks) & kTicksMask) | kUtcKind);
}

// The date a packed value stands for; nothing when its ticks lie outside what the clock can
// hold (a corrupt or hostile save), which would overflow the conversion.
std::optional<std::chrono::system_clock::time_point> FromPacked(std::int64_t packed) {
    // Every kind holds UTC ticks, so the kind bits only need dropping.
    auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(packed) & kTicksMask);
    using Clock = std::chrono::system_clock;
    // Clock units in one tick. With a nanosecond clock this is 100, which makes kMaxTicks
    // 92233720368547758, the largest count whose product still fits the clock.
    constexpr auto kPerTick = std::chrono::duration_cast<Clock::duration>(Ticks(1)).count();
    constexpr std::int64_t kMaxTicks = std::numeric_limits<Clock::rep>::max() / kPerTick;
    // The mask leaves at most 62 bits, so this subtraction cannot overflow; the multiplication
    // below could, hence the check before it.
    std::int64_t sinceEpoch = ticks - kUnixEpochTicks;
    if (sinceEpoch > kMaxTicks || sinceEpoch < -kMaxTicks) return std::nullopt;
    return Clock::time_point(Clock::duration(sinceEpoch * kPerTick));
}

// Keeps a saved text that could not be read in a file of its own in the data folder, so that
// progress lost to one bad record can still be recovered by hand; earlier files are kept too.
void KeepAside(std::string_view key, const std::string& text, const std::string& reason) {
    // Collects folder and lookup errors instead of throwing them. A failure there shows up when
    // the stream does not open, and the warning then says so.
    std::error_code ec;
    std::filesystem::path folder = engine::DataFolder::Path();
    std::filesystem::create_directories(folder, ec);
    std::filesystem::path aside = folder / (std::string(key) + ".corrupt");
    // Looks for a free name: key.corrupt, then key.2.corrupt, key.3.corrupt and so on.
    // symlink_status does not follow links, so a dangling link also counts as a taken name.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n)
        aside = folder / (std::string(key) + "." + std::to_string(n) + ".corrupt");
    std::ofstream out(aside, std::ios::binary);
    out << text;
    // Closing flushes the text, so the test of the stream below also catches a write that fails at
    // the very end.
    out.close();
    std::string where = out ? "its text was kept in '" + aside.filename().string() + "'"
                            : "its text could not be kept (" + aside.filename().string() + " not written)";
    engine::Log::Warning("Saved preference \"" + std::string(key) + "\" could not be read (" + reason + "); " + where);
}

}  // namespace

namespace {
// Progress goes to disk as soon as it changes: a win or a level change kept only in memory is
// lost to a crash or a kill before the next save.
void SetProgress(std::string_view key, int value, int absent) {
    // HasKey matters because GetInt returns the default for an absent key: setting level 1 on an
    // empty store would otherwise look unchanged and not be written.
    if (PlayerPrefs::HasKey(key) && PlayerPrefs::GetInt(key, absent) == value) return;
    PlayerPrefs::SetInt(key, value);
    PlayerPrefs::Save();
}
}  // namespace

int DataManager::CurrentLevel() { return PlayerPrefs::GetInt(CurrentLevelKey, 1); }
void DataManager::SetCurrentLevel(int value) { SetProgress(CurrentLevelKey, value, 1); }
int DataManager::levelUnlockAmount() { return PlayerPrefs::GetInt(LevelUnlockAmount, 1); }
void DataManager::SetLevelUnlockAmount(int value) { SetProgress(LevelUnlockAmount, value, 1); }

// Empty text is the normal first run, so it stores a fresh state without a warning. After
// unreadable text the key is gone, so the next call takes that first-run path.
LevelBonusSaveData DataManager::GetLevelBonusUnlockSave() {
    LevelBonusSaveData fresh;
    std::string text = PlayerPrefs::GetString(LevelBonusUnlockedKey);
    if (text.empty()) {
        PlayerPrefs::SetString(LevelBonusUnlockedKey, fresh.ToJson());
        PlayerPrefs::Save();
        return fresh;
    }
    std::string reason;
    // Moves the state out of the optional instead of copying its two vectors.
    if (auto saved = LevelBonusSaveData::FromJson(text, &reason)) return std::move(*saved);
    engine::Log::Info(kCorruptBonusMessage);
    // Must come before DeleteKey, which removes the text from the store.
    KeepAside(LevelBonusUnlockedKey, text, reason);
    PlayerPrefs::DeleteKey(LevelBonusUnlockedKey);
    return fresh;
}

// Does nothing when no game controller exists, since the live state belongs to it; the stored text
// then stays as it was.
void DataManager::StringLevelbonusUnlock() {
    GameController* controller = GameController::Instance();
    if (!controller) return;
    PlayerPrefs::SetString(LevelBonusUnlockedKey, controller->levelBonusSaveData.ToJson());
    PlayerPrefs::Save();
}

int DataManager::CurrentLevelDisplay() { return PlayerPrefs::GetInt(CurrentLevelDisplayKey, 0); }
void DataManager::SetCurrentLevelDisplay(int value) { PlayerPrefs::SetInt(CurrentLevelDisplayKey, value); }
// True while the display counter is 0, which is also what an absent key gives, so a new player
// starts with it true.
bool DataManager::IsFreeHint() { return CurrentLevelDisplay() == 0; }
bool DataManager::IsDoneTutorials() { return PlayerPrefs::GetInt(IsDoneTutorial, 0) == 1; }
void DataManager::SetIsDoneTutorials(bool value) { PlayerPrefs::SetInt(IsDoneTutorial, value ? 1 : 0); }
int DataManager::ReportChangeConfig() { return PlayerPrefs::GetInt(ReportChangeConfigKey, 0); }
void DataManager::SetReportChangeConfig(int value) { PlayerPrefs::SetInt(ReportChangeConfigKey, value); }
int DataManager::RateIndex() { return PlayerPrefs::GetInt(RateIndexKey, 0); }
void DataManager::SetRateIndex(int value) { PlayerPrefs::SetInt(RateIndexKey, value); }
int DataManager::Gold() { return PlayerPrefs::GetInt(gold, 0); }
// The event follows the write, so a listener that calls Gold() reads the new amount. It is raised
// even when the value is unchanged.
void DataManager::SetGold(int value) {
    PlayerPrefs::SetInt(gold, value);
    OnChangeBrain.Invoke();
}
int DataManager::LevelAmount() { return PlayerPrefs::GetInt(LevelAmountKey, 1); }
void DataManager::SetLevelAmount(int value) { PlayerPrefs::SetInt(LevelAmountKey, value); }
// An absent key gives -1 here, unlike the 0 or 1 of the other integers.
int DataManager::currentLevelBonus() { return PlayerPrefs::GetInt(CurrentLevelBonus, -1); }
void DataManager::SetCurrentLevelBonus(int value) { PlayerPrefs::SetInt(CurrentLevelBonus, value); }
int DataManager::levelWinAmount() { return PlayerPrefs::GetInt(LevelWinAmount, 0); }
void DataManager::SetLevelWinAmount(int value) { PlayerPrefs::SetInt(LevelWinAmount, value); }
int DataManager::falseAmount() { return PlayerPrefs::GetInt(FalseAmount, 0); }
void DataManager::SetFalseAmount(int value) { PlayerPrefs::SetInt(FalseAmount, value); }

// A getter that may write: when no usable date is stored it saves the epoch, so the next call
// finds a valid text and does not warn again.
std::chrono::system_clock::time_point DataManager::LastTimeShowInterAds() {
    if (PlayerPrefs::HasKey(LastTimeShowAdsKey)) {
        std::string text = PlayerPrefs::GetString(LastTimeShowAdsKey);
        std::int64_t packed = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), packed);
        // The number must use up the whole text: "123x" parses as 123 but stops early and is
        // rejected, as are empty and overflowing texts.
        if (ec == std::errc() && end == text.data() + text.size()) {
            if (auto date = FromPacked(packed)) return *date;
            engine::Log::Warning("LastTimeShowAdsKey holds \"" + text + "\", a date out of range; starting from 1970");
        } else {
            engine::Log::Warning("LastTimeShowAdsKey holds \"" + text + "\", not a date; starting from 1970");
        }
    }
    std::chrono::system_clock::time_point epoch{};
    SetLastTimeShowInterAds(epoch);
    return epoch;
}

// Stored as a string because the packed value needs 64 bits and the integer preference takes an
// int.
void DataManager::SetLastTimeShowInterAds(std::chrono::system_clock::time_point value) {
    PlayerPrefs::SetString(LastTimeShowAdsKey, std::to_string(ToPacked(value)));
    PlayerPrefs::Save();
}
