/*
 * Feeds FirebaseRemoteConfigManager with invented server answers and checks what reaches its
 * static fields. A value source is handed to SetupRemoteConfigs, which reads each key through it
 * and parses the text into numbers and lists. Tables of good and malformed texts pin down where
 * parsing stops, what is kept up to that point and how the error is logged. PlayOrder is covered
 * as the fallback that fills an empty order.
 */
#include "game/services/FirebaseRemoteConfigManager.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "engine/testing/TestWorld.h"
#include "game/services/Keys.h"

namespace {

using Order = std::vector<std::int32_t>;

// A remote-configuration service stand-in: the server's values over the registered defaults.
class RemoteConfigTest : public ::testing::Test {
protected:

    // Builds a lookup that owns its copy of the server map, so it stays valid after the argument
    // is gone. A key the server lacks falls back to the registered default, and an unknown key
    // gives an empty string.
    FirebaseRemoteConfigManager::ValueSource Service(std::map<std::string, std::string> server) {
        return [server = std::move(server)](std::string_view key) {
            if (auto it = server.find(std::string(key)); it != server.end()) return it->second;
            for (const auto& [name, value] : FirebaseRemoteConfigManager::SetupDefaultConfigs())
                if (name == key) {
                    // Defaults are either text or 32-bit integers, while the source answers in
                    // text, so an integer such as 30 is returned as "30".
                    if (auto* text = std::get_if<std::string>(&value)) return *text;
                    return std::to_string(std::get<std::int32_t>(value));
                }
            return std::string();
        };
    }

    engine::testing::TestWorld world;
};

TEST_F(RemoteConfigTest, DefaultsAreTheFourKeysInRegistrationOrder) {
    auto defaults = FirebaseRemoteConfigManager::SetupDefaultConfigs();
    ASSERT_EQ(defaults.size(), 4u);
    EXPECT_EQ(defaults[0].first, Keys::ConfigAdCappingTime);
    EXPECT_EQ(std::get<std::int32_t>(defaults[0].second), 30);
    EXPECT_EQ(defaults[1].first, Keys::ConfigIntersStartLevel);
    EXPECT_EQ(std::get<std::int32_t>(defaults[1].second), 0);
    EXPECT_EQ(defaults[2].first, Keys::ConfigPopupRateUsLevel);
    EXPECT_EQ(std::get<std::string>(defaults[2].second), "5,10,15,20,25,30,35,40,45,50,55,60,65");
    EXPECT_EQ(defaults[3].first, Keys::ConfigLevel);
}

// The false flag means the fetch has not ended. The server already offers 60 for the capping time,
// yet the field has to stay at 30 and both lists empty.
TEST_F(RemoteConfigTest, FieldsKeepTheirInitialValuesUntilTheTaskHasEnded) {
    FirebaseRemoteConfigManager::SetupRemoteConfigs(false, Service({{"ad_capping_time", "60"}}));
    EXPECT_EQ(FirebaseRemoteConfigManager::interstitialCappingTime, 30);
    EXPECT_EQ(FirebaseRemoteConfigManager::interstitialStartLevel, 0);
    EXPECT_TRUE(FirebaseRemoteConfigManager::levelConfig.empty());
    EXPECT_TRUE(FirebaseRemoteConfigManager::levelRateGamePopUp.empty());
}

TEST_F(RemoteConfigTest, ServerWithoutValuesGivesTheBuiltInDefaults) {
    FirebaseRemoteConfigManager::SetupRemoteConfigs(true, Service({}));
    EXPECT_EQ(FirebaseRemoteConfigManager::interstitialCappingTime, 30);
    const Order& order = FirebaseRemoteConfigManager::levelConfig;
    ASSERT_EQ(order.size(), 40u);
    EXPECT_EQ(Order(order.begin(), order.begin() + 7), (Order{1, 2, 3, 4, 5, 1001, 6}));
    // Bonus ids sit six places apart: 1001 at index 5 and 1005 at index 5 + 4 * 6 = 29. Five of
    // them plus the normal levels up to 35 make the 40 entries.
    EXPECT_EQ(order[29], 1005);
    EXPECT_EQ(order.back(), 35);
    // The default text runs from 5 to 65 in steps of 5, which is 13 pieces.
    EXPECT_EQ(FirebaseRemoteConfigManager::levelRateGamePopUp.size(), 13u);
}

struct CopyCase {
    const char* label;
    std::map<std::string, std::string> server;
    Order levelConfig;
    std::int32_t capping;
    bool logsBadPiece;
};

// Uses WithParamInterface because the fixture already derives from ::testing::Test; TestWithParam
// would bring in a second Test base.
class RemoteConfigCopyTest : public RemoteConfigTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(RemoteConfigCopyTest, CopiesTheValuesAndStopsAtABadPiece) {
    const CopyCase& c = GetParam();
    // The copy refills the list in place, so a holder of it sees the new content.
    const Order* held = &FirebaseRemoteConfigManager::levelConfig.Get();
    FirebaseRemoteConfigManager::SetupRemoteConfigs(true, Service(c.server));
    EXPECT_EQ(*held, c.levelConfig);
    EXPECT_EQ(FirebaseRemoteConfigManager::interstitialCappingTime, c.capping);
    EXPECT_EQ(world.log().Contains(engine::LogLevel::Error, "is not a whole number"), c.logsBadPiece);
}

// A bad piece ends its list but keeps the pieces before it, so "1,,2" leaves {1}. A bad rate list
// also leaves the order empty, whereas a bad capping time keeps 30 and the order is still read.
// The ranges differ too: a list piece of 4294967296 is rejected, but a capping time of 4294967356
// is cut to its low 32 bits, 4294967356 - 4294967296 = 60.
INSTANTIATE_TEST_SUITE_P(
    Table, RemoteConfigCopyTest,
    ::testing::Values(CopyCase{"reordered", {{"level_config", "3,1,2"}}, {3, 1, 2}, 30, false},
                      CopyCase{"blanks", {{"level_config", "1, 2"}}, {1, 2}, 30, false},
                      CopyCase{"signs_and_tabs", {{"level_config", " +4\t,-1 "}}, {4, -1}, 30, false},
                      CopyCase{"plus_then_minus", {{"level_config", "1,+-5"}}, {1}, 30, true},
                      CopyCase{"two_pluses", {{"level_config", "++5"}}, {}, 30, true},
                      CopyCase{"capping_with_plus_minus", {{"ad_capping_time", "+-60"}, {"level_config", "7"}}, {7}, 30, true},
                      CopyCase{"empty_piece", {{"level_config", "1,,2"}}, {1}, 30, true},
                      CopyCase{"trailing_comma", {{"level_config", "1,2,"}}, {1, 2}, 30, true},
                      CopyCase{"not_a_number", {{"level_config", "x,1"}}, {}, 30, true},
                      CopyCase{"beyond_32_bits", {{"level_config", "1,4294967296"}}, {1}, 30, true},
                      CopyCase{"bad_rate_list_leaves_order_empty", {{"popup_rate_us_level", "5;10"}}, {}, 30, true},
                      CopyCase{"capping_from_server", {{"ad_capping_time", "60"}, {"level_config", "7"}}, {7}, 60, false},
                      CopyCase{"capping_cut_to_32_bits", {{"ad_capping_time", "4294967356"}, {"level_config", "7"}}, {7}, 60, false}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.label); });

