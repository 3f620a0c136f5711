// The shipped game scene with one number of the zoom view made out of range: the scene refuses
// to build with an error naming the file and the field, instead of playing with a wrapped or
// unnamed value.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneDocuments.h"
#include "engine/testing/TestWorld.h"
#include "game/framework/ServiceFactory.h"
#include "tests/support/TempContent.h"
#include "tests/support/ConsentAnswered.h"

namespace {

// Boots a temporary copy of the shipped content in which the zoom view's first field has been
// replaced by bad JSON values, then looks in the log for the refusal. Each case supplies the test
// name, the replacement text and the expected end of the error. The edit is written before the
// scene documents are installed, so the game only meets the altered scene.
struct BadNumberCase {
    const char* label;
    const char* vistrelFields;  // replaces the zoom view's shipped fields
    const char* message;
};

class ShippedContentNumbers : public ::testing::TestWithParam<BadNumberCase> {
protected:
    // The factory is a singleton, so it is reset to keep one case's services out of the next.
    void TearDown() override { Quenby::ServiceFactory::Instance().Reset(); }
    engine::testing::TestWorld world{0.05};
    lumora_test::TempContent content;
};

TEST_P(ShippedContentNumbers, OutOfRangeZoomViewFieldStopsTheGameSceneWithANamedError) {
    const BadNumberCase& c = GetParam();
    std::filesystem::copy(std::filesystem::path(LUMORA_SOURCE_DIR) / "content", content.root(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::ifstream in(content.root() / "scenes/Main.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string scene = text.str();
    // The match is exact, spacing included, so a reformatted scene fails the assertion below
    // instead of being tested unaltered.
    const std::string shipped = R"("type": "Vistrel", "enabled": false, "fields": {"defaultZoom": 1, )";
    auto at = scene.find(shipped);
    ASSERT_NE(at, std::string::npos) << "the shipped zoom view moved";
    // The added comma and space stand in for those cut with the old text, keeping the remaining
    // fields valid JSON.
    scene.replace(at, shipped.size(), std::string(R"("type": "Vistrel", "enabled": false, "fields": {)") + c.vistrelFields + ", ");
    content.Write("scenes/Main.json", scene);

    ASSERT_TRUE(engine::SceneDocuments::Install());
    lumora_test::AnswerConsent();
    engine::StartupHooks::RunBeforeSceneLoad();
    engine::SceneManager::LoadFirstScene();
    // The result is ignored because a refused scene may never become valid; the wait then ends
    // after 10 s and the log decides.
    world.RunUntil([] { return engine::SceneManager::GetSceneByName("Main").IsValid(); }, 10);
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "Scene 'Main' could not be built"));
    // The path stops before the object's index, so reordering the scene's objects does not break
    // the check.
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "scenes/Main.json: $.objects["));
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, c.message));
}

// The largest float is about 3.4e38, so 1e39 parses as a double and fails only when narrowed.
INSTANTIATE_TEST_SUITE_P(
    Table, ShippedContentNumbers,
    ::testing::Values(BadNumberCase{"zoom_mode_that_names_nothing", R"("zoomMode": 7, "defaultZoom": 1)",
                                    ".fields.zoomMode: the number 7 is not a value of this enum"},
                      BadNumberCase{"default_zoom_beyond_a_float", R"("defaultZoom": 1e39)",
                                    ".fields.defaultZoom: the number 1e+39 is out of range for a float"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
