/*
 * Lowercases a key's name and resolves it by one of two routes: a single character is computed as
 * an offset from the first letter or digit code, and anything else is searched for in a small
 * alias table.
 */
#include "engine/input/KeyName.h"

#include <cctype>
#include <string>
#include <utility>

namespace engine {

// On false, `out` keeps the value the caller gave it.
bool KeyCodeFromName(std::string_view name, KeyCode& out) {
    std::string lower;
    // The unsigned cast matters because tolower is undefined for negative char values.
    for (char ch : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
    if (lower.size() == 1) {
        char ch = lower[0];
        if (ch >= 'a' && ch <= 'z') {
            // Relies on the enum's letters being consecutive: 'c' is 2 past 'a', so 97 + 2 gives
            // KeyCode::C.
            out = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (ch - 'a'));
            return true;
        }
        if (ch >= '0' && ch <= '9') {
            out = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (ch - '0'));
            return true;
        }
        return false;
    }
    static const std::pair<std::string_view, KeyCode> kNames[] = {
        {"space", KeyCode::Space},         {"escape", KeyCode::Escape},       {"esc", KeyCode::Escape},
        {"back", KeyCode::Escape},         {"return", KeyCode::Return},       {"enter", KeyCode::Return},
        {"tab", KeyCode::Tab},             {"backspace", KeyCode::Backspace}, {"delete", KeyCode::Delete},
        {"up", KeyCode::UpArrow},          {"down", KeyCode::DownArrow},      {"left", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow},
    };
    for (const auto& [n, key] : kNames)
        if (lower == n) {
            out = key;
            return true;
        }
    return false;
}

}  // namespace engine
