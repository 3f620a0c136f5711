/*
 * Checks Format, which replaces numbered placeholders such as {0:D2} with its arguments, through
 * tables of formats and results. Well-formed rows run through FormatWellFormed, which wants the
 * exact text. Malformed rows run through FormatMalformed, which wants a FormatError that gives the
 * reason and quotes the format. Together the rows set the rules for brace escapes, argument
 * lookup, digit padding, grouping, rounding and plain floats, so a change to one of these rules
 * shows up as a failing row.
 */
#include "engine/platform/StringFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

// The C++ type of each literal in args is part of the case, because it decides how the value is
// formatted: 1e10f gives "1E+10" while the double 1e16 is still written out in full.
struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

// Rows that share a format, such as the many "{0}" ones, print alike; the index in the test name
// tells them apart.
void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.format << '"'; }

// Several tables instantiate this one suite, so each needs its own prefix, such as Integers, to
// keep the test names distinct.
class FormatWellFormed : public ::testing::TestWithParam<Case> {};

TEST_P(FormatWellFormed, GivesTheExpectedText) {
    const Case& c = GetParam();
    // The match is exact to the character, so signs and trailing zeros count: -0.001 under F2 must
    // give "0.00" with no minus, and 1.5f under F3 must give "1.500".
    EXPECT_EQ(Format(c.format, c.args), c.expected);
}

// Every format the game's texts and logs use, with arguments of the kinds they pass.
INSTANTIATE_TEST_SUITE_P(
    GameTexts, FormatWellFormed,
    ::testing::Values(
        Case{"{0} ({1})", {"Star", 1}, "Star (1)"},
        Case{"Object '{0}' wasn't spawned from a pool. Destroying it instead.", {std::string("Bomb")},
             "Object 'Bomb' wasn't spawned from a pool. Destroying it instead."},
        Case{"{0:D2}:{1:D2}", {4, 7}, "04:07"},
        Case{"{0:D2}:{1:D2}", {59, 0}, "59:00"},
        Case{"{0:D2}:{1:D2}", {125, 30}, "125:30"},
        Case{"IOS/level{0}.{1}", {7, 7}, "IOS/level7.7"},
        Case{"{0}/{1}", {0, 12}, "0/12"},
        Case{"Level {0} {1}", {3, "Lost Garden"}, "Level 3 Lost Garden"},
        Case{"{0}", {250}, "250"},
        Case{"Start request Open App Ads: Test {0}- Tier{1}- ID:{2}", {true, 2, "unit-7"},
             "Start request Open App Ads: Test True- Tier2- ID:unit-7"},
        Case{"Start request Open App Ads: Test {0}- Tier{1}- ID:{2}", {false, 1, ""},
             "Start request Open App Ads: Test False- Tier1- ID:"},
        Case{"Failed to load AOA tier {0} - id: {1}. Reason: {2}", {3, "unit-9", "No fill"},
             "Failed to load AOA tier 3 - id: unit-9. Reason: No fill"},
        Case{"Failed to present the ad (reason: {0})", {"expired"}, "Failed to present the ad (reason: expired)"},
        Case{"Received paid event. (currency: {0}, value: {1}", {"USD", 0.0125},
             "Received paid event. (currency: USD, value: 0.0125"},
        Case{"Received paid event. (currency: {0}, value: {1}", {"EUR", 125000L},
             "Received paid event. (currency: EUR, value: 125000"},
        Case{"Remote data loaded and ready (last fetch time {0})", {"2026-03-01 10:00:00"},
             "Remote data loaded and ready (last fetch time 2026-03-01 10:00:00)"},
        Case{"Find {3} of {2}, {1} or {0}", {1, 2, 3, 4}, "Find 4 of 3, 2 or 1"}));

