#pragma once
#include <chrono>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/WorldStatic.h"
#include "game/gameplay/LevelBonusSaveData.h"

// The player's saved progress in the preferences store. Positions are 1-based indexes into the
// play order; no accessor checks their range. A change of the position or of the frontier is
// saved to disk at once, as the bonus state is.
class DataManager {
public:
    static constexpr std::string_view CurrentLevelKey = "CurrentLevel";
    static constexpr std::string_view LevelUnlockAmount = "levelUnlockAmount";
    static constexpr std::string_view LevelBonusUnlockedKey = "LevelBonusUnlockedKey";
    static constexpr std::string_view CurrentLevelDisplayKey = "CurrentLevelDisplayKey";
    static constexpr std::string_view IsDoneTutorial = "IsDoneTutorial";
    static constexpr std::string_view ReportChangeConfigKey = "ReportChangeConfigKey";
    static constexpr std::string_view RateIndexKey = "RateIndexKey";
    static constexpr std::string_view gold = "GOLD";
    static constexpr std::string_view LevelAmountKey = "LevelAmountKey";
    static constexpr std::string_view CurrentLevelBonus = "CurrentLevelBonus";
    static constexpr std::string_view LevelWinAmount = "LevelWinAmount";
    static constexpr std::string_view FalseAmount = "FalseAmount";
    static constexpr std::string_view LastTimeShowAdsKey = "LastTimeShowAdsKey";
    static constexpr std::string_view CurrentSkin = "CurrentSkin";
    static constexpr std::string_view FreeHintKey = "FreeHintKey";

    static constexpr std::string_view kCorruptBonusMessage = "<color=red>JSON DATA_HEROES not correct</color>";

    [[nodiscard]] static int CurrentLevel();
    static void SetCurrentLevel(int value);
    [[nodiscard]] static int levelUnlockAmount();
    static void SetLevelUnlockAmount(int value);

    // The saved bonus state, a new object each call. Absent or empty text stores a fresh state;
    // unreadable text is logged and deleted, and a fresh state (not stored) comes back.
    [[nodiscard]] static LevelBonusSaveData GetLevelBonusUnlockSave();
    // Writes the game controller's live bonus state and saves the store.
    static void StringLevelbonusUnlock();

    [[nodiscard]] static int CurrentLevelDisplay();
    static void SetCurrentLevelDisplay(int value);
    [[nodiscard]] static bool IsFreeHint();
    [[nodiscard]] static bool IsDoneTutorials();
    static void SetIsDoneTutorials(bool value);
    [[nodiscard]] static int ReportChangeConfig();
    static void SetReportChangeConfig(int value);
    [[nodiscard]] static int RateIndex();
    static void SetRateIndex(int value);
    [[nodiscard]] static int Gold();
    static void SetGold(int value);
    [[nodiscard]] static int LevelAmount();
    static void SetLevelAmount(int value);
    [[nodiscard]] static int currentLevelBonus();
    static void SetCurrentLevelBonus(int value);
    [[nodiscard]] static int levelWinAmount();
    static void SetLevelWinAmount(int value);
    [[nodiscard]] static int falseAmount();
    static void SetFalseAmount(int value);

    // Stored as the packed 64-bit date form (kind in the top two bits, 100 ns ticks since
    // 0001-01-01 below), in decimal. Absent or unreadable text gives 1970-01-01 UTC, stored.
    [[nodiscard]] static std::chrono::system_clock::time_point LastTimeShowInterAds();
    static void SetLastTimeShowInterAds(std::chrono::system_clock::time_point value);

    // Raised after every write of Gold; its listeners belong to the current world.
    static inline engine::WorldStatic<engine::Event<>> OnChangeBrain;
};
