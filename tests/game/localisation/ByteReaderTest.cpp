/*
 * Pins how localisation text is split into CSV records, lines and key=value pairs, and how the
 * growable list behaves. The CSV table runs through a helper that calls ReadCSV until it returns
 * null; other tests call the reader directly. A reader moves forward through its text, so the
 * order of calls within a test matters.
 */
#include "game/localisation/ByteReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies a record into its own vector before the next ReadCSV call, so the rows do not depend on
// the reader's list. The cut-short flag is read after the loop, once the end of the data has been
// reached.
std::vector<std::vector<std::string>> Records(const std::string& text, bool* cutShort = nullptr) {
    ByteReader reader(text);
    std::vector<std::vector<std::string>> out;
    while (BetterList<std::string>* record = reader.ReadCSV()) out.emplace_back(record->begin(), record->end());
    if (cutShort) *cutShort = reader.recordCutShort();
    return out;
}

using Rows = std::vector<std::vector<std::string>>;

struct CsvCase {
    const char* name;
    std::string text;
    Rows expected;
    bool cutShort = false;
};

class CsvGrammarTest : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvGrammarTest, ReadsTheRecords) {
    const CsvCase& c = GetParam();
    bool cutShort = false;
    EXPECT_EQ(Records(c.text, &cutShort), c.expected);
    EXPECT_EQ(cutShort, c.cutShort);
}

