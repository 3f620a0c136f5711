/*
 * Drives the UI event system through small scenes and checks which object lies under a point, and
 * which handlers receive which events in what order. The table-driven suites pair lambdas that
 * build or change a scene with an expected name or list of journal lines. A TestWorld is created
 * before the scene and the input, and so outlives them. Results are read from
 * EventSystem::Current(), the journal, a counting handler or the world's log. The journal's lines
 * are shared between tests, so those that compare them clear them first. The last suite holds one
 * touch still and changes the scene around it, so the answer must follow the scene without new
 * input.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using engine::testing::TestInput;
using engine::testing::TestWorld;
using lumora_test::DragJournal;
using lumora_test::MakeCanvas;
using lumora_test::MakeImage;
using lumora_test::MakeRect;
using lumora_test::PointerJournal;

namespace {

// Middle of a 1080 by 1920 screen. Image positions count from the middle of their parent, so an
// image at {0, 0} on a canvas lies over this point, and one at {300, 0} has its middle at x = 840.
constexpr Vector2 kCentre{540, 960};

// A full-screen image on a Default canvas at order 0, under whatever a case adds.
struct RaycastScene {
    // Member initialisers run in declaration order, so the canvas must stay above the image that
    // uses its transform.
    Canvas* low = MakeCanvas("LowCanvas");
    Image* floor = MakeImage(low->transform(), "floor", {0, 0}, {1080, 1920});
};

// build runs when the floor already exists, so images it adds to the low canvas become later
// siblings of the floor and start out above it.
struct RaycastCase {
    // Also becomes the test's name in GoogleTest, which needs it to be unique in the suite and
    // made of letters, digits and underscores.
    const char* name;
    std::function<void(RaycastScene&)> build;
    const char* expected;  // name of the object hit, "" for nothing
};

class RaycastOrder : public ::testing::TestWithParam<RaycastCase> {};

TEST_P(RaycastOrder, TopmostTargetTakesThePointer) {
    TestWorld world;
    RaycastScene scene;
    GetParam().build(scene);
    // One frame passes between building and asking, so the raycast sees the finished scene, with
    // the flags, masks and groups that were set after the objects were made.
    world.Step();
    GameObject* hit = EventSystem::Current().RaycastObject(kCentre);
    // A null hit becomes an empty string, so a case that expects nothing is compared in the same
    // way as one that expects a name.
    EXPECT_EQ(hit ? hit->GetName() : std::string(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastOrder,
    ::testing::Values(
        RaycastCase{"HigherSortingLayerWins",
                    [](RaycastScene&) {
                        // The layer is compared before the order: GUI at -5 beats Default at 100,
                        // although "loud" is made later and has the higher number.
                        Canvas* gui = MakeCanvas("Gui", "GUI", -5);
                        MakeImage(gui->transform(), "gui", {0, 0}, {100, 100});
                        Canvas* loud = MakeCanvas("Loud", "Default", 100);
                        MakeImage(loud->transform(), "loud", {0, 0}, {100, 100});
                    },
                    "gui"},
        RaycastCase{"HigherOrderWinsInALayer",
                    [](RaycastScene&) {
                        // The winner is made first, so creation order cannot explain the result:
                        // that would favour "two".
                        Canvas* a = MakeCanvas("A", "Default", 3);
                        MakeImage(a->transform(), "three", {0, 0}, {100, 100});
                        Canvas* b = MakeCanvas("B", "Default", 2);
                        MakeImage(b->transform(), "two", {0, 0}, {100, 100});
                    },
                    "three"},
        RaycastCase{"LowerOrderStaysBelow",
                    [](RaycastScene&) {
                        Canvas* under = MakeCanvas("Under", "Default", -1);
                        MakeImage(under->transform(), "under", {0, 0}, {100, 100});
                    },
                    "floor"},
        RaycastCase{"LaterSiblingOnTop",
                    [](RaycastScene& s) {
                        MakeImage(s.low->transform(), "first", {0, 0}, {100, 100});
                        // Spans x = 510 to 610 while "first" spans 490 to 590. Both cover x = 540,
                        // so the sibling order alone decides between them.
                        MakeImage(s.low->transform(), "second", {20, 0}, {100, 100});
                    },
                    "second"},
        RaycastCase{"SiblingOrderChanged",
                    [](RaycastScene& s) {
                        MakeImage(s.low->transform(), "first", {0, 0}, {100, 100});
                        Image* second = MakeImage(s.low->transform(), "second", {20, 0}, {100, 100});
                        // The children start as floor, first, second. This call gives second,
                        // floor, first, and the next gives floor, second, first, which leaves
                        // "first" on top.
                        second->transform()->SetAsFirstSibling();
                        s.floor->transform()->SetAsFirstSibling();
                    },
                    "first"},
        RaycastCase{"ChildOverParent",
                    [](RaycastScene& s) {
                        Image* parent = MakeImage(s.low->transform(), "parent", {0, 0}, {300, 300});
                        MakeImage(parent->transform(), "child", {0, 0}, {50, 50});
                    },
                    "child"},
        RaycastCase{"GroupThatBlocksNothing",
                    [](RaycastScene& s) {
                        Image* top = MakeImage(s.low->transform(), "top", {0, 0}, {300, 300});
                        MakeImage(top->transform(), "inner", {0, 0}, {50, 50});
                        // The group covers the image on its own object as well as the child below
                        // it, so both drop out and the pointer falls through to the floor.
                        top->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
                    },
                    "floor"},
        RaycastCase{"GroupIgnoringParentsBlocksAgain",
                    [](RaycastScene& s) {
                        RectTransform* top = MakeRect(s.low->transform(), "top", {0, 0}, {300, 300});
                        top->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
                        Image* inner = MakeImage(top, "inner", {0, 0}, {50, 50});
                        // Cuts this object off from the group above it, whose false then no longer
                        // counts. Its own blocksRaycasts stays at the default, which lets it be
                        // hit.
                        inner->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
                    },
                    "inner"},
        RaycastCase{"RaycastTargetOff",
                    [](RaycastScene& s) { MakeImage(s.low->transform(), "ghost", {0, 0}, {100, 100})->raycastTarget = false; },
                    "floor"},
        RaycastCase{"DisabledImage",
                    [](RaycastScene& s) { MakeImage(s.low->transform(), "off", {0, 0}, {100, 100})->SetEnabled(false); },
                    "floor"},
        RaycastCase{"InactiveObject",
                    [](RaycastScene& s) { MakeImage(s.low->transform(), "hidden", {0, 0}, {100, 100})->gameObject()->SetActive(false); },
                    "floor"},
        RaycastCase{"MaskedChildOutsideItsMask",
                    [](RaycastScene& s) {
                        // The mask spans x = 790 to 890. Its child is centred back at x = 540 and
                        // spans 440 to 640, so it covers the point with a part that the mask cuts
                        // away.
                        RectTransform* mask = MakeRect(s.low->transform(), "mask", {300, 0}, {100, 100});
                        mask->gameObject()->AddComponent<RectMask2D>();
                        // Reaches back over the screen centre, outside the mask's rectangle.
                        MakeImage(mask, "wide", {-300, 0}, {200, 200});
                    },
                    "floor"},
        RaycastCase{"MaskedChildInsideItsMask",
                    [](RaycastScene& s) {
                        RectTransform* mask = MakeRect(s.low->transform(), "mask", {0, 0}, {100, 100});
                        mask->gameObject()->AddComponent<RectMask2D>();
                        // The mask cuts this image from 400 units down to x = 490 to 590, which
                        // still holds the point at 540.
                        MakeImage(mask, "inside", {0, 0}, {400, 400});
                    },
                    "inside"},
        RaycastCase{"NestedCanvasOverridingSorting",
                    [](RaycastScene& s) {
                        RectTransform* holder = MakeRect(s.low->transform(), "holder", {0, 0}, {300, 300});
                        auto* nested = holder->gameObject()->AddComponent<Canvas>();
                        // Gives the nested canvas a place of its own in the sorting. At -1 it goes
                        // below the outer canvas at 0, so the floor covers it although "nested"
                        // sits deeper in the same tree.
                        nested->overrideSorting = true;
                        nested->sortingOrder = -1;
                        MakeImage(holder, "nested", {0, 0}, {100, 100});
                    },
                    "floor"},
        RaycastCase{"PaddingReachesBeyondTheDrawing",
                    [](RaycastScene& s) {
                        // The drawing starts 30 pixels right of the point; its target reaches 40 further.
                        MakeImage(s.low->transform(), "padded", {80, 0}, {100, 100})->raycastPadding = {-40, 0, 0, 0};
                    },
                    "padded"},
        RaycastCase{"PaddingShrinksTheTarget",
                    [](RaycastScene& s) {
                        // Positive padding moves an edge inwards: the left edge goes from x = 490
                        // to 550, past the point at 540.
                        MakeImage(s.low->transform(), "narrowed", {0, 0}, {100, 100})->raycastPadding = {60, 0, 0, 0};
                    },
                    "floor"},
        RaycastCase{"EachSideReachesOnlyAsFarAsItsPadding",
                    [](RaycastScene& s) {
                        // The padding runs left, bottom, right, top. This image starts at y = 990,
                        // 30 above the point, and -40 at the bottom brings its target down to 950,
                        // so it is hit.
                        MakeImage(s.low->transform(), "above", {0, 80}, {100, 100})->raycastPadding = {0, -40, 0, 0};
                        // The right edge is at x = 510 and -20 takes the target to 530, 10 short
                        // of the point. As the later sibling this image would win if it reached,
                        // so "above" shows that it does not.
                        MakeImage(s.low->transform(), "left", {-80, 0}, {100, 100})->raycastPadding = {0, 0, -20, 0};
                    },
                    "above"},
        RaycastCase{"PaddedChildStillCutByItsMask",
                    [](RaycastScene& s) {
                        RectTransform* mask = MakeRect(s.low->transform(), "mask", {100, 0}, {100, 100});
                        mask->gameObject()->AddComponent<RectMask2D>();
                        // The padded target spans x = 490 to 790 and would cover 540, but the mask
                        // starts at 590. The mask therefore has to cut the padded target and not
                        // just the drawing.
                        MakeImage(mask, "reaching", {0, 0}, {100, 100})->raycastPadding = {-100, -100, -100, -100};
                    },
                    "floor"},
        RaycastCase{"OutsideEverything", [](RaycastScene& s) { s.floor->SetEnabled(false); }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs of the same line count once, so drag frames read as one "x.drag".
std::vector<std::string> Collapse(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    // Only neighbours merge: drag, drag, end, drag becomes drag, end, drag, so the order still
    // shows. The empty test has to come before back(), which must not be called on an empty
    // vector.
    for (const auto& l : lines)
        if (out.empty() || out.back() != l) out.push_back(l);
    return out;
}

// On screen, with y growing upwards, the panel covers x = 240 to 840 and y = 260 to 860. The item
// covers x = 490 to 590 and y = 510 to 610 inside it. The left and right images start at y = 1260,
// clear of the panel, and back lies under them all.
struct SequenceScene {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* back = MakeImage(canvas->transform(), "back", {0, 0}, {1080, 1920});
    Image* panel = MakeImage(canvas->transform(), "panel", {0, -400}, {600, 600});
    Image* item = MakeImage(panel->transform(), "item", {0, 0}, {100, 100});
    Image* left = MakeImage(canvas->transform(), "left", {-300, 400}, {200, 200});
    Image* right = MakeImage(canvas->transform(), "right", {300, 400}, {200, 200});
};

// build attaches the handlers before the first frame, and act then plays the input. An empty
// expected list means that no press or drag may reach a journal.
struct SequenceCase {
    const char* name;
    std::function<void(SequenceScene&)> build;
    std::function<void(TestInput&)> act;
    std::vector<std::string> expected;
};

class PointerSequence : public ::testing::TestWithParam<SequenceCase> {
protected:
    // The lines outlive a case, so without this the events of an earlier case would stand in front
    // of the expected ones.
    void SetUp() override { PointerJournal::Lines().clear(); }
};

// These are the middles of the item, left and right images. The item takes its offset from the
// panel, so its y is 960 - 400 = 560.
constexpr Vector2 kItem{540, 560};
constexpr Vector2 kLeft{240, 1360};
constexpr Vector2 kRight{840, 1360};

TEST_P(PointerSequence, EventsArriveInOrder) {
    TestWorld world;
    SequenceScene scene;
    GetParam().build(scene);
    TestInput input(world);
    // Gives the components added by build a frame in the world before the first input arrives.
    world.Step();
    GetParam().act(input);
    // The tables list presses and drags. Enter and exit events are checked separately, from
    // Lines(), in a test further down.
    EXPECT_EQ(Collapse(PointerJournal::Presses()), GetParam().expected);
}

// The two drags handled by the item lie on either side of the threshold: {6, 6} is about 8.5 units
// long and stays a tap, while 40 units start a drag. The longer one ends at x = 580, still inside
// the item's edge at 590, so a click follows. When the finger is released over the left image
// instead, the item still gets its up, because it took the press, but no click.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerSequence,
    ::testing::Values(
        SequenceCase{"Tap",
                     [](SequenceScene& s) { s.item->gameObject()->AddComponent<PointerJournal>(); },
                     [](TestInput& in) { in.Tap(kItem); },
                     {"item.down", "item.up", "item.click"}},
        SequenceCase{"MoveBelowThresholdStaysATap",
                     [](SequenceScene& s) { s.item->gameObject()->AddComponent<DragJournal>(); },
                     [](TestInput& in) { in.Drag(kItem, kItem + Vector2{6, 6}, 3); },
                     {"item.down", "item.up", "item.click"}},
        SequenceCase{"DragPastThresholdOnTheSameObject",
                     [](SequenceScene& s) { s.item->gameObject()->AddComponent<DragJournal>(); },
                     [](TestInput& in) { in.Drag(kItem, kItem + Vector2{40, 0}, 8); },
                     {"item.down", "item.begin", "item.drag", "item.end", "item.up", "item.click"}},
        SequenceCase{"DragFromAChildReachesTheParent",
                     [](SequenceScene& s) {
                         // The item handles presses but not drags, so the drag climbs to the
                         // panel. The finger goes from y = 560 to 760, below the panel's top at
                         // 860. The item gets its up straight after the panel's begin, and no
                         // click follows at the release.
                         s.item->gameObject()->AddComponent<PointerJournal>();
                         s.panel->gameObject()->AddComponent<DragJournal>();
                     },
                     [](TestInput& in) { in.Drag(kItem, kItem + Vector2{0, 200}, 8); },
                     // The drag went to another object than the press, so the press ends at once.
                     {"item.down", "panel.begin", "item.up", "panel.drag", "panel.end"}},
        SequenceCase{"ReleasedElsewhereGivesNoClick",
                     [](SequenceScene& s) { s.item->gameObject()->AddComponent<PointerJournal>(); },
                     [](TestInput& in) { in.Drag(kItem, kLeft, 4); },
                     {"item.down", "item.up"}},
        SequenceCase{"DisabledHandlerPassesToParent",
                     [](SequenceScene& s) {
                         // The item's image is still what the pointer hits. Its disabled component
                         // does not count as a handler, so down, up and click climb to the panel.
                         s.item->gameObject()->AddComponent<PointerJournal>()->SetEnabled(false);
                         s.panel->gameObject()->AddComponent<PointerJournal>();
                     },
                     [](TestInput& in) { in.Tap(kItem); },
                     {"panel.down", "panel.up", "panel.click"}},
        SequenceCase{"NonInteractableButtonTakesThePress",
                     [](SequenceScene& s) {
                         s.panel->gameObject()->AddComponent<PointerJournal>();
                         auto* b = s.item->gameObject()->AddComponent<Button>();
                         // A button that cannot be used still takes the press, so the panel's
                         // journal stays silent. The listener writes to the same journal, which
                         // lets a wrongly fired onClick be recorded too.
                         b->interactable = false;
                         b->onClick.AddListener([] { PointerJournal::Lines().push_back("onClick"); });
                     },
                     [](TestInput& in) { in.Tap(kItem); },
                     {}},
        SequenceCase{"TwoTouchesTwoStreams",
                     [](SequenceScene& s) {
                         s.left->gameObject()->AddComponent<PointerJournal>();
                         s.right->gameObject()->AddComponent<PointerJournal>();
                     },
                     [](TestInput& in) {
                         // The touches are released in the opposite order to their presses. Each
                         // up and click must find its object by touch id, so right finishes while
                         // left is still held.
                         in.TouchDown(0, kLeft);
                         in.TouchDown(1, kRight);
                         in.StepWorld();
                         in.TouchUp(1);
                         in.StepWorld();
                         in.TouchUp(0);
                         in.StepWorld();
                     },
                     {"left.down", "right.down", "right.up", "right.click", "left.up", "left.click"}},
        SequenceCase{"MouseClick",
                     [](SequenceScene& s) { s.item->gameObject()->AddComponent<PointerJournal>(); },
                     [](TestInput& in) { in.Click(kItem); },
                     {"item.down", "item.up", "item.click"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EventSystem, EnterAndExitFollowTheHierarchy) {
    TestWorld world;
    // A plain TEST has no SetUp to do this.
    PointerJournal::Lines().clear();
    SequenceScene s;
    s.panel->gameObject()->AddComponent<PointerJournal>();
    s.item->gameObject()->AddComponent<PointerJournal>();
    s.left->gameObject()->AddComponent<PointerJournal>();
    TestInput input(world);
    // x = 740 is inside the panel but 150 past the item's edge at 590, so the first step enters
    // the panel alone.
    input.MouseMove(kItem + Vector2{200, 0});
    world.Step();
    // Moving onto the child gives item.enter without panel.exit: a parent stays entered while the
    // pointer is over its descendant.
    input.MouseMove(kItem);
    world.Step();
    // Leaving runs from the inside out, and the exits come before the new enter: item.exit,
    // panel.exit, left.enter.
    input.MouseMove(kLeft);
    world.Step();
    EXPECT_EQ(PointerJournal::Lines(),
              (std::vector<std::string>{"panel.enter", "item.enter", "item.exit", "panel.exit", "left.enter"}));
}

TEST(EventSystem, ClickCountsRepeatedPresses) {
    TestWorld world;
    SequenceScene s;
    // Keeps the click count carried by the event, which a journal line such as "item.click" does
    // not show.
    struct Counter : PointerJournal {
        int lastCount = 0;
        void OnPointerClick(PointerEventData& e) override { lastCount = e.clickCount; }
    };
    // Ownership moves to the game object with the unique_ptr. The raw pointer is for reading the
    // count, and the cast holds because the instance handed over is a Counter.
    auto* counter = static_cast<Counter*>(s.item->gameObject()->AddComponentInstance(std::make_unique<Counter>()));
    TestInput input(world);
    input.Tap(kItem);
    EXPECT_EQ(counter->lastCount, 1);
    input.Tap(kItem);
    EXPECT_EQ(counter->lastCount, 2);
    // Half a second of world time ends the run of clicks, so the next count is 1 again and not 3.
    world.RunFor(0.5);
    input.Tap(kItem);
    EXPECT_EQ(counter->lastCount, 1);
}

TEST(EventSystem, AThrowingHandlerIsLoggedAndTheFrameGoesOn) {
    TestWorld world;
    SequenceScene s;
    struct Thrower : PointerJournal {
        // Thrown while Tap is running. If the event system let it through, the test would end
        // there and never reach the log check.
        void OnPointerDown(PointerEventData&) override { throw std::runtime_error("boom"); }
    };
    s.item->gameObject()->AddComponentInstance(std::make_unique<Thrower>());
    TestInput input(world);
    input.Tap(kItem);
    EXPECT_TRUE(world.log().Contains(LogLevel::Exception, "boom"));
}

}  // namespace

namespace {

// A finger resting at the centre over "under" (a full-screen image), with "side" on a panel of
// a higher canvas, off to the left; each case changes the scene without moving the finger.
struct RestingFinger {
    // The world comes first because input is bound to it, and the constructor's body touches down
    // once both canvases are built.
    TestWorld world;
    TestInput input{world};
    Canvas* low = MakeCanvas("LowCanvas");
    Image* under = MakeImage(low->transform(), "under", {0, 0}, {1080, 1920});
    Canvas* high = MakeCanvas("HighCanvas", "Default", 1);
    // Has no image, so it does not catch the finger although it fills the higher canvas. The side
    // image on it spans x = 90 to 190, well left of the finger at 540.
    RectTransform* panel = MakeRect(high->transform(), "panel", {0, 0}, {1080, 1920});
    Image* side = MakeImage(panel, "side", {-400, 0}, {100, 100});

    RestingFinger() {
        input.TouchDown(0, kCentre);
        world.StepFrames(3);
    }
    [[nodiscard]] std::string Current() const {
        // Reads the raycast stored with touch 0 instead of asking for a new one, so it shows what
        // the frame itself worked out. A missing pointer and an empty hit both give "".
        const PointerEventData* d = EventSystem::Current().GetPointer(0);
        GameObject* go = d ? d->pointerCurrentRaycast.gameObject.Get() : nullptr;
        return go ? go->GetName() : "";
    }
};

// A change may step the world itself when it needs an earlier state to settle first. The test then
// adds one more step before it looks.
struct RestingCase {
    const char* name;
    std::function<void(RestingFinger&)> change;
    const char* expected;  // the object under the finger on the next frame, "" for nothing
};

// GoogleTest finds this by argument-dependent lookup and prints the name; otherwise it would fall
// back to dumping the bytes of the struct.
void PrintTo(const RestingCase& c, std::ostream* os) { *os << c.name; }

class RestingPointerRaycast : public ::testing::TestWithParam<RestingCase> {};

TEST_P(RestingPointerRaycast, SeesTheChangeOnTheNextFrame) {
    RestingFinger s;
    // Stops the case if the start is wrong. Some cases expect "under" at the end as well, and that
    // means something only from a known start.
    ASSERT_EQ(s.Current(), "under");
    GetParam().change(s);
    s.world.Step();
    EXPECT_EQ(s.Current(), GetParam().expected);
}

// Scaling the side image by 10 about its middle at x = 140 stretches it from -360 to 640, over the
// finger at 540. Moving the panel by 400 brings it there too, with its own anchored position
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Changes, RestingPointerRaycast,
    ::testing::Values(
        RestingCase{"TargetMovedUnderTheFinger",
                    [](RestingFinger& s) { s.side->rectTransform()->SetAnchoredPosition({0, 0}); }, "side"},
        RestingCase{"TargetScaledUnderTheFinger",
                    [](RestingFinger& s) { s.side->transform()->SetLocalScale({10, 10, 1}); }, "side"},
        RestingCase{"ParentMovedUnderTheFinger",
                    [](RestingFinger& s) { s.panel->SetAnchoredPosition({400, 0}); }, "side"},
        RestingCase{"NewTargetAdded",
                    [](RestingFinger& s) { MakeImage(s.high->transform(), "added", {0, 0}, {100, 100}); }, "added"},
        RestingCase{"TargetActivated",
                    [](RestingFinger& s) {
                        Image* late = MakeImage(s.high->transform(), "late", {0, 0}, {100, 100});
                        late->gameObject()->SetActive(false);
                        // One frame passes with the object inactive, so its activation is a change
                        // of its own and not part of adding it.
                        s.world.Step();
                        late->gameObject()->SetActive(true);
                    },
                    "late"},
        RestingCase{"TargetDeactivated", [](RestingFinger& s) { s.under->gameObject()->SetActive(false); }, ""},
        // Each canvas keeps its own answer while its tree stands still; these move one tree and
        // check that the other's kept answer and the moved one's new answer combine rightly.
        RestingCase{"LowerTargetMovedAway",
                    [](RestingFinger& s) { s.under->rectTransform()->SetAnchoredPosition({2000, 0}); }, ""},
        RestingCase{"UpperCanvasMovesWhileLowerTargetMovesAway",
                    [](RestingFinger& s) {
                        // Moves the upper tree without bringing its image to the finger, so that
                        // canvas must find nothing again. The lower image now starts at x = 2000,
                        // which leaves no hit at all.
                        s.panel->SetAnchoredPosition({0, 5});
                        s.under->rectTransform()->SetAnchoredPosition({2000, 0});
                    },
                    ""},
        RestingCase{"UpperTargetLeavesWhileLowerMoves",
                    [](RestingFinger& s) {
                        s.side->rectTransform()->SetAnchoredPosition({0, 0});
                        // Makes the side image the current hit, so there is an old answer to drop.
                        // Afterwards both trees change in one frame, and the lower image, now from
                        // x = 10 to 1090, must take over.
                        s.world.Step();
                        s.side->rectTransform()->SetAnchoredPosition({-400, 0});
                        s.under->rectTransform()->SetAnchoredPosition({10, 0});
                    },
                    "under"},
        RestingCase{"LowerMovesUnderAHeldUpperTarget",
                    [](RestingFinger& s) {
                        s.side->rectTransform()->SetAnchoredPosition({0, 0});
                        s.world.Step();
                        // The lower canvas changes and still has a hit to offer, but that must not
                        // displace the target on the upper canvas, which stood still.
                        s.under->rectTransform()->SetAnchoredPosition({10, 0});
                    },
                    "side"},
        RestingCase{"TargetDisabled", [](RestingFinger& s) { s.under->SetEnabled(false); }, ""},
        RestingCase{"RaycastTargetSwitchedOff", [](RestingFinger& s) { s.under->raycastTarget = false; }, ""},
        RestingCase{"CanvasesReordered",
                    [](RestingFinger& s) {
                        s.side->rectTransform()->SetAnchoredPosition({0, 0});
                        s.world.Step();
                        // Nothing moves in either tree. Raising this canvas from 0 to 2 puts it
                        // above the other at 1, so the finger passes from "side" to "under".
                        s.low->sortingOrder = 2;
                    },
                    "under"}),
    [](const ::testing::TestParamInfo<RestingCase>& info) { return std::string(info.param.name); });

}  // namespace
