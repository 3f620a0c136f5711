// The first question a new player sees, the shipped consent dialog, drawn by the window in the
// device's language: its texts come in that language and its button labels draw real glyphs,
// not the boxes of characters the fonts lack.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/window/FontChain.h"
#include "app/window/TextLayout.h"
#include "engine/Engine.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneDocuments.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/testing/TestWorld.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/ads/Advertisements.h"
#include "game/localisation/UILocalize.h"
#include "game/services/ConsentDialog.h"
#include "tests/support/OffscreenFrontend.h"

using namespace engine;

namespace {

// Starts the shipped game once per language on an empty data folder, waits for the consent dialog
// and checks it three ways: the agree button's text against the expected word, the localised
// labels' characters against the font chain, and the agree label's pixels against boxes and a
// blank. The data folder, device language and content folder are set before the startup hooks run
// and the first scene loads, so startup finds them in place.
struct LanguageCase {
    const char* name;
    SystemLanguage language;
    std::string yes;  // the table's word for the agree button
    friend void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }
};

class ShippedLanguages : public ::testing::TestWithParam<LanguageCase> {
protected:
    ShippedLanguages() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string. If it
        // fails, folder stays empty and the test stops at its first assert.
        std::string tmpl = (std::filesystem::temp_directory_path() / "lumora-languages-XXXXXX").string();
        if (mkdtemp(tmpl.data())) folder = tmpl;
    }
    ~ShippedLanguages() override {
        Time::SetTimeScale(1);
        ContentFolder::Set({});
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing, which
        // in a destructor would end the program.
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
    // The colours a label's rectangle shows, sampled on a grid.
    std::vector<Uint32> Pixels(GameObject& go) {
        view.Draw();
        const Rect r = lumora_test::OffscreenFrontend::ScreenRectOf(go);
        std::vector<Uint32> out;
        // Every second unit in both directions, row by row: a 100 by 40 rectangle gives 50 * 20 =
        // 1000 samples. Results are compared position by position, so the rectangle must stay the
        // same between calls.
        for (float y = r.y; y < r.yMax(); y += 2)
            for (float x = r.x; x < r.xMax(); x += 2) out.push_back(view.At({x, y}));
        return out;
    }

    std::filesystem::path folder;
    engine::testing::TestWorld world{0.05};
    lumora_test::OffscreenFrontend view{world, 540, 960};
};

TEST_P(ShippedLanguages, TheConsentDialogOfAFreshInstallReadsInTheDeviceLanguageWithRealGlyphs) {
    ASSERT_FALSE(folder.empty());
    DataFolder::Set(folder);
    Application::SetSystemLanguage(GetParam().language);
    ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
    ASSERT_TRUE(SceneDocuments::Install());
    StartupHooks::RunBeforeSceneLoad();
    SceneManager::LoadFirstScene();
    ASSERT_TRUE(world.RunUntil(
        [] { return ConsentDialog::instance && ConsentDialog::instance->activeInHierarchy(); }, 15));
    world.RunFor(1.0);  // the dialog has popped in

    auto* dialog = ConsentDialog::instance->GetComponent<ConsentDialog>();
    ASSERT_TRUE(dialog && dialog->buttonYes);
    Text* yes = dialog->buttonYes->GetComponentInChildren<Text>();
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(yes->text(), GetParam().yes);

    lumora::window::FontChain fonts(lumora::window::FontChain::SystemFaces());
    lumora::window::TextLayout layout(fonts);
    for (auto* label : ConsentDialog::instance->GetComponentsInChildren<UILocalize>(true)) {
        // Relies on each UILocalize sharing its object with a Text; the pointer is used unchecked.
        const std::string shown = label->GetComponent<Text>()->text();
        EXPECT_TRUE(layout.MissingGlyphs(shown).empty()) << label->key << ": " << shown;
    }

    // The agree button's label, drawn, differs from the same number of missing-glyph boxes.
    const std::vector<Uint32> drawn = Pixels(*yes->gameObject());
    const std::string text = yes->text();
    std::string boxes;
    // Counts characters, not bytes, by skipping UTF-8 continuation bytes (binary 10xxxxxx): "Да"
    // is four bytes but gives two boxes.
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) boxes += "\u0378";
    yes->SetText(boxes);
    const std::vector<Uint32> asBoxes = Pixels(*yes->gameObject());
    // The blank drawing is needed because a label that drew nothing would also differ from the
    // boxes.
    yes->SetText("");
    const std::vector<Uint32> blank = Pixels(*yes->gameObject());
    EXPECT_NE(drawn, blank) << "the label draws";
    EXPECT_NE(drawn, asBoxes) << "the label draws as boxes";
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLanguages,
                         ::testing::Values(LanguageCase{"Japanese", SystemLanguage::Japanese, "はい"},
                                           LanguageCase{"Korean", SystemLanguage::Korean, "예"},
                                           LanguageCase{"Chinese", SystemLanguage::Chinese, "是"},
                                           LanguageCase{"Thai", SystemLanguage::Thai, "ใช่"},
                                           LanguageCase{"Arabic", SystemLanguage::Arabic, "نعم"},
                                           LanguageCase{"Russian", SystemLanguage::Russian, "Да"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
