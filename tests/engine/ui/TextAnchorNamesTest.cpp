// Text anchors are read by name wherever a type reflects one, whatever the order files link in.
#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/support/TempContent.h"

namespace {

// Reads one anchor into a layout group and another into a text label from the same document, so
// the names have to work for two separate types that reflect the enum.
TEST(TextAnchorNames, LabelsAndGridLayoutsReadAnchorsByName) {
    lumora_test::TempContent content;
    // The file is written before the world is created and loaded afterwards by its bare name,
    // without folder or extension.
    content.Write("resources/Anchors.json", R"({"objects": [
      {"id": "root", "name": "Anchors", "rect": {},
       "components": [{"type": "GridLayoutGroup", "fields": {"childAlignment": "LowerRight"}}],
       "children": [{"id": "label", "name": "Label", "rect": {},
                     "components": [{"type": "Text", "fields": {"text": "x", "alignment": "MiddleCenter"}}]}]}]})");
    engine::testing::TestWorld world;
    engine::GameObject* root = engine::Resources::Load("Anchors");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<engine::GridLayoutGroup>()->childAlignment, engine::TextAnchor::LowerRight);
    EXPECT_EQ(root->GetComponentInChildren<engine::Text>(true)->alignment, engine::TextAnchor::MiddleCenter);
    // Matching values alone are not enough: reading the names must not log an error either.
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0);
}

}  // namespace
