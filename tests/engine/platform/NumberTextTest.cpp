/*
 * Runs one table of texts through ParseWholeNumber and ParsePositiveSeconds and checks both the
 * verdict and that a refused text leaves the target unchanged.
 */
#include "engine/platform/NumberText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NumberCase {
    const char* label;
    const char* text;
    bool wholeNumber;  // read as an int
    bool seconds;      // read as a positive duration
};

class NumberTextTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextTest, AcceptsOnlyWhatTheTextSaysExactly) {
    const NumberCase& c = GetParam();
    // No text in the table means -7, so finding it afterwards shows that the target was not
    // written.
    int whole = -7;
    EXPECT_EQ(engine::ParseWholeNumber(std::string_view(c.text), whole), c.wholeNumber);
    if (!c.wholeNumber) {
        EXPECT_EQ(whole, -7) << "a refused text leaves the target alone";
    }
    double seconds = -7;
    EXPECT_EQ(engine::ParsePositiveSeconds(c.text, seconds), c.seconds);
    if (!c.seconds) {
        EXPECT_EQ(seconds, -7);
    }
}

// The two columns differ where the rules do: "2.9" is a duration but not whole, "0" and "-3" are
// whole but not positive, and 10000000000 is past the int maximum of 2147483647 yet fits a double.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberTextTest,
    ::testing::Values(NumberCase{"plain", "12", true, true},
                      NumberCase{"fraction", "2.9", false, true},
                      NumberCase{"half", "0.5", false, true},
                      NumberCase{"exponent", "1e10", false, true},
                      NumberCase{"beyond_int", "10000000000", false, true},
                      NumberCase{"not_a_number", "nan", false, false},
                      NumberCase{"infinity", "inf", false, false},
                      NumberCase{"zero", "0", true, false},
                      NumberCase{"negative", "-3", true, false},
                      NumberCase{"plus_sign", "+3", false, false},
                      NumberCase{"blank_before", " 3", false, false},
                      NumberCase{"trailing_text", "3s", false, false},
                      NumberCase{"empty", "", false, false}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
