/*
 * Checks how a key becomes a text: which language column is used, what a lookup falls back to, and
 * what is logged when the data is damaged or absent. Each test writes its content files and sets
 * any device or saved language first, because the first lookup loads the data and picks the
 * language. The tests then read texts back and compare them with the log and the saved "Language"
 * preference. The parameterised suites run one such sequence over several device languages and
 * several damaged tables.
 */
#include "game/localisation/Localization.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/TestWorld.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TempContent.h"

using engine::Application;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::SystemLanguage;
using engine::testing::TestWorld;

namespace {

// The rows differ on purpose: s_Play has no French text, s_Blank has none at all, s_Hello is
// quoted because its texts contain a comma, s_Coins has letters outside ASCII, and the last key
// exists only with the " Mobile" suffix. The damaged-table cases cut this string at searched
// positions and expect line numbers, so moving or changing a row affects them too.
const std::string kTable =
    "KEY,English,French,German\n"
    "s_Yes,Yes,Oui,Ja\n"
    "s_Play,Play,,Spielen\n"
    "s_Blank,,,\n"
    "s_Hello,\"Hello, {0}\",\"Bonjour, {0}\",\"Hallo, {0}\"\n"
    "s_Coins,coins,pièces,Münzen\n"
    "s_Tap Mobile,Tap,Touchez,Tippen\n";

class LocalizationTest : public ::testing::Test {
protected:
    void WriteTable(const std::string& text) const { content.Write("resources/Localization.csv", text); }
    [[nodiscard]] std::string Text(std::string_view key) const {
        auto text = Localization::Get(key);
        return text ? std::string(*text) : std::string("<none>");
    }

    // Declared before the world, so the files are there before the world is built and are removed
    // only after it is destroyed.
    lumora_test::TempContent content;
    TestWorld world;
};

struct DeviceCase {
    SystemLanguage device;
    // The text of s_Yes in the column that the device language should lead to.
    const char* expected;
};

class FreshInstallTest : public LocalizationTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(FreshInstallTest, FollowsTheDeviceLanguageWithoutSavingIt) {
    WriteTable(kTable);
    Application::SetSystemLanguage(GetParam().device);
    EXPECT_EQ(Text("s_Yes"), GetParam().expected);
    // Following the device is not a choice by the player. If it were saved, a later change of the
    // device language would no longer be followed.
    EXPECT_FALSE(PlayerPrefs::HasKey("Language"));
}

// The table has no Japanese or Chinese column, so those two devices get the first one, English.
INSTANTIATE_TEST_SUITE_P(Table, FreshInstallTest,
                         ::testing::Values(DeviceCase{SystemLanguage::French, "Oui"}, DeviceCase{SystemLanguage::German, "Ja"},
                                           DeviceCase{SystemLanguage::Japanese, "Yes"},
                                           DeviceCase{SystemLanguage::ChineseSimplified, "Yes"}),
                         [](const ::testing::TestParamInfo<DeviceCase>& info) {
                             // The test framework needs names that are unique and made of letters,
                             // digits or underscores, so each device language can appear in one
                             // case only.
                             return std::string(Application::LanguageName(info.param.device));
                         });

TEST_F(LocalizationTest, SavedLanguageWinsOverTheDevice) {
    WriteTable(kTable);
    Application::SetSystemLanguage(SystemLanguage::French);
    PlayerPrefs::SetString("Language", "German");
    EXPECT_EQ(Text("s_Yes"), "Ja");
}

TEST_F(LocalizationTest, SavedLanguageMissingFromTheTableFallsBackToTheFirstColumnWithAWarning) {
    WriteTable(kTable);
    PlayerPrefs::SetString("Language", "Thai");
    EXPECT_EQ(Text("s_Yes"), "Yes");
    // Exactly one warning: the missing language is reported when it is resolved, and the calls
    // below add nothing to what was counted here.
    EXPECT_EQ(world.log().Count(LogLevel::Warning, "Language not found: Thai"), 1);
    // The language reported is the column really in use, not the one asked for.
    EXPECT_EQ(Localization::language(), "English");
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "Thai") << "the preference is not changed";
}

TEST_F(LocalizationTest, LookupFallbacks) {
    WriteTable(kTable);
    PlayerPrefs::SetString("Language", "French");
    EXPECT_EQ(Text("s_Play"), "Play") << "an empty text falls back to the first column";
    EXPECT_EQ(Text("s_Blank"), "") << "and that may be empty too";
    EXPECT_EQ(Text("s_Unknown"), "s_Unknown") << "a key no table has is its own text";
    // Set fills a separate key=value table, which answers for a key the CSV table lacks.
    Localization::Set("s_OnlyHere", "from the key=value table");
    EXPECT_EQ(Text("s_OnlyHere"), "from the key=value table");
    Localization::ReplaceKey("s_Yes", "Bien sûr");
    EXPECT_EQ(Text("s_Yes"), "Bien sûr") << "a replacement wins over both tables";
    // An empty replacement removes the earlier one instead of blanking the text, so the French
    // cell shows through again.
    Localization::ReplaceKey("s_Yes", "");
    EXPECT_EQ(Text("s_Yes"), "Oui");
    // Naming a language reads that column for this one call; the selected language stays as it
    // was.
    EXPECT_EQ(Localization::Get("s_Yes", "German"), "Ja");
    EXPECT_EQ(Localization::language(), "French") << "a lookup in another column selects nothing";
}

