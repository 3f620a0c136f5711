/*
 * Checks finding assets by name, whether they come from a data file of their own or from an entry
 * in the manifest. A test writes the documents first, then looks names up and compares the result
 * and the log. A data asset may refer to manifest entries, so one load can bring in objects from
 * both sources.
 */
#include "engine/content/Assets.h"

#include <gtest/gtest.h>

#include "engine/content/DataAsset.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Reflection.h"
#include "engine/testing/TestWorld.h"
#include "tests/support/TempContent.h"

namespace lumora_test {

// A catalogue-shaped data asset with records that refer to other assets.
class ProbeCatalogue : public engine::DataAsset {
    LUMORA_OBJECT(ProbeCatalogue, engine::DataAsset)
public:
    // A plain struct, not an engine object: LumoraFields gives the names under which a document
    // fills its members.
    struct Record {
        int id = 0;
        engine::Ref<engine::TextAsset> title;
        static void LumoraFields(engine::StructBuilder<Record>& b) { b.Field("id", &Record::id).Field("title", &Record::title); }
    };
    std::vector<Record> records;
};
// The string is what a document's "type" must say to get this class.
LUMORA_DEFINE_TYPE(ProbeCatalogue, "Test.ProbeCatalogue") { t.Field("records", &ProbeCatalogue::records); }

}  // namespace lumora_test

namespace {

using engine::Assets;

class AssetsTest : public ::testing::Test {
protected:
    engine::testing::TestWorld world;
    lumora_test::TempContent content;
};

TEST_F(AssetsTest, DataAssetsAndManifestEntriesOfAnyRegisteredType) {
    // "broken" gives a number where text is expected. It sits beside a good entry to show that one
    // bad entry doesn't spoil its neighbours.
    content.Write("assets/manifest.json", R"({"assets": {
        "titles/garden": {"type": "engine.TextAsset", "fields": {"text": "Garden"}},
        "broken": {"type": "engine.TextAsset", "fields": {"text": 5}}}})");
    // The second record leaves out "title", which must read as a null reference and not as an
    // error.
    content.Write("data/LevelDatabase.json", R"({"type": "Test.ProbeCatalogue",
        "fields": {"records": [{"id": 1, "title": {"asset": "titles/garden"}}, {"id": 2}]}})");
    auto* db = Assets::Load<lumora_test::ProbeCatalogue>("LevelDatabase");
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db->records.size(), 2u);
    EXPECT_EQ(db->records[0].title->text, "Garden");
    EXPECT_EQ(db->records[1].title.Get(), nullptr);
    EXPECT_EQ(Assets::NameOf(db), "LevelDatabase");
    EXPECT_EQ(Assets::Find("LevelDatabase"), db);

    // The name exists but holds a TextAsset. This gives null without an error, as the total of 1
    // below confirms.
    EXPECT_EQ(Assets::Load<lumora_test::ProbeCatalogue>("titles/garden"), nullptr) << "wrong type";
    EXPECT_EQ(Assets::Find("broken"), nullptr);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "assets/manifest.json: $.assets[\"broken\"].fields.text: expected a string"), 1);
    // Asked for a second time so that the count after it proves the failure isn't logged again.
    EXPECT_EQ(Assets::Find("broken"), nullptr);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 1) << "a bad asset is reported once";
}

TEST_F(AssetsTest, ComponentTypesAreNoAssets) {
    // Transform is a registered type, so the refusal is about its kind and not about an unknown
    // name.
    content.Write("data/Odd.json", R"({"type": "engine.Transform"})");
    EXPECT_EQ(Assets::Find("Odd"), nullptr);
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "data/Odd.json: $.type: \"engine.Transform\" is not an asset type"));
}

}  // namespace
