/*
 * Writes small JSON bundles into the local bundle folder and loads them back through AssetBundle.
 * The tests follow references between a bundle's templates and its assets, the two ways of
 * unloading, and the names and contents that are refused. A refusal shows as a null result
 * together with an error in the test world's log, so the world has to live as long as the test.
 */
#include "engine/content/AssetBundle.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/testing/TestWorld.h"
#include "tests/support/ContentProbe.h"

namespace {

using engine::AssetBundle;
using engine::GameObject;
using lumora_test::ContentProbe;

// "Level 5" refers to an asset and to another template of the same bundle, while "Broken" names a
// component type that does not exist. The bundle as a whole still loads; the bad template fails
// when it is asked for.
constexpr const char* kBundle = R"({
  "templates": {"Level 5": {"objects": [{"name": "Level5", "components": [
      {"type": "ContentProbe", "fields": {"note": {"asset": "level5/title"}, "prefab": {"template": "Star"}}}]}]},
                "Star": {"objects": [{"name": "Star"}]},
                "Broken": {"objects": [{"components": [{"type": "Test.Nope"}]}]}},
  "assets": {"level5/title": {"type": "engine.TextAsset", "fields": {"text": "Garden"}}}})";

class AssetBundleTest : public ::testing::Test {
protected:
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before a test loads it.
    void WriteLocal(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(AssetBundle::LocalFolder());
        std::ofstream(AssetBundle::LocalFolder() / name) << text;
    }
    engine::testing::TestWorld world;
};

TEST_F(AssetBundleTest, LoadsTemplatesThatReferToTheBundlesOwnAssets) {
    WriteLocal("levels", kBundle);
    AssetBundle* bundle = AssetBundle::LoadLocal("levels");
    ASSERT_NE(bundle, nullptr);
    auto* level = bundle->LoadAsset<GameObject>("Level 5");
    ASSERT_NE(level, nullptr);
    auto* probe = level->GetComponent<ContentProbe>();
    ASSERT_NE(probe->note.Get(), nullptr);
    EXPECT_EQ(probe->note->text, "Garden");
    // The reference leads to the very object the bundle hands out for "Star", not to a second
    // copy.
    EXPECT_EQ(probe->prefab.Get(), bundle->LoadAsset("Star"));
    EXPECT_EQ(bundle->LoadAsset("Level 5"), level) << "loaded once";
    EXPECT_EQ(bundle->LoadAsset<engine::TextAsset>("Level 5"), nullptr) << "wrong type";

    EXPECT_EQ(bundle->LoadAsset("Nothing"), nullptr);
    EXPECT_EQ(bundle->LoadAsset("Broken"), nullptr);
    // The logged error gives the path to the faulty value inside the document, not just the
    // template's name.
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "$.templates[\"Broken\"].objects[0].components[0].type"));
}

TEST_F(AssetBundleTest, UnloadWithOrWithoutItsLoadedObjects) {
    WriteLocal("levels", kBundle);
    // The second round loads the same name again, so it also shows that an unloaded bundle does
    // not block a new load.
    for (bool all : {true, false}) {
        engine::Ref<AssetBundle> bundle = AssetBundle::LoadLocal("levels");
        ASSERT_TRUE(bundle);
        engine::Ref<GameObject> level = bundle->LoadAsset<GameObject>("Level 5");
        engine::Ref<engine::TextAsset> title = bundle->LoadAsset<engine::TextAsset>("level5/title");
        GameObject* copy = engine::Object::Instantiate(level.Get());
        bundle->Unload(all);
        // The bundle itself goes either way; the flag decides only about the objects loaded from
        // it, whose Refs turn false once they are destroyed.
        EXPECT_FALSE(bundle);
        EXPECT_EQ(static_cast<bool>(level), !all);
        EXPECT_EQ(static_cast<bool>(title), !all);
        // The copy is a scene object and stays; its asset reference goes with the bundle's objects.
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetComponent<ContentProbe>()->note.Get() != nullptr, !all);
    }
}

TEST_F(AssetBundleTest, LocalNamesArePlainFileNames) {
    WriteLocal("levels", kBundle);
    for (const char* bad : {"", "..", "../levels", "sub/levels", "/etc/hostname", "a\\b"}) {
        EXPECT_EQ(AssetBundle::LoadLocal(bad), nullptr) << bad;
    }
    // One error for each of the six names above, so a name added to that list changes this count
    // too.
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "not a plain file name"), 6);
    EXPECT_EQ(AssetBundle::LoadLocal("absent"), nullptr);
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "absent' cannot be opened"));
    WriteLocal("broken", R"({"levels": {}})");
    EXPECT_EQ(AssetBundle::LoadLocal("broken"), nullptr);
    // An unknown top-level key refuses the whole file, and the message leads with the bundle's
    // name.
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "broken: $.levels: unknown key"));
}

}  // namespace