// With no CSV file the lookup reads English.txt. Unlike the choice by device from a table, this
// path leaves "English" saved as the preference.
TEST_F(LocalizationTest, KeyValueFileStandsInForAMissingTable) {
    content.Write("resources/English.txt", "s_Yes = Yes please\n");
    EXPECT_EQ(Text("s_Yes"), "Yes please");
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "English");
}

// A failed load is not remembered as already reported: two lookups give two errors, and both
// return no value rather than the key.
TEST_F(LocalizationTest, NoDataAtAllGivesNothingAndLogsEachTime) {
    EXPECT_EQ(Localization::Get("s_Yes"), std::nullopt);
    EXPECT_EQ(Localization::Get("s_Yes"), std::nullopt);
    EXPECT_EQ(world.log().Count(LogLevel::Error, "No localization data present"), 2);
}

// Both sources give "Yes" for s_Yes, so the text alone doesn't show where it came from. The
// missing French column does: it proves that nothing of the rejected table was kept.
TEST_F(LocalizationTest, HeaderNamingALanguageTwiceIsRejectedAndTheFallbackServes) {
    WriteTable("KEY,English,French,English\ns_Yes,Yes,Oui,Yep\n");
    content.Write("resources/English.txt", "s_Yes = Yes\n");
    EXPECT_EQ(Text("s_Yes"), "Yes");
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "names the language 'English' twice"));
    EXPECT_FALSE(Localization::HasLanguage("French")) << "no half-built table";
    EXPECT_FALSE(Localization::LoadCSV("KEY,German,German\nk,a,b\n", false));
}

TEST_F(LocalizationTest, CutShortAndOverlongRecordsAreReportedWithTheirLineNumbers) {
    WriteTable("KEY,English\ns_Yes,Yes\ns_Long,one,two\ns_No,\"No\n");
    EXPECT_EQ(Text("s_Yes"), "Yes");
    EXPECT_EQ(Text("s_Long"), "one");
    EXPECT_EQ(Text("s_No"), "s_No") << "the record cut short is dropped";
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "record at line 4 ends inside quoted text"));
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "'s_Long' at line 3 has more cells"));
}

TEST_F(LocalizationTest, RepeatedKeyKeepsTheLastRecordWithAWarning) {
    WriteTable("KEY,English\ns_Yes,Yes\ns_Yes,Yeah\n");
    EXPECT_EQ(Text("s_Yes"), "Yeah");
    EXPECT_EQ(world.log().Count(LogLevel::Warning, "Localization key 's_Yes' is already present"), 1);
}

TEST_F(LocalizationTest, SelectingAnEmptyOrUnknownLanguageKeepsTheTexts) {
    WriteTable(kTable);
    EXPECT_EQ(Text("s_Yes"), "Yes");
    // Both names are refused with false, and the column selected before stays in use, so a bad
    // name can't leave the game without texts.
    for (const char* language : {"", "Klingon"}) {
        SCOPED_TRACE(language);
        EXPECT_FALSE(Localization::LoadAndSelect(language));
        EXPECT_EQ(Text("s_Yes"), "Yes");
    }
    // Unlike the automatic choice by device, an explicit selection is saved.
    EXPECT_TRUE(Localization::SelectLanguage("German"));
    EXPECT_EQ(Text("s_Yes"), "Ja");
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "German");
}

TEST_F(LocalizationTest, ChangingTheLanguageNotifiesOnce) {
    WriteTable(kTable);
    (void)Localization::Get("s_Yes");
    int notified = 0;
    // Set after the first lookup, so that only the changes below are counted and not anything the
    // load itself may report.
    Localization::onLocalize() = [&notified] { ++notified; };
    Localization::SetLanguage("French");
    // French is already selected by now, so this call must not notify again.
    Localization::SetLanguage("French");
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(Text("s_Yes"), "Oui");
}

TEST_F(LocalizationTest, FormatAndBracketedKeys) {
    WriteTable(kTable);
    EXPECT_EQ(Localization::Format("s_Hello", "Ann"), "Hello, Ann");
    EXPECT_EQ(Localization::GetWithFormat("s_Yes"), "Yes") << "no brackets: the whole text is a key";
    // Each bracketed part is looked up on its own, repeats included, and the text between the
    // brackets is copied as it is.
    EXPECT_EQ(Localization::GetWithFormat("[s_Yes] or [s_Play], [s_Yes]!"), "Yes or Play, Yes!");
    // The unknown key "missing" is its own text, so it appears without its brackets.
    EXPECT_EQ(Localization::GetWithFormat("10 [s_Coins] [missing]"), "10 coins missing");
    // The brace never closes, so formatting fails; the raw text is returned and an error is logged
    // in place of an exception reaching the caller.
    Localization::Set("s_Broken", "{0 is open");
    EXPECT_EQ(Localization::Format("s_Broken", 1), "{0 is open");
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "'s_Broken' is not a valid format"));
}