// A quote inside a cell throws away the text before it: k,ab"cd",e gives cd, not abcd. Text after
// a closing quote yields a second cell that starts again at the quoted text, so "ab"cd gives ab
// and then ab"cd. A record can come back without cells, as k" does, so callers must check the size
// before reading a key.
INSTANTIATE_TEST_SUITE_P(
    Table, CsvGrammarTest,
    ::testing::Values(
        CsvCase{"plain_cells", "KEY,English,French\nhello,Hello,Bonjour\n",
                {{"KEY", "English", "French"}, {"hello", "Hello", "Bonjour"}}},
        CsvCase{"blanks_around_cells_stay", "k, a ,b \n", {{"k", " a ", "b "}}},
        CsvCase{"trailing_comma_adds_no_cell", "k,a,\n", {{"k", "a"}}},
        CsvCase{"two_commas_give_an_empty_cell", "k,,b\n", {{"k", "", "b"}}},
        CsvCase{"quoted_cell_with_commas", "k,\"a, b\",c\n", {{"k", "a, b", "c"}}},
        CsvCase{"doubled_quotes_become_one", "k,\"say \"\"hi\"\"\",c\n", {{"k", "say \"hi\"", "c"}}},
        CsvCase{"quoted_last_cell", "k,\"a\"\n", {{"k", "a"}}},
        CsvCase{"quote_in_the_middle_of_a_cell_opens_quoted_text", "k,ab\"cd\",e\n", {{"k", "cd", "e"}}},
        CsvCase{"text_after_a_closing_quote_repeats_the_quoted_text", "k,\"ab\"cd,e\n", {{"k", "ab", "ab\"cd", "e"}}},
        CsvCase{"lf_line_ends", "a,1\nb,2\n", {{"a", "1"}, {"b", "2"}}},
        CsvCase{"crlf_line_ends", "a,1\r\nb,2\r\n", {{"a", "1"}, {"b", "2"}}},
        CsvCase{"cr_line_ends", "a,1\rb,2", {{"a", "1"}, {"b", "2"}}},
        CsvCase{"lf_inside_quotes_is_one_line_feed", "k,\"one\ntwo\",x\n", {{"k", "one\ntwo", "x"}}},
        CsvCase{"crlf_inside_quotes_is_one_line_feed", "k,\"one\r\ntwo\",x\r\n", {{"k", "one\ntwo", "x"}}},
        CsvCase{"empty_line_inside_quotes_stays", "k,\"one\r\n\r\ntwo\"\r\n", {{"k", "one\n\ntwo"}}},
        CsvCase{"escaped_newline_inside_and_outside_quotes", "k,a\\nb,\"c\\nd\"\n", {{"k", "a\nb", "c\nd"}}},
        CsvCase{"empty_records_are_skipped", "a,1\n\n\n\nb,2\n", {{"a", "1"}, {"b", "2"}}},
        CsvCase{"leading_tabs_vanish", "\t\ta,1\n", {{"a", "1"}}},
        CsvCase{"one_cell_header", "KEY\n", {{"KEY"}}},
        CsvCase{"byte_order_mark_is_skipped", "\xEF\xBB\xBFKEY,English\n", {{"KEY", "English"}}},
        CsvCase{"utf8_texts_pass_through", "k,\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82,\xE4\xBD\xA0\xE5\xA5\xBD\n",
                {{"k", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", "\xE4\xBD\xA0\xE5\xA5\xBD"}}},
        CsvCase{"line_ending_in_an_opening_quote_drops_that_cell", "k,a,\"\n", {{"k", "a"}}},
        CsvCase{"lone_closing_quote_gives_a_record_without_cells", "k\"\nb,2\n", {{}, {"b", "2"}}},
        CsvCase{"data_ending_inside_quotes_drops_the_record", "a,1\nb,\"open\nstill open", {{"a", "1"}}, true}),
    [](const ::testing::TestParamInfo<CsvCase>& info) { return std::string(info.param.name); });

TEST(ByteReaderTest, RecordLineNumbersCountEveryLineEnd) {
    const std::string text = "h,e\r\n\r\na,1\nb,\"x\ny\"\nc,3\n";
    ByteReader reader(text);
    std::vector<int> lines;
    while (reader.ReadCSV()) lines.push_back(reader.recordLine());
    EXPECT_EQ(lines, (std::vector<int>{1, 3, 4, 6}));
}

TEST(ByteReaderTest, ReadLineWithoutSkippingKeepsEmptyLines) {
    const std::string text = "a\n\nb";
    ByteReader reader(text);
    EXPECT_EQ(reader.ReadLine(false), "a");
    EXPECT_EQ(reader.ReadLine(false), "");
    EXPECT_EQ(reader.ReadLine(false), "b");
    // An empty line is an empty string while nullopt marks the end, so a loop must test for a
    // value, not for text.
    EXPECT_EQ(reader.ReadLine(false), std::nullopt);
    EXPECT_FALSE(reader.canRead());
}

// Leading equals signs are dropped, a run of them separates once, and both sides are trimmed:
// twice==one gives one, while equation = a=b keeps a=b. Lines without both a key and a value are
// skipped, and the later title wins.
TEST(ByteReaderTest, DictionaryFormat) {
    const std::string text =
        "// a comment = not a pair\n"
        "  title  =  Hello world  \n"
        "twice==one\n"
        "equation = a=b\n"
        "=leading=kept\n"
        "novalue=\n"
        "=\n"
        "nokey\n"
        "multi = one\\ntwo\n"
        "title = Again\n";
    ByteReader reader(text);
    auto dict = reader.ReadDictionary();
    const std::unordered_map<std::string, std::string> expected{
        {"title", "Again"}, {"twice", "one"}, {"equation", "a=b"}, {"leading", "kept"}, {"multi", "one\ntwo"}};
    EXPECT_EQ(dict, expected);
}

TEST(BetterListTest, GrowsByDoublingFromThirtyTwoAndClearKeepsTheCapacity) {
    BetterList<int> list;
    for (int i = 0; i < 33; ++i) list.Add(i);
    EXPECT_EQ(list.capacity(), 64);
    // Indexes just outside the used range are ignored, so the size is still 33.
    list.RemoveAt(-1);
    list.RemoveAt(list.size);
    EXPECT_EQ(list.size, 33);
    list.RemoveAt(0);
    EXPECT_EQ(list[0], 1);
    EXPECT_EQ(list[32], 0) << "the freed slot is cleared";
    list.Clear();
    EXPECT_EQ(list.capacity(), 64);
    // RemoveAt(0) moved 6 down to slot 5, and Clear resets the size without wiping slots. Indexing
    // is bounded by the capacity, not the size, so 64 is the first index to throw.
    EXPECT_EQ(list[5], 6) << "slots above the size stay readable";
    EXPECT_THROW((void)list[64], std::out_of_range);
}

TEST(BetterListTest, InsertPopRemoveAndSort) {
    BetterList<int> list;
    for (int v : {5, 3, 9, 1}) list.Add(v);
    list.Insert(1, 7);
    // An index past the end appends.
    list.Insert(99, 2);
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{5, 7, 3, 9, 1, 2}));
    EXPECT_TRUE(list.Remove(9));
    EXPECT_FALSE(list.Remove(42));
    list.Sort([](int a, int b) { return a - b; });
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{1, 2, 3, 5, 7}));
    EXPECT_EQ(list.Pop(), 7);
    BetterList<int> empty;
    EXPECT_EQ(empty.Pop(), std::nullopt);
    EXPECT_EQ(empty.ToArray(), nullptr);
}

}  // namespace
