/*
 * Drives a scroll view with simulated drags, wheel notches and whole frames, and checks where its
 * content comes to rest. Most tests share a fixture that builds a fresh world, a viewport and a
 * taller content, then change a setting, step a frame and send input. Since the content hangs from
 * the viewport's top edge, its anchored y reads directly as the distance scrolled. The last two
 * groups build their own scene: one replaces the drag handlers in a derived view, the other counts
 * how often an idle view works out its bounds.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using engine::testing::TestInput;
using engine::testing::TestWorld;

namespace {

// A 400 x 400 viewport in the screen's centre over a 400 x 1200 content hung from its top.
class ScrollFixture : public ::testing::Test {
protected:
    TestWorld world;
    TestInput input{world};
    Canvas* canvas = lumora_test::MakeCanvas("Canvas");
    Image* viewImage = lumora_test::MakeImage(canvas->transform(), "Viewport", {0, 0}, {400, 400});
    RectTransform* view = viewImage->rectTransform();
    ScrollRect* scroll = view->gameObject()->AddComponent<ScrollRect>();
    // MakeContent uses view and scroll, so this member must stay declared after them: members are
    // initialised in declaration order.
    RectTransform* content = MakeContent();

    RectTransform* MakeContent() {
        RectTransform* c = lumora_test::MakeRect(view, "Content", {0, 0}, {400, 1200});
        // With anchors and pivot all at the top centre, anchored y is 0 at the top end and 1200 -
        // 400 = 800 at the bottom end. The numbers in the tests below rest on this.
        c->SetAnchorMin({0.5f, 1});
        c->SetAnchorMax({0.5f, 1});
        c->SetPivot({0.5f, 1});
        c->SetAnchoredPosition({0, 0});
        scroll->content = c;
        scroll->viewport = view;
        return c;
    }
    // The middle of the 1080 x 1920 screen, and so of the viewport, which makes it a point where a
    // press lands on the view.
    static constexpr Vector2 kCentre{540, 960};
};

TEST_F(ScrollFixture, DragMovesContentByPointerDeltaInViewportSpace) {
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    // At scale 2, two screen pixels make one unit of the viewport, so the content must move by
    // half the pointer's travel.
    view->SetLocalScale({2, 2, 1});
    world.Step();
    // 20 px steps: the drag begins at the first step, 20 px from the press.
    input.Drag(kCentre, kCentre + Vector2{60, -200}, 10, false);
    // The first of the ten steps, (6, -20), only begins the drag and does not move the content.
    // The remaining (54, -180) halves to (27, -90).
    Vector2 fromBegin = Vector2{60, -200} - Vector2{6, -20};
    EXPECT_NEAR(content->anchoredPosition().x, fromBegin.x / 2, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition().y, fromBegin.y / 2, 1e-3f);
    EXPECT_TRUE(scroll->isDragging());
}

// The drag is diagonal, so the vertical axis proves that it reached the view while x must stay
// exactly 0. The second that follows covers movement after the drag as well.
TEST_F(ScrollFixture, SwitchedOffAxisNeverMoves) {
    scroll->horizontal = false;
    world.Step();
    input.Drag(kCentre, kCentre + Vector2{150, 150}, 10);
    world.RunFor(1.0);
    EXPECT_EQ(content->anchoredPosition().x, 0);
    EXPECT_GT(content->anchoredPosition().y, 100);
}

// The movement type is left alone here, so this test also relies on elastic being the default.
TEST_F(ScrollFixture, ElasticOverstretchFollowsRubberDelta) {
    world.Step();
    // Pulling down at the top end: every pixel past the bound meets growing resistance.
    input.Drag(kCentre, kCentre + Vector2{0, -110}, 11, false);
    float pulled = 100;  // the drag began 10 px below the press
    // Negative because the content is pulled down, below its top position. For 100 px over a 400
    // px view the result is about -48.4, less than half of the pull.
    float expected = -ScrollRect::RubberDelta(pulled, 400);
    EXPECT_NEAR(content->anchoredPosition().y, expected, 1e-3f);
    // Works the formula out by hand, so that a change inside RubberDelta cannot shift both sides
    // of the check above unnoticed.
    EXPECT_NEAR(expected, -(1 - 1 / (pulled * 0.55f / 400 + 1)) * 400, 1e-4f);
    EXPECT_GT(expected, -pulled);

    // Released, the spring brings it back inside the bounds.
    input.TouchUp(0);
    world.RunFor(1.0);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
}

// The same pull as in the elastic test, with the finger still down: the content must not leave its
// bound even during the drag.
TEST_F(ScrollFixture, ClampedOverstretchStopsAtTheBound) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    world.Step();
    input.Drag(kCentre, kCentre + Vector2{0, -110}, 11, false);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
}

TEST_F(ScrollFixture, ReleaseGivesInertiaThatDecays) {
    world.Step();
    input.Drag(kCentre, kCentre + Vector2{0, 300}, 10, false);
    input.TouchUp(0);
    world.Step();
    // Read one frame after the release, so that both speeds compared below belong to frames of
    // free movement.
    float v1 = scroll->velocity().y;
    ASSERT_GT(v1, 100);
    float y1 = content->anchoredPosition().y;
    world.Step();
    float dt = static_cast<float>(world.step());
    float v2 = scroll->velocity().y;
    // The speed keeps 0.135 of itself per second, whatever the frame length; a frame of 1/60 s
    // would keep about 0.967 of it.
    EXPECT_NEAR(v2 / v1, std::pow(0.135f, dt), 1e-4f);
    // The move uses v2, not v1: within a frame the speed decays first and the content moves
    // afterwards.
    EXPECT_NEAR(content->anchoredPosition().y - y1, v2 * dt, 1e-2f);
    world.RunFor(3.0);
    // Exactly zero, which needs a cut-off: decay alone would still leave about 0.25 % of the speed
    // after three seconds.
    EXPECT_EQ(scroll->velocity().y, 0);
    EXPECT_LE(content->anchoredPosition().y, 800.01f);
}

TEST_F(ScrollFixture, NormalizedPositionsPlaceContentAtTheEnds) {
    world.Step();
    // Vertical 0 is the bottom end and 1 the top, so the anchored position runs the other way: 800
    // at 0, 400 at 0.5 and 0 at 1.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(scroll->contentBounds().yMin(), scroll->viewBounds().yMin(), 1e-3f);
    EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(scroll->contentBounds().yMax(), scroll->viewBounds().yMax(), 1e-3f);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 400, 1e-3f);
    // Content no wider than the view cannot scroll sideways.
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0);
}

TEST_F(ScrollFixture, ValueChangedReportsNormalizedPosition) {
    std::vector<Vector2> seen;
    scroll->onValueChanged.AddListener([&seen](Vector2 v) { seen.push_back(v); });
    world.Step();
    // Drops whatever was reported while the view settled, so that only the change below is
    // counted.
    seen.clear();
    scroll->SetVerticalNormalizedPosition(0.25f);
    world.Step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0].y, 0.25f, 1e-4f);
    // A frame without movement must not report the same position again.
    world.Step();
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(ScrollFixture, WheelScrollsContent) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->scrollSensitivity = 30;
    scroll->SetVerticalNormalizedPosition(0.5f);
    world.Step();
    // From the middle at 400, two notches of 30 add 60 and give 460. The 100 notches back would go
    // 3000 up, so the clamp has to stop them at 0.
    input.WheelNotches(-2, kCentre);  // towards the user: further down the list
    EXPECT_NEAR(content->anchoredPosition().y, 460, 1e-3f);
    input.WheelNotches(100, kCentre);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
}

// A view that replaces the drag handlers gets the drags the event system routes to it.
class LockedScroll : public ScrollRect {
public:
    int begins = 0;
    // Neither override calls the base class, so the content stays where it is while begins shows
    // that the drag arrived.
    void OnBeginDrag(PointerEventData& e) override { ++begins; }
    void OnDrag(PointerEventData&) override {}
};

TEST(ScrollRect, DerivedViewReplacesDragHandlers) {
    TestWorld world;
    TestInput input(world);
    Canvas* canvas = lumora_test::MakeCanvas("Canvas");
    Image* image = lumora_test::MakeImage(canvas->transform(), "View", {0, 0}, {400, 400});
    // The downcast holds because the instance handed over is itself a LockedScroll.
    auto* view = static_cast<LockedScroll*>(image->gameObject()->AddComponentInstance(std::make_unique<LockedScroll>()));
    RectTransform* content = lumora_test::MakeRect(image->transform(), "Content", {0, 0}, {400, 1200});
    view->content = content;
    world.Step();
    input.Drag({540, 960}, {540, 1260}, 10);
    // One begin for the whole drag, not one for each of its ten steps.
    EXPECT_EQ(view->begins, 1);
    EXPECT_EQ(content->anchoredPosition(), (Vector2{0, 0}));
}

struct IdleBoundsCase {
    const char* name;
    std::function<void(RectTransform& view, RectTransform& content, RectTransform& neighbour)> change;
    // Whether boundsUpdates() must have grown after the change; when false, the bounds must also
    // equal the settled ones exactly.
    bool recomputed;
    friend void PrintTo(const IdleBoundsCase& c, std::ostream* os) { *os << c.name; }
};

class ScrollBoundsAtRest : public ::testing::TestWithParam<IdleBoundsCase> {};

// An idle view keeps its bounds; the frame after its content, its own rectangle or the
// scenes' structure changed, they are worked out again. A neighbour moving in the same tree is
// none of its business.
TEST_P(ScrollBoundsAtRest, AreWorkedOutAgainOnlyAfterAChange) {
    TestWorld world;
    Canvas* canvas = lumora_test::MakeCanvas("Canvas");
    RectTransform* view = lumora_test::MakeRect(canvas->transform(), "View", {0, 0}, {400, 400});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = lumora_test::MakeRect(view, "Content", {0, 0}, {400, 1200});
    RectTransform* neighbour = lumora_test::MakeRect(canvas->transform(), "Neighbour", {0, 500}, {100, 100});
    scroll->content = content;
    // Lets the first layout finish, so that its own bounds updates fall before the count is taken.
    world.StepFrames(2);
    const Rect settled = scroll->contentBounds();
    ASSERT_EQ(settled.height, 1200);
    const std::uint64_t before = scroll->boundsUpdates();
    GetParam().change(*view, *content, *neighbour);
    world.StepFrames(2);
    // Compares the counter rather than the bounds, since working them out again could give equal
    // values and hide the extra work.
    EXPECT_EQ(scroll->boundsUpdates() > before, GetParam().recomputed);
    if (!GetParam().recomputed) {
        EXPECT_EQ(scroll->contentBounds(), settled);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ScrollBoundsAtRest,
    ::testing::Values(
        IdleBoundsCase{"NothingChanged", [](RectTransform&, RectTransform&, RectTransform&) {}, false},
        IdleBoundsCase{"NeighbourMoved", [](RectTransform&, RectTransform&, RectTransform& n) { n.SetLocalScale({2, 2, 1}); },
                       false},
        IdleBoundsCase{"ContentMoved",
                       [](RectTransform&, RectTransform& c, RectTransform&) { c.SetAnchoredPosition({0, 200}); }, true},
        IdleBoundsCase{"ContentZoomed",
                       [](RectTransform&, RectTransform& c, RectTransform&) { c.SetLocalScale({1.5f, 1.5f, 1}); }, true},
        IdleBoundsCase{"ViewResized",
                       [](RectTransform& v, RectTransform&, RectTransform&) { v.SetSizeDelta({300, 300}); }, true},
        IdleBoundsCase{"ContentHidden",
                       [](RectTransform&, RectTransform& c, RectTransform&) { c.gameObject()->SetActive(false); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