// A doubled brace stands for one literal brace, read from the left: in "{{{0}}}" the first pair
// gives "{", {0} gives 5 and the last pair gives "}". Arguments may be repeated, reordered or left
// unused. A null C string formats as empty text, and a colon with nothing after it acts like no
// specifier.
INSTANTIATE_TEST_SUITE_P(
    BracesAndArguments, FormatWellFormed,
    ::testing::Values(Case{"no placeholders", {}, "no placeholders"},
                      Case{"", {}, ""},
                      Case{"{{0}}", {5}, "{0}"},
                      Case{"{{{0}}}", {5}, "{5}"},
                      Case{"}} and {{", {}, "} and {"},
                      Case{"{1}{0}{1}", {"a", "b"}, "bab"},
                      Case{"unused {0}", {1, 2, 3}, "unused 1"},
                      Case{"{0}|{1}", {static_cast<const char*>(nullptr), std::string_view("view")}, "|view"},
                      Case{"{0} {1}", {"\xE2\x98\x85 \"q\"\n", -3}, "\xE2\x98\x85 \"q\"\n -3"},
                      Case{"{10}", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, "ten"}, "ten"},
                      Case{"{0:}", {42}, "42"}));

// D pads the digits with zeros and leaves the sign out of the width, so -7 under D3 is "-007"; a
// longer number is never cut. F and N also take integers, with two decimals when no precision is
// given. N puts a comma before each group of three digits, so -999 has none and -1000 has one.
// Specifier letters work in either case. LLONG_MIN has no positive counterpart in its type, so its
// digits cannot come from plain negation.
INSTANTIATE_TEST_SUITE_P(
    Integers, FormatWellFormed,
    ::testing::Values(Case{"{0}", {INT_MIN}, "-2147483648"},
                      Case{"{0}", {LLONG_MIN}, "-9223372036854775808"},
                      Case{"{0}", {ULLONG_MAX}, "18446744073709551615"},
                      Case{"{0:D}", {-7}, "-7"},
                      Case{"{0:D3}", {-7}, "-007"},
                      Case{"{0:d2}", {3}, "03"},
                      Case{"{0:D0}", {0}, "0"},
                      Case{"{0:D2}", {LLONG_MIN}, "-9223372036854775808"},
                      Case{"{0:F1}", {5}, "5.0"},
                      Case{"{0:F}", {3}, "3.00"},
                      Case{"{0:N0}", {1234567}, "1,234,567"},
                      Case{"{0:N0}", {-999}, "-999"},
                      Case{"{0:N0}", {-1000}, "-1,000"},
                      Case{"{0:n1}", {100000u}, "100,000.0"}));

// Rounding is half away from zero on the exact binary value: 2.25 and 0.125 are exact ties,
// 1.005 and 9.95 sit just below theirs.
INSTANTIATE_TEST_SUITE_P(
    FixedAndGrouped, FormatWellFormed,
    ::testing::Values(Case{"{0:F1}", {2.25}, "2.3"},
                      Case{"{0:F2}", {0.125}, "0.13"},
                      Case{"{0:F0}", {2.5}, "3"},
                      Case{"{0:F0}", {-2.5}, "-3"},
                      Case{"{0:F2}", {1.005}, "1.00"},
                      Case{"{0:F1}", {9.95}, "9.9"},
                      Case{"{0:F1}", {9.96}, "10.0"},
                      Case{"{0:F2}", {-0.001}, "0.00"},
                      Case{"{0:F2}", {0.1f}, "0.10"},
                      Case{"{0:F3}", {1.5f}, "1.500"},
                      Case{"{0:F1}", {1e20}, "100000000000000000000.0"},
                      Case{"{0:N0}", {999.5}, "1,000"},
                      Case{"{0:N2}", {1234.5}, "1,234.50"},
                      Case{"{0:N}", {-1234567.891}, "-1,234,567.89"},
                      Case{"{0:N0}", {0.4}, "0"},
                      Case{"{0:F2}", {std::numeric_limits<double>::quiet_NaN()}, "NaN"},
                      Case{"{0:N0}", {-std::numeric_limits<float>::infinity()}, "-Infinity"}));

