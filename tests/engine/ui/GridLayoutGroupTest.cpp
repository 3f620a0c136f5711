/*
 * Checks where a grid layout puts its children and when it runs again. The first test works
 * through the cell arithmetic with padding, spacing and a fixed column count. The two suites start
 * from SettledGrid, whose layout has already run: one makes a change and expects new places after
 * the next frame, the other counts passes through a component on a tile, so that unrelated changes
 * can be seen to cost none. In both, the frames stepped before the change matter, since they use
 * up the layouts caused by building the scene.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutIgnorer.h"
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
    // The values start with left, right, top. The width left is 500 - 10 - 10 = 480: two columns
    // take 200 + 20 + 200 = 420, and a third would need 640.
    grid->padding = {10, 10, 40, 0};
    grid->SetLayout();
    // Two columns fit in 480 px; the inactive child takes no cell.
    int columns = 0, rows = 0;
    grid->GridSize(4, columns, rows);
    EXPECT_EQ(columns, 2);
    // Places are the middles of cells, measured from the panel's top left corner with y negative
    // downwards: x = 10 + 100 and y = -(40 + 75). The next column adds 200 + 20 and the next row
    // 150 + 30.
    EXPECT_EQ(kids[0]->anchoredPosition(), (Vector2{110, -115}));
    EXPECT_EQ(kids[1]->anchoredPosition(), (Vector2{330, -115}));
    EXPECT_EQ(kids[2]->anchoredPosition(), (Vector2{110, -295}));
    EXPECT_EQ(kids[4]->anchoredPosition(), (Vector2{330, -295}));
    EXPECT_EQ(kids[4]->rect().size(), (Vector2{200, 150}));

    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    // With one column and four active children, starting at the bottom sends the first tile to the
    // fourth row and the last to the top row. The step picks up the new settings without a call to
    // SetLayout().
    grid->startCorner = GridLayoutGroup::Corner::LowerLeft;
    world.Step();
    EXPECT_EQ(kids[0]->anchoredPosition(), (Vector2{110, -(40 + 3 * 180 + 75.0f)}));
    EXPECT_EQ(kids[4]->anchoredPosition(), (Vector2{110, -115}));
}

namespace {

// A grid of three 100 x 100 cells in one row, laid out and left alone for a frame, so that the
// change each case makes is the only reason for the next layout.
struct SettledGrid {
    TestWorld world;
    RectTransform* panel = nullptr;
    GridLayoutGroup* grid = nullptr;
    std::vector<RectTransform*> kids;

    SettledGrid() {
        Canvas* canvas = lumora_test::MakeCanvas("Canvas");
        panel = lumora_test::MakeRect(canvas->transform(), "Panel", {0, 0}, {1000, 100});
        for (int i = 0; i < 3; ++i) kids.push_back(lumora_test::MakeRect(panel, "Tile" + std::to_string(i), {0, 0}, {1, 1}));
        // The cell size and spacing stay at their defaults, which put the tiles' middles at x =
        // 50, 150 and 250.
        grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
        world.StepFrames(2);
    }
    [[nodiscard]] float X(const RectTransform* r) const { return r->anchoredPosition().x; }
};

struct LayoutChange {
    const char* name;
    // Makes the change and returns the tile whose place shows the new layout, with that place.
    std::function<RectTransform*(SettledGrid&, float& expectedX)> apply;
};

class GridLayoutAfterAChange : public ::testing::TestWithParam<LayoutChange> {};

TEST_P(GridLayoutAfterAChange, LaysOutAgainOnTheNextFrame) {
    SettledGrid s;
    ASSERT_EQ(s.X(s.kids[2]), 250);
    float expected = 0;
    // apply fills expected through its reference before the step, so the place it promises is
    // compared with the layout of the following frame.
    RectTransform* watched = GetParam().apply(s, expected);
    s.world.Step();
    EXPECT_EQ(s.X(watched), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, GridLayoutAfterAChange,
    ::testing::Values(
        LayoutChange{"ChildAdded",
                     [](SettledGrid& s, float& x) {
                         x = 350;
                         return lumora_test::MakeRect(s.panel, "Added", {0, 0}, {1, 1});
                     }},
        LayoutChange{"ChildRemoved",
                     [](SettledGrid& s, float& x) {
                         // Tile 0 must not be used once the frame below has ended, so the case
                         // watches tile 2, which moves up from the third cell to the second.
                         Object::Destroy(s.kids[0]->gameObject());
                         // The object goes at the end of this frame.
                         s.world.Step();
                         x = 150;
                         return s.kids[2];
                     }},
        LayoutChange{"ChildDeactivated",
                     [](SettledGrid& s, float& x) {
                         s.kids[1]->gameObject()->SetActive(false);
                         x = 150;
                         return s.kids[2];
                     }},
        LayoutChange{"ChildActivated",
                     [](SettledGrid& s, float& x) {
                         s.kids[0]->gameObject()->SetActive(false);
                         // Lets tile 2 move up to 150 first. Without this frame it would stand at
                         // 250 throughout, and its place would not show that the activation caused
                         // a layout.
                         s.world.Step();
                         s.kids[0]->gameObject()->SetActive(true);
                         x = 250;
                         return s.kids[2];
                     }},
        LayoutChange{"ChildResizedBack",
                     [](SettledGrid& s, float& x) {
                         s.kids[1]->SetSizeDelta({300, 300});
                         x = 150;
                         return s.kids[1];
                     }},
        LayoutChange{"ChildMovedBack",
                     [](SettledGrid& s, float& x) {
                         // Pushes the tile out of its cell. The grid owns the places of its
                         // children, so the next layout puts it back at 150.
                         s.kids[1]->SetAnchoredPosition({700, -10});
                         x = 150;
                         return s.kids[1];
                     }},
        LayoutChange{"CellSizeSet",
                     [](SettledGrid& s, float& x) {
                         s.grid->cellSize = {200, 100};
                         // Two cells of 200 and half of the third: 400 + 100. The panel is 1000
                         // wide, so the three tiles stay in one row.
                         x = 500;
                         return s.kids[2];
                     }},
        LayoutChange{"PanelNarrowed",
                     [](SettledGrid& s, float& x) {
                         s.panel->SetSizeDelta({200, 300});
                         // Two columns fit; the third tile starts the second row.
                         x = 50;
                         return s.kids[2];
                     }},
        LayoutChange{"SiblingsReordered",
                     [](SettledGrid& s, float& x) {
                         s.kids[2]->SetAsFirstSibling();
                         x = 50;
                         return s.kids[2];
                     }}),
    [](const ::testing::TestParamInfo<LayoutChange>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A cell that counts how often a layout asks about it: once a pass.
class LayoutWitness : public MonoBehaviour, public ILayoutIgnorer {
public:
    // Mutable because ignoreLayout() is const and still has to count.
    mutable int asked = 0;
    [[nodiscard]] bool ignoreLayout() const override {
        ++asked;
        // False keeps the tile in the grid, so counting does not alter the layout being watched.
        return false;
    }
};

struct RestCase {
    const char* name;
    std::function<void(SettledGrid&, RectTransform& neighbour)> change;
    bool laysOut;
    friend void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }
};

class GridLayoutAtRest : public ::testing::TestWithParam<RestCase> {};

// The slot bar sits in the same tree as the picture being zoomed: only what the layout reads
// (its cells, its size, its settings, the scenes' structure) calls for another pass.
TEST_P(GridLayoutAtRest, LaysOutOnlyWhenWhatItReadsChanged) {
    SettledGrid s;
    RectTransform* neighbour = lumora_test::MakeRect(s.panel->parent(), "Picture", {0, 300}, {400, 400});
    auto* witness = s.kids[1]->gameObject()->AddComponent<LayoutWitness>();
    s.world.StepFrames(2);
    // Adding the picture and the witness can itself call for a layout, so counting starts after
    // two frames have taken care of that.
    witness->asked = 0;
    GetParam().change(s, *neighbour);
    s.world.StepFrames(3);
    // Exactly one pass in three frames: the layout writes the tiles' places itself, and those
    // writes must not call for another pass.
    EXPECT_EQ(witness->asked, GetParam().laysOut ? 1 : 0);
}

// Scrolling moves the panel but leaves its size and cells alone, so it costs no pass. Resizing to
// 900 does, even though the three columns still fit and the tiles end up where they were.
INSTANTIATE_TEST_SUITE_P(
    Changes, GridLayoutAtRest,
    ::testing::Values(RestCase{"NothingChanged", [](SettledGrid&, RectTransform&) {}, false},
                      RestCase{"NeighbourZoomed",
                               [](SettledGrid& s, RectTransform& n) {
                                   // Each zoom step gets a frame of its own, so together with the
                                   // three frames in the test body six must go by without a pass.
                                   for (int i = 1; i <= 3; ++i) {
                                       n.SetLocalScale({1.0f + 0.1f * static_cast<float>(i), 1.1f, 1});
                                       s.world.Step();
                                   }
                               },
                               false},
                      RestCase{"GroupScrolled", [](SettledGrid& s, RectTransform&) { s.panel->SetAnchoredPosition({-80, 0}); },
                               false},
                      RestCase{"CellMoved", [](SettledGrid& s, RectTransform&) { s.kids[0]->SetAnchoredPosition({9, 9}); },
                               true},
                      RestCase{"GroupResized", [](SettledGrid& s, RectTransform&) { s.panel->SetSizeDelta({900, 100}); },
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
