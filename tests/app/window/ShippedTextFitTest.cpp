// Every text of every shipped scene and dialog, in every language of the localisation table, fits
// its box once best fit has sized it: measured through the window's own text path at the
// window's portrait sizes. The texts the game fills in itself (level titles, tile labels, the
// found count, the bonus level's name) are tried with every text they can take. A table of the
// shipped documents.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/window/Frontend.h"
#include "app/window/TextCache.h"
#include "app/window/TextFit.h"
#include "engine/Engine.h"
#include "engine/content/Addressables.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneDocuments.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/LevelDatabase.h"
#include "game/localisation/Localization.h"
#include "game/localisation/UILocalize.h"
#include "tests/support/CaseName.h"
#include "tests/support/UiFixture.h"

using namespace engine;

namespace {

// The kind decides how the name is looked up: a Scene by SceneManager, a Template by its Resources
// path, a Level by its Addressables key.
struct Document {
    const char* name;
    enum Kind { Scene, Template, Level } kind;
};

void PrintTo(const Document& d, std::ostream* os) { *os << d.name; }

// Builds the path from the object up, putting each parent's name in front, so a label comes out as
// "Screen/.../Header/Title" and a failure message shows which of several objects with the same
// name is meant.
std::string PathOf(const GameObject& go) {
    std::string path = go.GetName();
    for (const GameObject* p = go.parent(); p; p = p->parent()) path = p->GetName() + "/" + path;
    return path;
}

class ShippedTextFit : public ::testing::TestWithParam<Document> {
protected:
    void SetUp() override {
        // The content folder is set before anything is loaded, so that the scene documents and the
        // level database come from the source tree's content.
        ContentFolder::Set(std::filesystem::path(LUMORA_SOURCE_DIR) / "content");
        ASSERT_TRUE(SceneDocuments::Install());
        ASSERT_TRUE(target.ok());
        // Without a font there is nothing to measure with, so the test stops here instead of
        // reporting on boxes it never tried.
        ASSERT_TRUE(cache.hasFont()) << "no font to measure with";
        db = Assets::Load<LevelDatabase>("LevelDatabase");
        ASSERT_NE(db, nullptr);
    }
    // The folder is a static setting that outlives the fixture, so it is emptied again after each
    // document.
    void TearDown() override { ContentFolder::Set({}); }

    // Brings the document's objects into the world.
    void Open(const Document& d) {
        // A scene brings its own canvases, so it needs no screen built around it. The step lets
        // the load take effect, and the name check stops the test from measuring some other scene
        // if the load failed.
        if (d.kind == Document::Scene) {
            SceneManager::LoadScene(d.name);
            world.Step();
            ASSERT_EQ(SceneManager::GetActiveScene().name(), d.name);
            return;
        }
        GameObject* source = nullptr;
        // Declared outside the branch that fills it, so the handle is still alive when its result
        // is instantiated below.
        AsyncOperationHandle handle;
        if (d.kind == Document::Template) {
            source = Resources::Load(d.name);
        } else {
            handle = Addressables::LoadAssetAsync(d.name);
            // The load completes over frames, so the world is stepped until the handle is done; a
            // load that does not finish within the limit fails here, before its result is read.
            ASSERT_TRUE(world.RunUntil([&] { return handle.IsDone(); }, 2));
            source = handle.Result();
        }
        ASSERT_NE(source, nullptr) << d.name;
        // Laid out over the game's 1080 x 1920 screen.
        Canvas* screen = lumora_test::MakeCanvas("Screen");
        // The size is set before the copy is made and the step is run, so boxes that depend on
        // their parent's size are worked out from the full screen.
        static_cast<RectTransform*>(screen->transform())->SetSizeDelta({1080, 1920});
        Object::Instantiate(source, screen->transform());
        world.Step();
    }

    // The texts a label can show: its key's text in every language, or what the game puts there.
    std::vector<std::string> TextsOf(const Text& text) {
        std::vector<std::string> out;
        const GameObject& go = *text.gameObject();
        const std::string& name = go.GetName();
        const GameObject* parent = go.parent();
        const std::string parentName = parent ? parent->GetName() : std::string();
        // Text and Format take no language argument here, so the current language is switched
        // around each call. Every pass appends to the same list, and English is set at the end so
        // that no label leaves its last language behind for the next.
        auto everyLanguage = [&](auto&& make) {
            for (std::string_view language : Localization::kKnownLanguages) {
                Localization::SetLanguage(std::string(language));
                make(out);
            }
            Localization::SetLanguage("English");
        };
        // Get is given the language directly, so this case leaves the current one alone. A
        // language without a value for the key adds nothing.
        if (auto* localize = go.GetComponent<UILocalize>(); localize && !localize->key.empty()) {
            for (std::string_view language : Localization::kKnownLanguages)
                if (auto value = Localization::Get(localize->key, language)) out.emplace_back(*value);
        } else if (name == "Title" && parentName == "Header") {
            // A level's title: its number and name, or a bonus level's name.
            everyLanguage([&](std::vector<std::string>& into) {
                // Counting starts again for each language, and bonus levels take no number: a
                // normal, a bonus and a normal level give number 1, the bare bonus name, then
                // number 2.
                int number = 0;
                for (const auto& r : db->levelDataObjects) {
                    const std::string title = Localization::Text(r.levelTitle);
                    if (r.bonusLevel) into.push_back(title);
                    else if (auto f = Localization::Format("s_LevelTitle", ++number, title)) into.push_back(*f);
                }
            });
        } else if (name == "Progress Text") {
            out = {"10/10", "8/10"};
        } else if (name == "LevelText" || name == "LevelTitle") {
            // A level tile's label, or the bonus offer's level name.
            everyLanguage([&](std::vector<std::string>& into) {
                // A tile can show a level number or a bonus name, so it is tried with both; a
                // LevelTitle gets the bonus names alone.
                if (name == "LevelText")
                    if (auto f = Localization::Format("s_LevelNumber", 40)) into.push_back(*f);
                for (const auto& r : db->levelBonusDatas) into.push_back(Localization::Text(r.levelTitle));
            });
        } else if (!text.text().empty()) {
            out.push_back(text.text());
        }
        return out;
    }

