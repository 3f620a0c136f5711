#pragma once
#include <cstdint>
#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sdk {

// The developer's view of what the game reports: every analytics and attribution record is
// appended as one JSON line (time, sink, kind, name, parameters) to "analytics.jsonl" in the
// data folder, so `tail -f` shows it live. The file is moved to "analytics.jsonl.1" (replacing
// an older one) once it reaches the size cap. Lines go in whole or not at all: one that cannot
// be written whole (a full disk) is taken back out and warned of once, and a torn last line left
// by a crash is dropped before the next. Safe to call from any thread.
class EventJournal {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr std::uintmax_t kDefaultSizeCap = 1024 * 1024;

    static void Append(std::string_view sink, std::string_view kind, std::string_view name,
                       const nlohmann::ordered_json& parameters);
    [[nodiscard]] static std::filesystem::path Path();
    static void SetSizeCap(std::uintmax_t bytes) noexcept;
};

}  // namespace sdk
