#include "engine/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using engine::testing::TestWorld;

TEST(GridLayoutGroup, PlacesChildrenInCellsInsideThePadding) {
    TestWorld world;
    Canvas* canvas = lumora_test::MakeCanvas("Canvas");
    RectTransform* panel = lumora_test::MakeRect(canvas->transform(), "Panel", {0, 0}, {500, 1000});
    std::vector<RectTransform*> kids;
    for (int i = 0; i < 5; ++i) kids.push_back(lumora_test::MakeRect(panel, "Tile" + std::to_string(i), {0, 0}, {1, 1}));
    kids[3]->gameObject()->SetActive(false);
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {200, 150};
    grid->spacing = {20, 30};
    grid->padding = {10, 10, 40, 0};
    grid->SetLayout();
    // Two columns fit in 480 px; the inactive child takes no cell.
    int columns = 0, rows = 0;
    grid->GridSize(4, columns, rows);
    EXPECT_EQ(columns, 2);
    EXPECT_EQ(kids[0]->anchoredPosition(), (Vector2{110, -115}));
    EXPECT_EQ(kids[1]->anchoredPosition(), (Vector2{330, -115}));
    EXPECT_EQ(kids[2]->anchoredPosition(), (Vector2{110, -295}));
    EXPECT_EQ(kids[4]->anchoredPosition(), (Vector2{330, -295}));
    EXPECT_EQ(kids[4]->rect().size(), (Vector2{200, 150}));

    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    grid->startCorner = GridLayoutGroup::Corner::LowerLeft;
    world.Step();
    EXPECT_EQ(kids[0]->anchoredPosition(), (Vector2{110, -(40 + 3 * 180 + 75.0f)}));
    EXPECT_EQ(kids[4]->anchoredPosition(), (Vector2{110, -115}));
}
