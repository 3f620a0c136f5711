/*
 * Turns the bonus level state into JSON text and back, and answers whether a level is unlocked.
 * Writing goes record by record through RecordToJson; reading checks the type of each known member
 * through the Read helpers, which throw. FromJson catches those exceptions and the parser's own,
 * so one bad value rejects the whole text.
 */
#include "game/gameplay/LevelBonusSaveData.h"

#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace {

using OrderedJson = nlohmann::ordered_json;

// ordered_json keeps the order of insertion, so the order of these assignments is the order of the
// stored text.
OrderedJson RecordToJson(const LevelDataObject& r) {
    OrderedJson j = OrderedJson::object();
    j["level"] = r.level;
    j["id"] = r.id;
    j["bonusLevel"] = r.bonusLevel;
    // The icon's identity only means something in the run that wrote it; no reader uses it.
    j["levelIcon"] = OrderedJson{{"instanceID", r.levelIcon ? r.levelIcon->GetInstanceID() : 0}};
    j["levelTitle"] = r.levelTitle;
    j["url"] = r.url;
    j["urlIOS"] = r.urlIOS;
    return j;
}

// `what` goes into the error text only. A JSON null fails the first test, as do 2.0 and "2", since
// none is stored as an integer.
std::int32_t ReadInt(const nlohmann::json& j, const char* what) {
    if (!j.is_number_integer()) throw std::runtime_error(std::string(what) + " is not a whole number");
    auto v = j.get<long long>();
    // Unsigned values are tested before the signed range because a huge one wraps when read as
    // long long: 18446744073709551615 would become -1 and pass the check below.
    if (j.is_number_unsigned() && j.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<std::int32_t>::max()))
        throw std::runtime_error(std::string(what) + " is out of range");
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        throw std::runtime_error(std::string(what) + " is out of range");
    return static_cast<std::int32_t>(v);
}

// A missing or null member leaves `out` as it was, which for a new record is the empty string.
void ReadString(const nlohmann::json& record, const char* name, std::string& out) {
    auto it = record.find(name);
    if (it == record.end() || it->is_null()) return;
    if (!it->is_string()) throw std::runtime_error(std::string(name) + " is not a string");
    out = it->get<std::string>();
}

// Absent members keep the defaults of LevelDataObject, so {} gives level 0, id 0 and no bonus.
// levelIcon is not read back, so a loaded record has no icon.
LevelDataObject RecordFromJson(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("a level record is not an object");
    LevelDataObject r;
    if (auto it = j.find("level"); it != j.end()) r.level = ReadInt(*it, "level");
    if (auto it = j.find("id"); it != j.end()) r.id = ReadInt(*it, "id");
    if (auto it = j.find("bonusLevel"); it != j.end()) {
        if (!it->is_boolean()) throw std::runtime_error("bonusLevel is not true or false");
        r.bonusLevel = it->get<bool>();
    }
    ReadString(j, "levelTitle", r.levelTitle);
    ReadString(j, "url", r.url);
    ReadString(j, "urlIOS", r.urlIOS);
    return r;
}

}  // namespace

bool LevelBonusSaveData::LevelIsUnlock(const LevelDataObject& levelData) const {
    for (const auto& unlocked : levelBonusUnlockedDatas)
        if (unlocked.level == levelData.level) return true;
    return false;
}

// The lists are written even when empty. Strings have to be valid UTF-8, because dump throws on
// other bytes and nothing here catches it.
std::string LevelBonusSaveData::ToJson() const {
    OrderedJson j = OrderedJson::object();
    j["levelBonusUnlockedDatas"] = OrderedJson::array();
    for (const auto& r : levelBonusUnlockedDatas) j["levelBonusUnlockedDatas"].push_back(RecordToJson(r));
    j["levelBonusComplete"] = levelBonusComplete;
    return j.dump();
}

// Either list may be absent and then stays empty, so {} is accepted as a state with nothing
// unlocked. The result is built in a local, so a failure halfway hands out no partial state, and
// `error` is written on failure only.
std::optional<LevelBonusSaveData> LevelBonusSaveData::FromJson(std::string_view text, std::string* error) {
    try {
        auto j = nlohmann::json::parse(text);
        if (!j.is_object()) throw std::runtime_error("the text is not a JSON object");
        LevelBonusSaveData out;
        if (auto it = j.find("levelBonusUnlockedDatas"); it != j.end()) {
            if (!it->is_array()) throw std::runtime_error("levelBonusUnlockedDatas is not a list");
            for (const auto& r : *it) out.levelBonusUnlockedDatas.push_back(RecordFromJson(r));
        }
        if (auto it = j.find("levelBonusComplete"); it != j.end()) {
            if (!it->is_array()) throw std::runtime_error("levelBonusComplete is not a list");
            for (const auto& n : *it) out.levelBonusComplete.push_back(ReadInt(n, "levelBonusComplete"));
        }
        return out;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}
