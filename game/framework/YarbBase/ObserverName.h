/*
 * Compile-time topic keys to pass to Observer. Its topics are matched by text, so a notifier and a
 * listener meet when they use the same constant, while a misspelled literal would name a separate
 * topic.
 */
#pragma once
#include <string_view>

namespace YarbBase::DesignPattern {

// The topics of the string-topic observer; each value is its own name.
struct ObserverName {
    // ItemFind sends itself as the data here, so a listener must std::any_cast to exactly
    // ItemFind*.
    static constexpr std::string_view CLICK_FIND_ITEM = "CLICK_FIND_ITEM";
    static constexpr std::string_view CLICK_CONTENT = "CLICK_CONTENT";
    static constexpr std::string_view COMPLETE_FIND_ONE_ITEM = "COMPLETE_FIND_ONE_ITEM";
    static constexpr std::string_view WIN = "WIN";
    static constexpr std::string_view SHOW_HINT = "SHOW_HINT";
    static constexpr std::string_view TARGET_SLOT_COMPLETE = "TARGET_SLOT_COMPLETE";
    static constexpr std::string_view ON_SELECT_LEVEL = "ON_SELECT_LEVEL";
    static constexpr std::string_view ALLOW_ZOOM = "ALLOW_ZOOM";
    static constexpr std::string_view HINT_DISABLE = "HINT_DISABLE";
    static constexpr std::string_view SHOW_WIN_POPUP = "SHOW_WIN_POPUP";
    static constexpr std::string_view LOAD_LEVEL_COMPLETE = "LOAD_LEVEL_COMPLETE";
    static constexpr std::string_view ALLOW_SHOW_RATE = "ALLOW_SHOW_RATE";
};

}  // namespace YarbBase::DesignPattern