    engine::testing::TestWorld world;
    // Order matters for these two: the cache is built on the target's renderer, so the target must
    // be declared first, which also makes it outlive the cache.
    lumora::window::OffscreenTarget target{64, 64};
    lumora::window::TextCache cache{target.renderer(), lumora::window::FontChain::SystemFaces()};
    LevelDatabase* db = nullptr;
};

TEST_P(ShippedTextFit, EveryTextFitsItsBoxInEveryLanguage) {
    const Document& d = GetParam();
    // A fatal assertion inside Open returns from Open alone; this wrapper ends the test as well,
    // so a document that failed to open is not measured.
    ASSERT_NO_FATAL_FAILURE(Open(d));
    int measured = 0;
    for (Text* text : Object::FindObjectsOfType<Text>(true)) {
        auto* rt = dynamic_cast<RectTransform*>(text->transform());
        // A text without a RectTransform has no box to fit, so it is passed over.
        if (!rt) continue;
        const Rect box = rt->rect();
        const std::vector<std::string> shown = TextsOf(*text);
        std::set<std::string> seen;
        for (const std::string& raw : shown) {
            // Rich text is measured without its tags, which take up no room when drawn. Duplicates
            // are dropped after the stripping, so two texts that differ in their tags alone are
            // measured once per label.
            const std::string value = text->richText ? lumora::window::TextCache::StripTags(raw) : raw;
            if (value.empty() || !seen.insert(value).second) continue;
            // The window's portrait sizes: half the game's screen, and all of it.
            for (float scale : {0.5f, 1.0f}) {
                // The alignment values run in rows of three, left, centre and right, so the
                // remainder gives the column whatever the row: value 4 is 4 % 3 = 1, centre.
                const int column = static_cast<int>(text->alignment) % 3;
                const auto align = column == 0   ? lumora::window::TextCache::Align::Left
                                   : column == 1 ? lumora::window::TextCache::Align::Center
                                                 : lumora::window::TextCache::Align::Right;
                // The casts cut off fractions, so a box never gains a pixel: a width of 301 at
                // scale 0.5 is 150.5 and is tried as 150.
                const auto fit = lumora::window::FitText(cache, *text, value, static_cast<int>(box.width * scale),
                                                         static_cast<int>(box.height * scale), scale, align);
                ++measured;
                // An expectation rather than an assertion, so one run lists every text that
                // overflows in the document.
                EXPECT_TRUE(fit.fits) << PathOf(*text->gameObject()) << " (" << box.width << " x " << box.height
                                      << ") at " << scale << ": \"" << value << "\" overflows at "
                                      << fit.pixels << " px";
            }
        }
    }
    // Without this, a document in which no label was found would pass with nothing checked.
    EXPECT_GT(measured, 0) << "no text measured in " << d.name;
}

// The developer sample scenes (AdsSample, UiKit, Rewards, Menu) are not the player's.
INSTANTIATE_TEST_SUITE_P(
    Shipped, ShippedTextFit,
    ::testing::Values(Document{"Preload", Document::Scene}, Document{"Main", Document::Scene},
                      Document{"UI/ConsentDialog", Document::Template},
                      Document{"UI/SettingDialog", Document::Template}, Document{"UI/RateGameDialog", Document::Template},
                      Document{"UI/UnlockLevelBonus", Document::Template}, Document{"UI/ConfirmBox", Document::Template},
                      Document{"UI/WaitingBox", Document::Template}, Document{"UI/LoadingBox", Document::Template},
                      Document{"UI/LoadingAds", Document::Template}, Document{"UI/AdsNotAvailable", Document::Template},
                      Document{"UI/NoInternet", Document::Template}, Document{"Level 1", Document::Level},
                      Document{"Level 1001", Document::Level}),
    [](const auto& info) { return lumora_test::CaseName(info.param.name); });

}  // namespace
