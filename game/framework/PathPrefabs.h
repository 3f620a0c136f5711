/*
 * Gives the older popups their resource paths as compile-time constants, so a resource that is
 * moved or renamed needs its text changed here.
 */
#pragma once
#include <string_view>

// Resource paths of the older popup boxes and dialogs; each Setup loads its own constant.
class PathPrefabs {
public:
    static constexpr std::string_view PANEL_DAILY_REWARD = "UI/Panel_DailyReward";
    static constexpr std::string_view SETTING_BOX = "UI/SettingBox";
    static constexpr std::string_view CONFIRM_POPUP = "UI/ConfirmBox";
    static constexpr std::string_view WAITING_BOX = "UI/WaitingBox";
    static constexpr std::string_view RATE_BOX = "UI/RateBox";
    static constexpr std::string_view QUIT_BOX = "UI/QuitBox";
    static constexpr std::string_view LANGUAGE_BOX = "UI/LanguageBoxNew";
    static constexpr std::string_view REWARDLUCKYBOX = "UI/RewardLuckyBox";
    static constexpr std::string_view REPLAY_BOX = "UI/ReplayBox";
    static constexpr std::string_view END_GAME_BOX = "UI/EndGameBox";
    // Quenby::PathPrefabs has a LOADING_BOX too, with "UI/LoadingDialog"; inside that namespace
    // the plain class name finds that one once its header is included, so write ::PathPrefabs for
    // this path.
    static constexpr std::string_view LOADING_BOX = "UI/LoadingBox";
    static constexpr std::string_view DAILY_BOX = "UI/DailyLoginBox";
    // Same text as Quenby::PathPrefabs::SETTING_DIALOG, so change both together.
    static constexpr std::string_view SETTING_DIALOG = "UI/SettingDialog";
    static constexpr std::string_view CONSENT_DIALOG = "UI/ConsentDialog";
    static constexpr std::string_view UNLOCK_LEVEL_BONUS = "UI/UnlockLevelBonus";
};
