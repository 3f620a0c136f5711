// Which addresses the window hands to the desktop's opener.
#include <gtest/gtest.h>

#include <string>

#include "app/window/UrlOpener.h"
#include "engine/platform/Application.h"
#include "engine/testing/TestWorld.h"

namespace {

struct UrlCase {
    std::string name;
    std::string url;
    bool opens;
};

// Each case runs on its own and is named after its name field, so those names must be unique and
// made of letters, digits or underscores.
class OpenableUrls : public ::testing::TestWithParam<UrlCase> {};

TEST_P(OpenableUrls, OnlyPlainHttpAndHttpsAddressesAreOpened) {
    EXPECT_EQ(lumora::window::UrlOpener::IsOpenable(GetParam().url), GetParam().opens) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenableUrls,
    ::testing::Values(UrlCase{"Https", "https://example.com/store?id=1&x=2", true},
                      UrlCase{"Http", "http://example.com", true},
                      UrlCase{"UpperCaseScheme", "HTTPS://example.com", true},
                      UrlCase{"SchemeOnly", "https://", false},
                      UrlCase{"File", "file:///etc/passwd", false},
                      UrlCase{"Script", "javascript:alert(1)", false},
                      UrlCase{"AnOption", "--help", false},
                      UrlCase{"Empty", "", false},
                      UrlCase{"Newline", "https://example.com/\nrm -rf", false},
                      UrlCase{"Space", "https://example.com/a b", false},
                      UrlCase{"Overlong", "https://example.com/" + std::string(3000, 'a'), false}),
    [](const auto& info) { return info.param.name; });

// The same market address is asked about before, during and after the opener's life: its
// constructor puts its own rule in place and its destructor takes it away again, which is why the
// opener sits in an inner block.
TEST(UrlOpener, WhileItRunsTheGameIsToldWhichAddressesOpen) {
    engine::testing::TestWorld world;
    EXPECT_TRUE(engine::Application::CanOpenURL("market://details?id=a")) << "headless, every address is recorded";
    {
        lumora::window::UrlOpener opener;
        EXPECT_FALSE(engine::Application::CanOpenURL("market://details?id=a"));
        EXPECT_TRUE(engine::Application::CanOpenURL("https://play.google.com/store/apps/details?id=a"));
    }
    // True again, so the opener's rule ended with it.
    EXPECT_TRUE(engine::Application::CanOpenURL("market://details?id=a"));
}

}  // namespace
