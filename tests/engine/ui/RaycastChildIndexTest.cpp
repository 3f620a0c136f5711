// A parent with many children is raycast through its index (RaycastChildIndex): the answers
// must be those of a walk over every child, before and after the board changes, while the walk
// looks at only the few children under the pointer.
#include "engine/ui/RaycastChildIndex.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using engine::testing::TestWorld;
using lumora_test::MakeCanvas;
using lumora_test::MakeImage;
using lumora_test::MakeRect;

namespace {

constexpr Vector2 kCentre{540, 960};
constexpr int kTilesAcross = 10;
constexpr float kTile = 90;

// A 900 x 900 board of 10 x 10 tiles in the middle of the screen. Indexed, the tiles are the
// board's own children; as the reference, the same tiles in the same order sit in groups of
// fewer children than an index wants, each group covering the whole board, so that a raycast
// walks every tile.
struct Board {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* board = MakeRect(canvas->transform(), "Board", {0, 0}, {kTile * kTilesAcross, kTile * kTilesAcross});
    bool grouped = false;
    std::vector<RectTransform*> groups;
    std::vector<Image*> tiles;

    explicit Board(bool groupedTiles) : grouped(groupedTiles) {
        for (int i = 0; i < kTilesAcross * kTilesAcross; ++i) {
            const float x = (static_cast<float>(i % kTilesAcross) - 4.5f) * kTile;
            const float y = (static_cast<float>(i / kTilesAcross) - 4.5f) * kTile;
            Add("tile " + std::to_string(i), {x, y}, {kTile - 4, kTile - 4});
        }
    }
    // A tile after the others (on top of them), in the last group of the reference.
    Image* Add(const std::string& name, Vector2 centre, Vector2 size) {
        Transform* parent = board;
        if (grouped) {
            if (groups.empty() || groups.back()->childCount() >= 20) {
                RectTransform* group = MakeRect(board, "group", {0, 0}, {0, 0});
                group->SetAnchorMin({0, 0});
                group->SetAnchorMax({1, 1});
                groups.push_back(group);
            }
            parent = groups.back();
        }
        Image* tile = MakeImage(parent, name, centre, size);
        tiles.push_back(tile);
        return tile;
    }
    RectTransform* Tile(int i) const { return static_cast<RectTransform*>(tiles[static_cast<std::size_t>(i)]->transform()); }
};

struct IndexCase {
    const char* name;
    std::function<void(Board&)> setUp;
    // Applied after the first look, so that the index must notice it.
    std::function<void(Board&)> change;
    friend void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.name; }
};

// What a raycast hits at each point of a grid over the board and around it, before and after
// the change.
std::vector<std::string> Look(const IndexCase& c, bool grouped) {
    TestWorld world;
    Board board(grouped);
    if (c.setUp) c.setUp(board);
    std::vector<std::string> seen;
    auto look = [&] {
        world.Step();
        for (float y = -520; y <= 520; y += 19)
            for (float x = -520; x <= 520; x += 19) {
                GameObject* hit = EventSystem::Current().RaycastObject({kCentre.x + x, kCentre.y + y});
                seen.push_back(hit ? hit->GetName() : "-");
            }
    };
    look();
    if (c.change) c.change(board);
    look();
    return seen;
}

class RaycastChildIndexAnswers : public ::testing::TestWithParam<IndexCase> {};

TEST_P(RaycastChildIndexAnswers, AreThoseOfAWalkOverEveryChild) {
    const std::vector<std::string> indexed = Look(GetParam(), false);
    const std::vector<std::string> walked = Look(GetParam(), true);
    ASSERT_EQ(indexed.size(), walked.size());
    int differences = 0;
    for (std::size_t i = 0; i < indexed.size(); ++i)
        if (indexed[i] != walked[i] && ++differences <= 5)
            ADD_FAILURE() << "look " << i << ": indexed " << indexed[i] << ", walked " << walked[i];
    EXPECT_EQ(differences, 0);
    int tiles = 0;
    for (const std::string& s : walked) tiles += s.rfind("tile", 0) == 0;
    EXPECT_GT(tiles, static_cast<int>(walked.size()) / 4) << "the looks fall on tiles";
}

