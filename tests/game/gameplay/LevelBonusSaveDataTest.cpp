/*
 * Pins down the JSON form of the bonus save state and the rule for when a level counts as
 * unlocked. Writing is compared with exact text, reading is checked by a round trip, and malformed
 * input must yield no state and a reason. The icon is the one field that does not survive the
 * trip.
 */
#include "game/gameplay/LevelBonusSaveData.h"

#include <gtest/gtest.h>

#include "engine/content/Assets.h"
#include "engine/testing/TestWorld.h"

namespace {

// Sets only the numbers and the bonus flag; icon and texts keep their defaults, which the
// exact-text test relies on for its second entry.
LevelDataObject Bonus(int level, int id) {
    LevelDataObject r;
    r.level = level;
    r.id = id;
    r.bonusLevel = true;
    return r;
}

TEST(LevelBonusSaveData, FreshStateIsTwoEmptyListsAndUnlocksNothing) {
    LevelBonusSaveData fresh;
    EXPECT_EQ(fresh.ToJson(), R"({"levelBonusUnlockedDatas":[],"levelBonusComplete":[]})");
    EXPECT_FALSE(fresh.LevelIsUnlock(Bonus(1001, 1001)));
}

TEST(LevelBonusSaveData, FilledStateIsWrittenCompactlyInMemberOrder) {
    engine::testing::TestWorld world;
    auto* icon = static_cast<engine::Sprite*>(
        engine::Assets::Add("icons/bonus1", std::make_unique<engine::Sprite>("icons/bonus1", engine::Rect{})));
    LevelBonusSaveData state;
    LevelDataObject first = Bonus(1001, 1001);
    first.levelIcon = icon;
    first.levelTitle = "Garden \"Night\"";
    first.url = "https://example.invalid/1001.bundle";
    state.levelBonusUnlockedDatas = {first, Bonus(1002, 77)};
    state.levelBonusComplete = {1001};

    EXPECT_EQ(state.ToJson(),
              R"({"levelBonusUnlockedDatas":[)"
              R"({"level":1001,"id":1001,"bonusLevel":true,"levelIcon":{"instanceID":)" +
                  std::to_string(icon->GetInstanceID()) +
                  R"(},"levelTitle":"Garden \"Night\"","url":"https://example.invalid/1001.bundle","urlIOS":""},)"
                  R"({"level":1002,"id":77,"bonusLevel":true,"levelIcon":{"instanceID":0},"levelTitle":"","url":"","urlIOS":""}],)"
                  R"("levelBonusComplete":[1001]})");
}

TEST(LevelBonusSaveData, UnlockIsByLevelNumberAlone) {
    LevelBonusSaveData state;
    state.levelBonusUnlockedDatas = {Bonus(1002, 1002)};
    // The id plays no part: 1002 with id 5 is unlocked, while 1003 is not, even though its id
    // equals the stored one.
    EXPECT_TRUE(state.LevelIsUnlock(Bonus(1002, 5)));
    EXPECT_FALSE(state.LevelIsUnlock(Bonus(1003, 1002)));
}

TEST(LevelBonusSaveData, ReadsBackWhatItWroteWithoutTheIcon) {
    engine::testing::TestWorld world;
    LevelBonusSaveData state;
    LevelDataObject unlocked = Bonus(1003, 1003);
    unlocked.levelIcon = static_cast<engine::Sprite*>(
        engine::Assets::Add("icons/b3", std::make_unique<engine::Sprite>("icons/b3", engine::Rect{})));
    state.levelBonusUnlockedDatas = {unlocked};
    state.levelBonusComplete = {1003, 1001};

    auto back = LevelBonusSaveData::FromJson(state.ToJson());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->levelBonusUnlockedDatas.size(), 1u);
    EXPECT_EQ(back->levelBonusUnlockedDatas[0].level, 1003);
    // An instance number does not bring the sprite back, so the icon reads as unset although the
    // asset is still registered.
    EXPECT_FALSE(back->levelBonusUnlockedDatas[0].levelIcon);
    // Completed levels come back in the order they were stored, not sorted.
    EXPECT_EQ(back->levelBonusComplete, (std::vector<std::int32_t>{1003, 1001}));
    EXPECT_TRUE(back->LevelIsUnlock(Bonus(1003, 0)));
}

TEST(LevelBonusSaveData, RejectsTextThatIsNotItsForm) {
    // Covers text that is not JSON, JSON that is not an object, members of the wrong type, and a
    // number too large for 32 bits: 99999999999 exceeds 2147483647 and is refused, not truncated.
    for (const char* text : {"", "not json", "[]", "42", R"({"levelBonusUnlockedDatas":{}})",
                             R"({"levelBonusComplete":["1001"]})", R"({"levelBonusUnlockedDatas":[{"level":"x"}]})",
                             R"({"levelBonusComplete":[99999999999]})"}) {
        std::string error;
        EXPECT_FALSE(LevelBonusSaveData::FromJson(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
