#pragma once
#include <string_view>

namespace Quenby {

// Resource paths of the dialogs. LOADING_BOX here is not the loading box's path: that box loads
// ::PathPrefabs::LOADING_BOX.
class PathPrefabs {
public:
    static constexpr std::string_view CONFIRM_DIALOG = "UI/ConfirmDialog";
    static constexpr std::string_view SETTING_DIALOG = "UI/SettingDialog";
    static constexpr std::string_view RATE_GAME_DIALOG = "UI/RateGameDialog";
    static constexpr std::string_view CONSENT_DIALOG = "UI/ConsentDialog";
    static constexpr std::string_view WAITING_DIALOG = "UI/WaitingDialog";
    static constexpr std::string_view LOADING_BOX = "UI/LoadingDialog";
};

}  // namespace Quenby