INSTANTIATE_TEST_SUITE_P(
    Table, RaycastChildIndexAnswers,
    ::testing::Values(
        IndexCase{"Plain", {}, {}},
        IndexCase{"LaterTilesOnTop",
                  [](Board& b) {
                      b.Add("cover", {10, 20}, {400, 300});
                      b.Add("corner", {-400, -400}, {300, 300});
                  },
                  {}},
        IndexCase{"TurnedAndMirroredOnTop",
                  [](Board& b) {
                      b.Add("bar", {0, 0}, {700, 24})->transform()->SetLocalEulerAngles({0, 0, 40});
                      b.Add("mirror", {200, -200}, {100, 60})->transform()->SetLocalScale({-3, 2, 1});
                  },
                  {}},
        IndexCase{"ChildReachingOutOnTop",
                  [](Board& b) {
                      Image* holder = b.Add("holder", {-300, -300}, {50, 50});
                      holder->SetEnabled(false);
                      MakeImage(holder->transform(), "outreach", {500, 450}, {140, 80});
                  },
                  {}},
        IndexCase{"MaskClipsAChildOnTop",
                  [](Board& b) {
                      Image* mask = b.Add("mask", {100, 100}, {120, 120});
                      mask->gameObject()->AddComponent<RectMask2D>();
                      MakeImage(mask->transform(), "clipped", {80, 0}, {300, 50});
                  },
                  {}},
        IndexCase{"PaddedTargetOnTop",
                  [](Board& b) { b.Add("padded", {-250, 250}, {20, 20})->raycastPadding = {-70, -60, -50, -40}; }, {}},
        IndexCase{"PaddingWidenedAfterTheFirstLook", [](Board& b) { b.Add("padded", {-250, 250}, {20, 20}); },
                  [](Board& b) { b.tiles.back()->SetRaycastPadding({-70, -60, -50, -40}); }},
        IndexCase{"GroupLetsThrough",
                  [](Board& b) { b.Tile(99)->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, {}},
        IndexCase{"TopTileMovedAfterTheFirstLook", {},
                  [](Board& b) { b.Tile(99)->SetAnchoredPosition({-120, -130}); }},
        IndexCase{"TopTileGrownAfterTheFirstLook", {}, [](Board& b) { b.Tile(99)->SetSizeDelta({600, 500}); }},
        IndexCase{"TopTileTurnedAfterTheFirstLook", {},
                  [](Board& b) {
                      b.Tile(99)->SetSizeDelta({800, 30});
                      b.Tile(99)->SetLocalEulerAngles({0, 0, 60});
                  }},
        IndexCase{"TileHiddenAfterTheFirstLook", {}, [](Board& b) { b.Tile(46)->gameObject()->SetActive(false); }},
        IndexCase{"GraphicSwitchedOffAfterTheFirstLook", {}, [](Board& b) { b.tiles[47]->SetEnabled(false); }},
        IndexCase{"GraphicSwitchedOnAfterTheFirstLook",
                  [](Board& b) {
                      b.Tile(99)->SetSizeDelta({500, 500});
                      b.tiles[99]->SetEnabled(false);
                  },
                  [](Board& b) { b.tiles[99]->SetEnabled(true); }},
        IndexCase{"TargetSwitchedOffAfterTheFirstLook", {}, [](Board& b) { b.tiles[48]->raycastTarget = false; }},
        IndexCase{"TargetSwitchedOnAfterTheFirstLook",
                  [](Board& b) {
                      b.Tile(99)->SetSizeDelta({500, 500});
                      b.tiles[99]->raycastTarget = false;
                  },
                  [](Board& b) { b.tiles[99]->raycastTarget = true; }},
        IndexCase{"BoardZoomedAfterTheFirstLook", {},
                  [](Board& b) {
                      b.board->SetLocalScale({2.5f, 2.5f, 1});
                      b.board->SetAnchoredPosition({-210, 130});
                  }},
        IndexCase{"BoardResizedUnderAStretchedTile",
                  [](Board& b) {
                      RectTransform* t = b.Tile(99);
                      t->SetAnchorMin({0, 0});
                      t->SetAnchorMax({0.5f, 0.25f});
                      t->SetSizeDelta({0, 0});
                      t->SetAnchoredPosition({0, 0});
                  },
                  [](Board& b) { b.board->SetSizeDelta({500, 1200}); }},
        IndexCase{"TiltedOutOfThePlaneOnTop",
                  [](Board& b) { b.Add("tilted", {0, 0}, {600, 100})->transform()->SetLocalEulerAngles({40, 0, 0}); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Looking under the pointer is what keeps a picture of many items cheap to touch: only the few
// children around the point are walked, and none of a branch the pointer is outside of.
TEST(RaycastChildIndexWalk, LooksAtTheChildrenUnderThePointerOnly) {
    TestWorld world;
    Board board(false);
    RectTransform* bar = MakeRect(board.canvas->transform(), "Bar", {0, -800}, {1080, 200});
    bar->gameObject()->AddComponent<RectMask2D>();
    for (int i = 0; i < 300; ++i) MakeImage(bar, "slot " + std::to_string(i), {static_cast<float>(i) * 100 - 500, 0}, {90, 90});
    world.Step();
    EventSystem& events = EventSystem::Current();
    GameObject* hit = events.RaycastObject({kCentre.x + 2.5f * kTile, kCentre.y + 2.5f * kTile});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetName(), "tile 77");
    EXPECT_LE(events.objectsWalked(), 12u) << "of more than 400 objects";
    hit = events.RaycastObject({kCentre.x + 1, kCentre.y - 800});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetName(), "slot 5");
    EXPECT_LE(events.objectsWalked(), 12u);
}

// A child that moves at every look (an animation on the board) would have the board sorted
// again each time, dearer than a walk: the board is walked child by child while that goes on,
// and indexed again once it has held still.
TEST(RaycastChildIndexWalk, ABoardWhoseChildrenKeepMovingIsWalkedUntilItSettles) {
    TestWorld world;
    Board board(false);
    world.Step();
    EventSystem& events = EventSystem::Current();
    const Vector2 onTile77{kCentre.x + 2.5f * kTile, kCentre.y + 2.5f * kTile};
    for (int look = 0; look < 40; ++look) {
        board.Tile(99)->SetAnchoredPosition({400, 400 + static_cast<float>(look % 3)});
        GameObject* hit = events.RaycastObject(onTile77);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->GetName(), "tile 77");
    }
    EXPECT_GT(events.objectsWalked(), 100u) << "walked child by child while a child keeps moving";
    for (int look = 0; look < RaycastChildIndex::kSteadyLooks + 1; ++look) (void)events.RaycastObject(onTile77);
    EXPECT_EQ(events.RaycastObject(onTile77)->GetName(), "tile 77");
    EXPECT_LE(events.objectsWalked(), 12u) << "indexed again once it held still";
}

}  // namespace
