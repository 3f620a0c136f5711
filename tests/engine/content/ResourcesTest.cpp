/*
 * Writes JSON and text files into temporary content, loads them by path relative to the resources
 * folder and without extension, and checks identity, lookup by component type, unloading and
 * refusal. Loads that fail return null and are told apart by the log: a warning for a path that
 * gives nothing, an error for a template that needs itself.
 */
#include "engine/content/Resources.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "tests/support/ContentProbe.h"
#include "tests/support/TempContent.h"

namespace {

using engine::Resources;

class ResourcesTest : public ::testing::Test {
protected:
    engine::testing::TestWorld world;
    lumora_test::TempContent content;
};

TEST_F(ResourcesTest, LoadsATemplateOnceAndItsComponentByType) {
    content.Write("resources/UI/LoadingBox.json", R"({"objects": [{"name": "LoadingBox", "active": false,
        "components": [{"type": "ContentProbe", "fields": {"prefab": {"template": "UI/Spinner"}}}]}]})");
    content.Write("resources/UI/Spinner.json", R"({"objects": [{"name": "Spinner"}]})");
    engine::GameObject* box = Resources::Load("UI/LoadingBox");
    ASSERT_NE(box, nullptr);
    // The same pointer must come back, so a second load doesn't build a second template.
    EXPECT_EQ(Resources::Load("UI/LoadingBox"), box);
    EXPECT_EQ(Resources::Load<lumora_test::ContentProbe>("UI/LoadingBox"), box->GetComponent<lumora_test::ContentProbe>());
    EXPECT_EQ(box->GetComponent<lumora_test::ContentProbe>()->prefab.Get(), Resources::Load("UI/Spinner"));
    EXPECT_EQ(Resources::PathOf(box), "UI/LoadingBox");

    // A Ref turns false once its object is gone, so it can still be asked after UnloadAll, unlike
    // the raw box pointer.
    engine::Ref<engine::GameObject> held = box;
    Resources::UnloadAll();
    EXPECT_FALSE(held);
}

TEST_F(ResourcesTest, AMissingOrUnsafePathReadsAbsentWithAWarning) {
    // This file really exists one level above resources, so null for "../secret" means the path
    // was refused, not that nothing was there.
    content.Write("secret.json", R"({"objects": [{}]})");
    for (const char* path : {"UI/Nope", "../secret", "/etc/hostname", "UI//Nope", ""}) {
        EXPECT_EQ(Resources::Load(path), nullptr) << path;
    }
    // One warning for each of the five paths, the empty one included.
    EXPECT_EQ(world.log().Count(engine::LogLevel::Warning), 5);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0);
}

TEST_F(ResourcesTest, TextResourcesAndSelfReferences) {
    content.Write("resources/Localization.csv", "KEY,English\ns_Yes,Yes\n");
    engine::TextAsset* table = Resources::LoadText("Localization");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetName(), "Localization");
    EXPECT_EQ(table->bytes(), "KEY,English\ns_Yes,Yes\n");
    // "English" occurs in the table's text but is no resource path.
    EXPECT_EQ(Resources::Load<engine::TextAsset>("English"), nullptr);

    content.Write("resources/Loop.json",
                  R"({"objects": [{"components": [{"type": "ContentProbe", "fields": {"prefab": {"template": "Loop"}}}]}]})");
    EXPECT_EQ(Resources::Load("Loop"), nullptr);
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "refers to itself"));
}

}  // namespace
