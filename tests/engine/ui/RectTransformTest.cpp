#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "tests/support/UiFixture.h"
#include "tests/support/CaseName.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

struct PivotCase {
    Vector2 newPivot;
};

void PrintTo(const PivotCase& c, std::ostream* os) { *os << "pivot " << c.newPivot.x << " " << c.newPivot.y; }

class RectPivotShift : public ::testing::TestWithParam<PivotCase> {};

// The zoom view moves the content's pivot to the point under the fingers and shifts the
// anchored position by -(oldPivot - newPivot) * size * scale, so nothing moves on screen.
TEST_P(RectPivotShift, ScaledContentKeepsItsScreenPlace) {
    TestWorld world;
    Canvas* canvas = lumora_test::MakeCanvas("Canvas");
    RectTransform* view = lumora_test::MakeRect(canvas->transform(), "View", {0, 0}, {1080, 1920});
    RectTransform* content = lumora_test::MakeRect(view, "Content", {30, -40}, {1000, 800});
    content->SetLocalScale({2, 2, 1});
    Vector3 before[4];
    content->GetWorldCorners(before);

    Vector2 p0 = content->pivot();
    Vector2 pivot = GetParam().newPivot;
    Vector2 size = content->rect().size();
    Vector2 k{content->localScale().x, content->localScale().y};
    content->SetPivot(pivot);
    content->SetAnchoredPosition(content->anchoredPosition() - Vector2::Scale(Vector2::Scale(p0 - pivot, size), k));

    Vector3 after[4];
    content->GetWorldCorners(after);
    for (int i = 0; i < 4; ++i) ExpectNear(after[i], before[i]);
    // Scaling now grows the picture around the new pivot: that point stays put.
    Vector3 pivotWorld = content->TransformPoint(Vector3{});
    content->SetLocalScale({3, 3, 1});
    ExpectNear(content->TransformPoint(Vector3{}), pivotWorld);
}

INSTANTIATE_TEST_SUITE_P(Pivots, RectPivotShift,
                         ::testing::Values(PivotCase{{0, 0}}, PivotCase{{1, 1}}, PivotCase{{0.25f, 0.8f}},
                                           PivotCase{{1.4f, -0.3f}}),
                         lumora_test::PrintedName());

TEST(RectTransform, RectFollowsAnchorsInParentRect) {
    TestWorld world;
    Canvas* canvas = lumora_test::MakeCanvas("Canvas");
    RectTransform* panel = lumora_test::MakeRect(canvas->transform(), "Panel", {0, 0}, {400, 300});
    RectTransform* bar = lumora_test::MakeRect(panel, "Bar", {0, 0}, {0, 0});
    // Stretched across the top half with a 10 px inset on every side.
    bar->SetAnchorMin({0, 0.5f});
    bar->SetAnchorMax({1, 1});
    bar->SetOffsetMin({10, 10});
    bar->SetOffsetMax({-10, -10});
    EXPECT_EQ(bar->rect().size(), (Vector2{380, 130}));
    EXPECT_EQ(bar->offsetMin(), (Vector2{10, 10}));
    EXPECT_EQ(bar->offsetMax(), (Vector2{-10, -10}));
    ExpectNear(bar->localPosition(), {0, 75, 0});

    // Resizing the parent re-places the child from its anchors.
    panel->SetSizeDelta({600, 500});
    EXPECT_EQ(bar->rect().size(), (Vector2{580, 230}));
    ExpectNear(bar->localPosition(), {0, 125, 0});
}

TEST(RectTransform, LocalPositionAndAnchoredPositionAgree) {
    TestWorld world;
    Canvas* canvas = lumora_test::MakeCanvas("Canvas");
    RectTransform* panel = lumora_test::MakeRect(canvas->transform(), "Panel", {0, 0}, {400, 300});
    RectTransform* item = lumora_test::MakeRect(panel, "Item", {0, 0}, {50, 50});
    item->SetAnchorMin({0, 0});
    item->SetAnchorMax({0, 0});
    ExpectNear(item->localPosition(), {-200, -150, 0});
    item->SetLocalPosition({-100, -100, 5});
    EXPECT_EQ(item->anchoredPosition(), (Vector2{100, 50}));
    // Re-parenting without keeping the world place keeps the anchored position.
    RectTransform* other = lumora_test::MakeRect(canvas->transform(), "Other", {0, 0}, {100, 100});
    item->SetParent(other, false);
    EXPECT_EQ(item->anchoredPosition(), (Vector2{100, 50}));
    ExpectNear(item->localPosition(), {50, 0, 5});
    // Keeping the world place recomputes the anchored position instead.
    Vector3 world0 = item->position();
    item->SetParent(panel, true);
    ExpectNear(item->position(), world0);
    EXPECT_EQ(item->anchoredPosition(), (Vector2{item->localPosition().x + 200, item->localPosition().y + 150}));
}

TEST(RectTransform, OverlayCanvasCoversTheScreen) {
    TestWorld world;
    Canvas* canvas = lumora_test::MakeCanvas("Canvas");
    auto* rt = canvas->rectTransform();
    EXPECT_EQ(rt->rect().size(), (Vector2{1080, 1920}));
    ExpectNear(rt->position(), {540, 960, 0});
}

}  // namespace
