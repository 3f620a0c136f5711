// Ad profiles: the shipped ones read, and bad ones are refused with a reason.
#include "sdk/ads/AdProfile.h"

#include <gtest/gtest.h>

#include "engine/content/ContentFolder.h"

namespace {

// The name is both the profile to load and, with dashes replaced, the test's name.
struct ShippedCase {
    const char* name;
    double interstitialFill;
    double displayFail;
};

class SdkAdProfileShipped : public ::testing::TestWithParam<ShippedCase> {
protected:
    // The content folder is shared by the whole process, so TearDown sets it back to empty and
    // later tests do not find this path. LUMORA_SOURCE_DIR has to be defined by the build as a
    // string.
    void SetUp() override { engine::ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content"); }
    void TearDown() override { engine::ContentFolder::Set({}); }
};

TEST_P(SdkAdProfileShipped, ReadsFromTheContentFolderByName) {
    std::string error;
    auto p = sdk::AdProfile::Load(GetParam().name, error);
    // This has to be an ASSERT: the lines below dereference the result, which is empty when
    // loading fails.
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->name, GetParam().name);
    EXPECT_TRUE(p->worker) << "shipped profiles call back on a thread of their own";
    EXPECT_DOUBLE_EQ(p->interstitial.fillRate, GetParam().interstitialFill);
    EXPECT_DOUBLE_EQ(p->interstitial.displayFailRate, GetParam().displayFail);
    EXPECT_GT(p->showSeconds, 0);
}

INSTANTIATE_TEST_SUITE_P(SdkAdProfile, SdkAdProfileShipped,
                         ::testing::Values(ShippedCase{"fill", 1, 0}, ShippedCase{"no-fill", 0, 0},
                                           ShippedCase{"flaky", 0.5, 0.25}, ShippedCase{"slow", 1, 0}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in parameter
                             // names, so "no-fill" becomes "no_fill".
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

// The reason is a part of the expected message, not the whole of it, so the wording around it can
// change freely.
struct BadCase {
    const char* name;
    const char* json;
    const char* reason;
};

class SdkAdProfileBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(SdkAdProfileBad, IsRefusedWithItsReason) {
    std::string error;
    EXPECT_FALSE(sdk::AdProfile::Parse(GetParam().json, error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// Unknown keys are refused at the top level and among the formats, so a misspelt "fil" is not
// silently ignored. Rates may not exceed 1, latencies may not be negative, and the text "3" is not
// converted to a number.
INSTANTIATE_TEST_SUITE_P(
    SdkAdProfile, SdkAdProfileBad,
    ::testing::Values(BadCase{"not_json", "{fill", "not a JSON object"}, BadCase{"a_list", "[1]", "not a JSON object"},
                      BadCase{"unknown_key", R"({"fil": 1})", "unknown key \"fil\""},
                      BadCase{"rate_above_one", R"({"formats": {"rewarded": {"fillRate": 1.5}}})", "fillRate"},
                      BadCase{"negative_latency", R"({"formats": {"banner": {"loadLatency": -1}}})", "loadLatency"},
                      BadCase{"unknown_format", R"({"formats": {"video": {}}})", "unknown key \"video\""},
                      BadCase{"bad_script_word", R"({"formats": {"interstitial": {"loads": ["fill", "maybe"]}}})",
                              "\"maybe\""},
                      BadCase{"bad_threading", R"({"threading": "fibres"})", "threading"},
                      BadCase{"bad_reward", R"({"reward": "sometimes"})", "reward"},
                      BadCase{"text_for_number", R"({"showSeconds": "3"})", "showSeconds"}),
    [](const auto& info) { return std::string(info.param.name); });

// A slash is what makes these strings fail IsName, while a dash is allowed.
TEST(SdkAdProfile, ANameWithAPathInItIsReadAsAFileNotFromTheContentFolder) {
    EXPECT_TRUE(sdk::AdProfile::IsName("no-fill"));
    EXPECT_FALSE(sdk::AdProfile::IsName("../fill"));
    EXPECT_FALSE(sdk::AdProfile::IsName("ads/fill"));
    std::string error;
    // Load must refuse this whether or not the path leads to a file, since a password file is not
    // a JSON object. The error text is left unchecked because it may differ between the two.
    EXPECT_FALSE(sdk::AdProfile::Load("../../etc/passwd", error));
}

}  // namespace