// A plain float or double is the shortest text that reads back as the same value.
INSTANTIATE_TEST_SUITE_P(
    ShortestFloats, FormatWellFormed,
    ::testing::Values(Case{"{0}", {0.1}, "0.1"},
                      Case{"{0}", {0.1f}, "0.1"},
                      Case{"{0}", {1.0 / 3}, "0.3333333333333333"},
                      Case{"{0}", {2.5f}, "2.5"},
                      Case{"{0}", {100.0}, "100"},
                      Case{"{0}", {-0.0}, "0"},
                      Case{"{0}", {-12.75}, "-12.75"},
                      Case{"{0}", {0.0001}, "0.0001"},
                      Case{"{0}", {0.00001}, "1E-05"},
                      Case{"{0}", {1e16}, "10000000000000000"},
                      Case{"{0}", {1e17}, "1E+17"},
                      Case{"{0}", {-1.5e17}, "-1.5E+17"},
                      Case{"{0}", {123456789.0f}, "123456790"},
                      Case{"{0}", {1e10f}, "1E+10"},
                      Case{"{0}", {1e-300}, "1E-300"},
                      Case{"{0}", {std::numeric_limits<double>::infinity()}, "Infinity"}));

// messagePart is only a fragment of the message, so the wording around it can change without
// breaking the row.
struct BadCase {
    const char* format;
    std::vector<FormatArg> args;
    const char* messagePart;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << '"' << c.format << '"'; }

class FormatMalformed : public ::testing::TestWithParam<BadCase> {};

TEST_P(FormatMalformed, ThrowsAFormatErrorThatSaysWhy) {
    const BadCase& c = GetParam();
    // A try block is used instead of EXPECT_THROW because the message has to be read. An exception
    // of another type is not caught here, and GoogleTest reports it as a failure.
    try {
        std::string text = Format(c.format, c.args);
        ADD_FAILURE() << "formatted as \"" << text << "\"";
    } catch (const FormatError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find(c.messagePart), std::string::npos) << message;
        EXPECT_NE(message.find(c.format), std::string::npos) << message;
    }
}

// An index too large for any integer type must be reported as beyond the arguments, not wrap round
// to a valid one. Spaces and signs are refused inside the index. D tells two faults apart: 1.5 is
// a number but not an integer, while the text "12" and, for N0, the value true are not numbers at
// all.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatMalformed,
    ::testing::Values(BadCase{"{0", {1}, "never closed"},
                      BadCase{"Hello {", {}, "never closed"},
                      BadCase{"{0{1}", {1, 2}, "never closed"},
                      BadCase{"a } b", {}, "closes nothing"},
                      BadCase{"{0}}", {1}, "closes nothing"},
                      BadCase{"{}", {1}, "argument number"},
                      BadCase{"{a}", {1}, "argument number"},
                      BadCase{"{-1}", {1}, "argument number"},
                      BadCase{"{ 0}", {1}, "argument number"},
                      BadCase{"{0 }", {1}, "argument number"},
                      BadCase{"{1}", {1}, "beyond the 1 argument"},
                      BadCase{"{0}", {}, "beyond the 0 argument"},
                      BadCase{"{99999999999999999999999}", {1}, "beyond"},
                      BadCase{"{0,5}", {1}, "alignment"},
                      BadCase{"{0:X}", {255}, "unknown format specifier"},
                      BadCase{"{0:#,##0}", {255}, "unknown format specifier"},
                      BadCase{"{0:D2x}", {1}, "precision"},
                      BadCase{"{0:F100}", {1.0}, "precision"},
                      BadCase{"{0:D2}", {1.5}, "needs an integer"},
                      BadCase{"{0:D2}", {1.5f}, "needs an integer"},
                      BadCase{"{0:D2}", {"12"}, "needs a number"},
                      BadCase{"{0:N0}", {true}, "needs a number"}));

// Code that catches std::runtime_error also receives format errors. Here {0} fails because the
// call passes no arguments.
TEST(Format, FormatErrorIsARuntimeError) {
    EXPECT_THROW((void)Format("{0}"), std::runtime_error);
}

}  // namespace
}  // namespace engine