// The unreadable "x" leaves the order empty, and PlayOrder then fills that same list instead of
// returning another one, which the address comparison proves.
TEST_F(RemoteConfigTest, AnEmptyPlayOrderIsRefilledInPlaceWithTheBuiltInOrder) {
    FirebaseRemoteConfigManager::SetupRemoteConfigs(true, Service({{"level_config", "x"}}));
    ASSERT_TRUE(FirebaseRemoteConfigManager::levelConfig.empty());
    Order& order = FirebaseRemoteConfigManager::PlayOrder();
    EXPECT_EQ(&order, &FirebaseRemoteConfigManager::levelConfig.Get());
    EXPECT_EQ(order.size(), 40u);

    // A delivered order is left as it is.
    FirebaseRemoteConfigManager::SetupRemoteConfigs(true, Service({{"level_config", "9,8"}}));
    EXPECT_EQ(FirebaseRemoteConfigManager::PlayOrder(), (Order{9, 8}));
}

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// A value the copy cannot use is named in its error line, cut short when it is long, so a
// server sending megabytes where a number belongs cannot flood the log.
struct ShownValueCase {
    const char* label;
    std::string key;
    std::string value;
    std::string shown;  // what the error line holds of it
    // Lets googletest print the label for a parameter instead of the raw bytes of the struct.
    friend void PrintTo(const ShownValueCase& c, std::ostream* os) { *os << c.label; }
};

class RemoteConfigShownValueTest : public RemoteConfigTest, public ::testing::WithParamInterface<ShownValueCase> {};

TEST_P(RemoteConfigShownValueTest, TheErrorLineShowsTheValueCutToAFewWords) {
    const ShownValueCase& c = GetParam();
    FirebaseRemoteConfigManager::SetupRemoteConfigs(true, Service({{c.key, c.value}}));
    auto errors = world.log().Messages(engine::LogLevel::Error);
    // Exactly one error is expected: the one bad value must not be reported again by a later step.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.shown), std::string::npos) << errors[0];
    // Bounds the whole line, not just the quoted part, so a ten-megabyte value cannot slip in
    // elsewhere in the message.
    EXPECT_LT(errors[0].size(), 200u);
}

// Long values keep at most 64 bytes, followed by their full size. For the list, that size is the
// bad piece alone, without the leading "1,". In the last row the value has 1 + 40 * 2 = 81 bytes;
// 31 letters end at byte 63, and a 32nd would end at 65, so the cut falls at 63.
INSTANTIATE_TEST_SUITE_P(
    Table, RemoteConfigShownValueTest,
    ::testing::Values(
        ShownValueCase{"short_value_whole", "ad_capping_time", "soon", "\"soon\" is not a whole number"},
        ShownValueCase{"ten_megabytes_in_a_number", "ad_capping_time", std::string(10 << 20, 'x'),
                       "\"" + std::string(64, 'x') + "...\" (10485760 bytes)"},
        ShownValueCase{"ten_megabytes_in_a_list_piece", "level_config", "1," + std::string(10 << 20, 'y'),
                       "\"" + std::string(64, 'y') + "...\" (10485760 bytes)"},
        // Two-byte letters after one byte: the cut falls between letters, never inside one.
        ShownValueCase{"cut_between_letters", "inters_start_level", "x" + Repeat("\u00e9", 40),
                       "\"x" + Repeat("\u00e9", 31) + "...\" (81 bytes)"}),
    [](const ::testing::TestParamInfo<ShownValueCase>& info) { return std::string(info.param.label); });

}  // namespace
