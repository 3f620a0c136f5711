/*
 * Builds a small live tree holding a component reference, an asset reference, an event listener
 * and a reference out of the tree, then writes it to JSON and checks how each kind of reference is
 * spelled. With the outside reference cleared, the JSON is read back as a template and written
 * again, and the two JSON values are compared.
 */
#include "engine/content/DocumentWriter.h"

#include <gtest/gtest.h>

#include "engine/content/Assets.h"
#include "engine/content/DocumentReader.h"
#include "engine/testing/TestWorld.h"
#include "tests/support/ContentProbe.h"

namespace {

using engine::DocumentWriter;
using engine::GameObject;

TEST(DocumentWriter, ALiveTreeWritesAndReadsBackTheSame) {
    engine::testing::TestWorld world;
    engine::Assets::Add("notes/n", std::make_unique<engine::TextAsset>("n"));
    GameObject* root = GameObject::Create("Level");
    auto* probe = root->AddComponent<lumora_test::ContentProbe>();
    GameObject* item = GameObject::Create("Item", root->transform());
    auto* itemProbe = item->AddComponent<lumora_test::ContentProbe>();
    // Gives the round trip an inactive object to carry as well.
    item->SetActive(false);
    probe->peer = itemProbe;
    probe->note = engine::Assets::Load<engine::TextAsset>("notes/n");
    probe->onPing.listeners.push_back({engine::Ref<engine::Object>(item), "Ping"});
    itemProbe->target = GameObject::Create("Outside");

    engine::Json written = DocumentWriter::Write(*root);
    const auto& fields = written["objects"][0]["components"][0]["fields"];
    // Item is the second object of the tree, hence "2"; the component key is there because peer
    // points at a component, not at the object.
    EXPECT_EQ(fields["peer"], (engine::Json{{"ref", "2"}, {"component", "Test.ContentProbe"}}));
    EXPECT_EQ(fields["note"], (engine::Json{{"asset", "notes/n"}}));
    // An object outside the tree is written so that reading it back fails loudly.
    EXPECT_TRUE(written["objects"][0]["children"][0]["components"][0]["fields"]["target"].contains("instanceID"));

    itemProbe->target = nullptr;
    written = DocumentWriter::Write(*root);
    engine::DocumentReader reader("dump.json");
    auto back = reader.ReadTemplate(written);
    ASSERT_NE(back, nullptr);
    engine::Json again = DocumentWriter::Write(*back);
    // The copy differs only in being a root template rather than a scene object.
    EXPECT_EQ(again, written);
}

}  // namespace