TEST_F(LocalizationTest, ExistsAlsoFindsTheMobileVariant) {
    WriteTable(kTable);
    EXPECT_TRUE(Localization::Exists("s_Yes"));
    // Only "s_Tap Mobile" is in the table. Exists accepts that variant for the plain name, but a
    // lookup doesn't, so a true result here does not promise a translated text.
    EXPECT_TRUE(Localization::Exists("s_Tap"));
    EXPECT_FALSE(Localization::Exists("s_Nope"));
    EXPECT_EQ(Text("s_Tap"), "s_Tap") << "Get never reads the variant";
}

TEST_F(LocalizationTest, CheckFlagsBrokenPlaceholdersAndColourTags) {
    WriteTable(
        "KEY,English\n"
        "ok,Hello {0}\n"
        "half,Hello {0\n"
        "tag,<color=red>red</color>\n"
        "badtag,<color=red>red\n");
    (void)Localization::Get("ok");
    // Each entry holds the faulty text, four spaces and then its key. The size check comes first
    // so that a false alarm on "ok" or "tag" fails the test; the searches don't depend on the
    // order of the entries.
    const auto errors = Localization::Testlanguage();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Localize Error Hello {0    half"), errors.end());
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Localize Error <color=red>red    badtag"), errors.end());
}

// A table damaged on its way (a copy cut short, a file of something else) is no silent matter:
// each shape is reported, the texts that are still whole are still found, and nothing crashes.
struct DamagedTableCase {
    const char* name;
    std::string text;
    engine::LogLevel level;  // of the report; Info for a sound table, which reports nothing
    // A part of the expected message, not necessarily all of it.
    const char* report;
    const char* stillFound;  // a key whose English text still loads; empty when none can
};
// Without this a failing case would be printed by its contents, which can be thousands of
// unreadable bytes.
void PrintTo(const DamagedTableCase& c, std::ostream* os) { *os << c.name; }

// The seed is fixed and the generator's sequence is laid down by the C++ standard, so every run
// and platform tests the same bytes.
std::string RandomBytes(std::size_t n) {
    std::mt19937 random(29);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(random() & 0xFF);
    return out;
}

class DamagedTableTest : public LocalizationTest, public ::testing::WithParamInterface<DamagedTableCase> {};

TEST_P(DamagedTableTest, IsReportedAndWhatIsWholeStillLoads) {
    const DamagedTableCase& c = GetParam();
    WriteTable(c.text);
    // A case with no key to find still does a lookup, since that is what loads the table and
    // writes the report.
    if (*c.stillFound) {
        EXPECT_EQ(Text(c.stillFound), "Yes");
    } else {
        (void)Localization::Get("s_Yes");
    }
    if (c.level == LogLevel::Info) {
        EXPECT_EQ(world.log().Count(LogLevel::Warning) + world.log().Count(LogLevel::Error), 0);
    } else {
        EXPECT_TRUE(world.log().Contains(c.level, c.report)) << c.report;
    }
    // Damage has to be handled where it is met; an exception that only ends up in the log counts
    // as a failure too.
    EXPECT_EQ(world.log().Count(LogLevel::Exception), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedTableTest,
    ::testing::Values(
        DamagedTableCase{"Whole", kTable, LogLevel::Info, "", "s_Yes"},
        DamagedTableCase{"CutInARecord", kTable.substr(0, kTable.find("s_Coins,coins,pi") + 16), LogLevel::Warning,
                         "the table looks cut short: its last record 's_Coins' (line 6) has no line end and texts for 2 "
                         "of 3 languages",
                         "s_Yes"},
        DamagedTableCase{"CutInQuotedText", kTable.substr(0, kTable.find("\"Bonjour") + 4), LogLevel::Error,
                         "ends inside quoted text", "s_Yes"},
        DamagedTableCase{"CutAfterTheHeader", "KEY,English,French\nKE", LogLevel::Warning, "cut short", ""},
        DamagedTableCase{"HeaderOnly", "KEY,English,French\n", LogLevel::Warning, "holds no texts", ""},
        DamagedTableCase{"NotUtf8", "KEY,English\ns_Yes,Yes\ns_No,N\xC3\n", LogLevel::Error,
                         "not valid UTF-8 text (the first bad byte is on line 3)", "s_Yes"},
        DamagedTableCase{"RandomBytes", RandomBytes(4096), LogLevel::Error, "not valid UTF-8", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, LookupOfAKnownKeyAllocatesNothing) {
    WriteTable(kTable);
    (void)Localization::Get("s_Coins");
    (void)Localization::Get("s_Missing");
    // Created after one lookup of each key, so that loading the table and the first miss are not
    // counted. The loop covers the missing key as well, because a miss has to be just as free of
    // allocations.
    lumora_test::AllocationCounter counter;
    for (int i = 0; i < 100; ++i) {
        (void)Localization::Get("s_Coins");
        (void)Localization::Get("s_Missing");
    }
    EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
