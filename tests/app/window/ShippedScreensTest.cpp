// The shipped game drawn offscreen and played through the window's input mapping: the loading
// scene offline, the level picture, its items and the slot bar on screen, a zoomed-in level with
// an item tappable, the win panel, the level list, and
// mouse drag, wheel and Ctrl+drag reaching the zoom view the way a player's would.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/window/InputMapper.h"
#include "engine/Engine.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneDocuments.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/input/InputState.h"
#include "engine/ui/Text.h"
#include "engine/testing/TestWorld.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/ItemFind.h"
#include "game/gameplay/ItemFindSlot.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/SpawnLevelManager.h"
#include "game/gameplay/Vistrel.h"
#include "game/localisation/Localization.h"
#include "game/screens/SelectLevelPopUp.h"
#include "game/screens/TargetIndicator.h"
#include "game/screens/TargetObject.h"
#include "game/screens/UIController.h"
#include "game/screens/SelectLevelSlot.h"
#include "game/screens/UIManager.h"
#include "game/screens/WinPopUp.h"
#include "tests/support/OffscreenFrontend.h"
#include "tests/support/ConsentAnswered.h"

using namespace engine;
using lumora::window::InputMapper;
using lumora_test::OffscreenFrontend;

namespace {

// Half the game's screen, as the default window shows it.
constexpr int kWindowW = 540, kWindowH = 960;

// Coordinates are window pixels with y down, as SDL reports them. The cast drops fractions, so a
// point at 370.5 lands on 370.
SDL_Event Button(bool down, Vector2 window) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(window.x);
    e.button.y = static_cast<Sint32>(window.y);
    return e;
}

SDL_Event Motion(Vector2 window) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(window.x);
    e.motion.y = static_cast<Sint32>(window.y);
    return e;
}

class ShippedScreens : public ::testing::Test {
protected:
    void SetUp() override {
        ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
        ASSERT_TRUE(SceneDocuments::Install());
        mapper.SetViewport(kWindowW, kWindowH, 1080, 1920);
    }
    void TearDown() override {
        SDL_SetModState(KMOD_NONE);
        ContentFolder::Set({});
    }

    // Boots the loading scene and plays on until the level at `position` is in the zoom view.
    void BootLevel(int position) {
        lumora_test::AnswerConsent();
        StartupHooks::RunBeforeSceneLoad();
        SceneManager::LoadFirstScene();
        // Loading runs in coarse steps of 0.05 s, so the 15 s limit below is about 300 frames. The
        // step goes to 1/60 s at the end because the drags send one motion per frame and need fine
        // frames.
        world.SetStep(0.05);
        world.StepFrames(2);
        DataManager::SetCurrentLevel(position);
        // The item list is static and is filled only once the level has been spawned, which makes
        // it the sign that loading got this far.
        ASSERT_TRUE(world.RunUntil([] { return !LevelManager::itemFinds.empty(); }, 15));
        world.RunFor(3.5);  // the loading scene goes, the zoom view is handed the level
        world.SetStep(1.0 / 60.0);
        // Looked up only after the waits, since the level manager comes with the spawned level.
        level = Object::FindObjectOfType<LevelManager>();
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(level->content);
    }
    // Needs a BootLevel that succeeded: level is null before it, and BootLevel is what checks that
    // content is set.
    RectTransform& Picture() { return *level->content; }
    // A window point over a screen point (y up, 1080 x 1920).
    static Vector2 ToWindow(Vector2 screen) { return {screen.x / 2, (1920 - screen.y) / 2}; }
    // A drag takes steps + 2 frames: one for the press, one for each motion and one for the
    // release, 14 by default. Each event gets its own frame so that the game sees the pointer
    // travel instead of jump.
    void Drag(Vector2 fromWindow, Vector2 toWindow, int steps = 12) {
        mapper.Handle(Button(true, fromWindow));
        world.Step();
        for (int i = 1; i <= steps; ++i) {
            // The cast keeps the division in float; with integers each motion but the last would
            // stay at the start. The last one, i == steps, lands on toWindow, so the release adds
            // no movement.
            mapper.Handle(Motion(Vector2::Lerp(fromWindow, toWindow, static_cast<float>(i) / steps)));
            world.Step();
        }
        mapper.Handle(Button(false, toWindow));
        world.Step();
    }
    // The part of an item's rectangle on screen clear of the header and the slot bar.
    static Rect VisiblePart(ItemFind& item) {
        Rect r = OffscreenFrontend::ScreenRectOf(*item.gameObject());
        // Clips to the full width and to heights 300 to 1700. A rectangle covering x -50 to 150
        // and y 250 to 450 becomes x 0 to 150 and y 300 to 450, which is 150 x 150.
        float x0 = std::max(r.x, 0.0f), x1 = std::min(r.xMax(), 1080.0f);
        float y0 = std::max(r.y, 300.0f), y1 = std::min(r.yMax(), 1700.0f);
        // Without overlap the sizes would come out negative, and two negative sides would multiply
        // to a positive area. The empty Rect makes the visible share 0 instead.
        return x1 > x0 && y1 > y0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
    }
    // Samples ChangedWhenHidden takes over the visible part (every 4 screen pixels).
    static int VisibleSamples(ItemFind& item) {
        Rect v = VisiblePart(item);
        // One sample stands for a 4 x 4 block: a visible part of 200 x 120 gives 50 * 30 = 1500
        // samples.
        return static_cast<int>((v.width / 4) * (v.height / 4));
    }
    // The item most of whose rectangle is on screen, or null.
    ItemFind* ItemOnScreen(bool tappableOnly = false) {
        ItemFind* best = nullptr;
        // The starting value is also the threshold: an item needs more than 60% of its rectangle
        // in the clear band to be returned at all. A 200 x 100 item with 50 pixels cut off at the
        // left has a share of 0.75 and qualifies.
        float bestShare = 0.6f;
        for (auto& ref : LevelManager::itemFinds) {
            ItemFind* item = ref.Get();
            // Entries can be null or switched off, and neither kind has anything on screen to
            // measure.
            if (!item || !item->gameObject()->activeInHierarchy()) continue;
            if (tappableOnly && !item->CanSeeItem()) continue;
            Rect r = OffscreenFrontend::ScreenRectOf(*item->gameObject());
            Rect v = VisiblePart(*item);
            // An item with no area gets share 0, which avoids dividing by zero and keeps it out of
            // the choice.
            float share = r.width * r.height > 0 ? v.width * v.height / (r.width * r.height) : 0;
            if (share > bestShare) {
                best = item;
                bestShare = share;
            }
        }
        return best;
    }
    // Drags the picture (as a player would, with the mouse) until an item is on screen.
    ItemFind* PanToAnItem(bool tappableOnly = false) {
        // The first suitable item only gives the drags a direction. The item returned is whichever
        // one ItemOnScreen finds, and that may be another that came into view on the way.
        ItemFind* target = nullptr;
        for (auto& ref : LevelManager::itemFinds)
            if (ItemFind* item = ref.Get(); item && (!tappableOnly || item->CanSeeItem())) {
                target = item;
                break;
            }
        // With no suitable item the loop is skipped; otherwise 40 drags are the limit, so a
        // picture that cannot pan any further does not hang the test.
        for (int tries = 0; tries < 40 && target; ++tries) {
            if (ItemFind* shown = ItemOnScreen(tappableOnly)) return shown;
            Rect r = OffscreenFrontend::ScreenRectOf(*target->gameObject());
            // Height 1000 is the middle of the 300 to 1700 band that VisiblePart accepts, so an
            // item brought there has the most room around it.
            Vector2 towardCentre = Vector2{540, 1000} - r.center();
            float len = towardCentre.magnitude();
            // The item is already centred; going on would divide by a length close to zero just
            // below.
            if (len < 1) break;
            // Half the way, at most 400 pixels: the pan view's inertia carries the rest.
            Vector2 move = towardCentre * (std::min(len * 0.5f, 400.0f) / len);
            // An item 1000 pixels away is dragged 400, the cap, and one 300 pixels away is dragged
            // 150. Each drag starts at the centre again, so the pointer stays within the window.
            Drag(ToWindow({540, 1000}), ToWindow(Vector2{540, 1000} + move));
            // Inertia has to run down before the item is measured again, or the next drag would be
            // worked out from a moving picture.
            world.RunFor(0.5);
        }
        // The loop looks before each drag, so the result of the last one is still unchecked here.
        return ItemOnScreen(tappableOnly);
    }
    float Zoom() { return Picture().localScale().x; }

    // The order of these members matters: input refers to a module inside world, mapper is built
    // on input and view on world. They are destroyed in reverse, so world goes last.
    engine::testing::TestWorld world;
    InputState& input = world.runtime().Module<InputState>();
    InputMapper mapper{input};
    OffscreenFrontend view{world, kWindowW, kWindowH};
    // Null until BootLevel finds it; the offline test boots by itself and leaves it unset.
    LevelManager* level = nullptr;
};

TEST_F(ShippedScreens, TheLoadingSceneShowsTheNoInternetOverlayWhileOffline) {
    // Set before the first scene loads, so the boot is offline from its first frame.
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    lumora_test::AnswerConsent();
    StartupHooks::RunBeforeSceneLoad();
    SceneManager::LoadFirstScene();
    world.SetStep(0.05);
    world.RunFor(2);
    // The loading scene must still be there after two seconds: while offline the game does not
    // move on to the level.
    EXPECT_TRUE(SceneManager::GetSceneByName("Preload").IsValid());
    Text* message = nullptr;
    for (Text* t : Object::FindObjectsOfType<Text>())
        if (t->text().find("internet") != std::string::npos) message = t;
    ASSERT_NE(message, nullptr);
    view.Draw();
    // A copy of the rectangle, so the same area can be sampled again after the overlay has gone.
    Rect r = OffscreenFrontend::ScreenRectOf(*message->gameObject());
    int lit = 0;
    // Counts bright samples on a 4-pixel grid, bright meaning that the colour's low byte is above
    // 160. The 40 asked for below stand for roughly 640 screen pixels.
    for (float y = r.y; y < r.yMax(); y += 4)
        for (float x = r.x; x < r.xMax(); x += 4) lit += (view.At({x, y}) & 0xFF) > 160;
    EXPECT_GT(lit, 40) << "the message's glyphs";
    EXPECT_LT(view.At({540, 1800}) & 0xFF, 40u) << "the dimmed backdrop";

    // Back online, the overlay goes and nothing of it is drawn.
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    world.RunFor(1.5);
    view.Draw();
    // The same area and the same brightness limit as before, so a count of 0 means that the glyphs
    // went and that nothing else there is bright enough to be taken for them.
    lit = 0;
    for (float y = r.y; y < r.yMax(); y += 4)
        for (float x = r.x; x < r.xMax(); x += 4) lit += (view.At({x, y}) & 0xFF) > 160;
    EXPECT_EQ(lit, 0);
}

TEST_F(ShippedScreens, TheFirstLevelShowsItsPictureItemsAndSlotBar) {
    BootLevel(1);
    view.Draw();
    EXPECT_GT(view.DistinctColours(), 60) << "the picture should be a drawing, not a flat fill";

    ItemFind* item = PanToAnItem();
    ASSERT_NE(item, nullptr);
    // The picture has moved since the earlier Draw, so a new frame is needed.
    view.Draw();
    // The drawings leave their box's corners clear; a tenth of it changing is the item itself.
    EXPECT_GT(view.ChangedWhenHidden(*item->gameObject()), VisibleSamples(*item) / 10) << item->gameObject()->GetName();

    // Each slot on screen shows its icon inside the slot bar's strip.
    ASSERT_TRUE(level->itemSlots);
    Rect bar = OffscreenFrontend::ScreenRectOf(*level->itemSlots.Get());
    // Counts the slots that were really compared. Without the minimum at the end, a bar whose
    // slots were all skipped would pass unnoticed.
    int checked = 0;
    for (auto& slotRef : level->itemFindSlots) {
        ItemFindSlot* slot = slotRef.Get();
        if (!slot || !slot->icon) continue;
        Rect icon = OffscreenFrontend::ScreenRectOf(*slot->icon->gameObject());
        if (icon.x < 0 || icon.xMax() > 1080) continue;  // scrolled out of the strip
        // One pixel of slack on both edges absorbs rounding in the layout.
        EXPECT_GE(icon.y, bar.y - 1);
        EXPECT_LE(icon.yMax(), bar.yMax() + 1);
        EXPECT_GT(view.ChangedWhenHidden(*slot->icon->gameObject()), 10) << slot->gameObject()->GetName();
        ++checked;
    }
    EXPECT_GE(checked, 3);
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);
}

TEST_F(ShippedScreens, PinchingInWithCtrlDragMakesAnItemTappableAndItIsDrawnThere) {
    BootLevel(2);
    Vistrel* zoom = Vistrel::Instance();
    ASSERT_NE(zoom, nullptr);
    float before = Zoom();
    // Ctrl is held through SDL's modifier state, with no key event sent.
    SDL_SetModState(KMOD_LCTRL);
    ItemFind* tappable = nullptr;
    for (int round = 0; round < 12 && !tappable; ++round) {
        // Window y runs down, so 300 screen pixels upward is a drag from (270, 480) to (270, 330).
        // One drag may not zoom far enough, hence up to 12 rounds that stop at the first tappable
        // item.
        Drag(ToWindow({540, 960}), ToWindow({540, 960 + 300}));
        world.RunFor(0.5);
        // Being visible to the player is not enough here: the item's button must exist and accept
        // clicks as well.
        for (auto& ref : LevelManager::itemFinds)
            if (ItemFind* item = ref.Get(); item && item->CanSeeItem() && item->button && item->button->interactable) {
                tappable = item;
                break;
            }
    }
    // Ctrl has to be up before PanToAnItem, whose drags are meant to pan and not to zoom.
    SDL_SetModState(KMOD_NONE);
    EXPECT_GT(Zoom(), before * 1.5f);
    ASSERT_NE(tappable, nullptr) << "no item became tappable at zoom " << Zoom();

    // Pan until a tappable item is on screen, then look at it.
    ItemFind* shown = PanToAnItem(true);
    ASSERT_NE(shown, nullptr);
    view.Draw();
    EXPECT_GT(view.ChangedWhenHidden(*shown->gameObject()), VisibleSamples(*shown) / 10) << shown->gameObject()->GetName();
    // Screenshots are written only if LUMORA_SHOTS names a folder. The frame is drawn anew because
    // the check above compared it with the item hidden.
    if (const char* dir = std::getenv("LUMORA_SHOTS")) {
        view.Draw();
        view.target().SavePng(std::string(dir) + "/zoomed.png");
    }
}

TEST_F(ShippedScreens, TheWinPanelIsDrawnAfterTheLastFind) {
    BootLevel(2);
    auto* spawner = Object::FindObjectOfType<SpawnLevelManager>();
    auto* ui = Object::FindObjectOfType<UIManager>();
    ASSERT_TRUE(spawner && spawner->buttonPickItem && ui && ui->winPopUp);
    world.SetStep(0.05);
    // Each round invokes the pick button's handler directly, without the window's input, and gives
    // the find two seconds to play out. The loop ends as soon as the win panel is active, and 40
    // rounds bound it.
    for (int i = 0; i < 40 && !ui->winPopUp->gameObject()->activeInHierarchy(); ++i) {
        spawner->buttonPickItem->onClick.Invoke();
        world.RunFor(2);
    }
    // The panel may still be on its way after the last pick, so it gets up to 20 more seconds.
    ASSERT_TRUE(world.RunUntil([ui] { return ui->winPopUp->gameObject()->activeInHierarchy(); }, 20));
    world.RunFor(2);  // the pop-in settles
    view.Draw();
    EXPECT_GT(view.DistinctColours(), 20);
    GameObject& panel = *ui->winPopUp->gameObject();
    Rect r = OffscreenFrontend::ScreenRectOf(panel);
    // Rules out a panel that is active but still scaled down or collapsed.
    ASSERT_GT(r.width, 100);
    int changed = view.ChangedWhenHidden(panel, 4);
    EXPECT_GT(changed, 50) << "the panel should cover the level picture";
    if (const char* dir = std::getenv("LUMORA_SHOTS")) {
        view.Draw();
        view.target().SavePng(std::string(dir) + "/win.png");
    }
}

// The win panel comes up in the player's language from the frame it is shown in: no frame of
// its template's English first.
TEST_F(ShippedScreens, TheWinPanelIsInThePlayersLanguageFromItsFirstFrame) {
    BootLevel(2);
    Localization::SetLanguage("French");
    auto* spawner = Object::FindObjectOfType<SpawnLevelManager>();
    auto* ui = Object::FindObjectOfType<UIManager>();
    ASSERT_TRUE(spawner && spawner->buttonPickItem && ui && ui->winPopUp);
    world.SetStep(0.05);
    auto shown = [ui] { return ui->winPopUp->gameObject()->activeInHierarchy(); };
    for (int i = 0; i < 40 && !shown(); ++i) {
        spawner->buttonPickItem->onClick.Invoke();
        world.RunUntil(shown, 2);
    }
    if (!shown()) world.RunUntil(shown, 20);
    ASSERT_TRUE(shown());
    // The frame that showed the panel has just ended, and it is what is drawn: its texts are
    // the French ones already.
    const auto french = Localization::Get("s_LevelComplete", "French");
    ASSERT_TRUE(french);
    bool titled = false;
    for (Text* text : ui->winPopUp->gameObject()->GetComponentsInChildren<Text>()) {
        EXPECT_NE(text->text(), "Level Complete!") << "a frame of English";
        titled = titled || text->text() == *french;
    }
    EXPECT_TRUE(titled) << "the title reads \"" << *french << "\"";
}

// The dark red of the save notice at the top of the screen.
bool IsNoticeRed(Uint32 rgb) {
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return r > 120 && g < 70 && b < 70;
}

// A win that cannot reach the disk is no secret kept from the player: a notice goes up over the
// game while saving fails, and comes down once a save works again.
TEST_F(ShippedScreens, AWinThatCannotBeSavedPutsUpANoticeUntilASaveWorksAgain) {
    BootLevel(2);
    auto* spawner = Object::FindObjectOfType<SpawnLevelManager>();
    auto* ui = Object::FindObjectOfType<UIManager>();
    ASSERT_TRUE(spawner && spawner->buttonPickItem && ui && ui->winPopUp);
    // Near the top, in the middle, where the notice sits.
    const Vector2 noticeAt{540, 1920 - 2 * (kWindowH / 40 + 4)};
    view.Draw();
    EXPECT_FALSE(IsNoticeRed(view.At(noticeAt)));
    const int frontier = DataManager::levelUnlockAmount();

    // A folder in the way of the save file: the save is written but cannot replace it.
    const auto prefs = world.dataFolder() / PlayerPrefs::kFileName;
    std::filesystem::remove(prefs);
    std::filesystem::create_directories(prefs / "in-the-way");
    world.SetStep(0.05);
    for (int i = 0; i < 40 && !ui->winPopUp->gameObject()->activeInHierarchy(); ++i) {
        spawner->buttonPickItem->onClick.Invoke();
        world.RunFor(2);
    }
    ASSERT_TRUE(world.RunUntil([ui] { return ui->winPopUp->gameObject()->activeInHierarchy(); }, 20));
    world.RunFor(2);
    EXPECT_NE(PlayerPrefs::SaveError().find("Is a directory"), std::string::npos) << PlayerPrefs::SaveError();
    EXPECT_EQ(DataManager::levelUnlockAmount(), frontier + 1) << "the win still counts in this run";
    view.Draw();
    EXPECT_TRUE(IsNoticeRed(view.At(noticeAt))) << std::hex << view.At(noticeAt);
    if (const char* dir = std::getenv("LUMORA_SHOTS")) view.target().SavePng(std::string(dir) + "/save-failed.png");
    ASSERT_FALSE(Application::Failures().empty());
    EXPECT_EQ(Application::Failures().back().rfind("progress could not be saved: ", 0), 0u);

    std::filesystem::remove_all(prefs);
    EXPECT_TRUE(PlayerPrefs::Save());
    view.Draw();
    EXPECT_FALSE(IsNoticeRed(view.At(noticeAt)));
    EXPECT_TRUE(Application::Failures().empty());
    PreferencesStore disk(prefs);
    ASSERT_EQ(disk.Load(), PreferencesStore::LoadResult::Loaded);
    EXPECT_EQ(disk.GetInt("levelUnlockAmount"), frontier + 1) << "the kept win reached the disk with that save";
}

TEST_F(ShippedScreens, TheLevelListOpensFromItsButtonAndIsDrawn) {
    BootLevel(2);
    auto* ui = Object::FindObjectOfType<UIManager>();
    ASSERT_TRUE(ui && ui->btnSelectLevel && ui->selectLevelPopUp);
    // A click on the HUD's level-list button, through the window's input.
    Rect button = OffscreenFrontend::ScreenRectOf(*ui->btnSelectLevel->gameObject());
    Vector2 at = ToWindow(button.center());
    mapper.Handle(Button(true, at));
    // Press and release fall in separate frames at the same point, so the game sees a click and
    // not a drag.
    world.Step();
    mapper.Handle(Button(false, at));
    world.Step();
    ASSERT_TRUE(world.RunUntil([ui] { return ui->selectLevelPopUp->gameObject()->activeInHierarchy(); }, 3));
    // Gives the list time to finish opening before it is drawn and its tiles are measured.
    world.RunFor(1.5);
    view.Draw();
    GameObject& list = *ui->selectLevelPopUp->gameObject();
    EXPECT_GT(view.ChangedWhenHidden(list, 4), 50);
    // Its tiles are drawn inside it.
    int tiles = 0;
    for (SelectLevelSlot* slot : Object::FindObjectsOfType<SelectLevelSlot>()) {
        Rect t = OffscreenFrontend::ScreenRectOf(*slot->gameObject());
        // Only tiles lying wholly on screen count, and hiding one must change more than 5 samples,
        // so a tile that is covered or clipped away does not pass as drawn.
        if (t.x >= 0 && t.xMax() <= 1080 && t.y >= 0 && t.yMax() <= 1920 && view.ChangedWhenHidden(*slot->gameObject(), 4) > 5)
            ++tiles;
    }
    EXPECT_GE(tiles, 3);
    if (const char* dir = std::getenv("LUMORA_SHOTS")) {
        view.Draw();
        view.target().SavePng(std::string(dir) + "/levels.png");
    }
}

TEST_F(ShippedScreens, AnItemBeyondTheScreenShowsItsArrowAtTheEdge) {
    BootLevel(2);
    ItemFind* item = nullptr;
    for (auto& ref : LevelManager::itemFinds)
        if (ItemFind* i = ref.Get(); i && (!item || i->transform()->position().x > item->transform()->position().x)) item = i;
    ASSERT_TRUE(item && item->transform()->position().x > 1080);
    item->gameObject()->AddComponent<TargetObject>();
    world.Step();
    auto* controller = UIController::Instance();
    ASSERT_TRUE(controller && controller->targetIndicators.size() == 1 && controller->targetIndicators[0]);
    TargetIndicator& indicator = *controller->targetIndicators[0];
    GameObject& arrow = *indicator.OffScreenTargetIndicator->gameObject();
    ASSERT_TRUE(arrow.activeInHierarchy());
    view.Draw();
    Rect r = OffscreenFrontend::ScreenRectOf(arrow);
    EXPECT_NEAR(r.center().x, 1060, 2) << "centred on the right edge line";
    EXPECT_GT(view.ChangedWhenHidden(arrow), 40) << "the arrow is drawn over the picture";
    if (const char* dir = std::getenv("LUMORA_SHOTS")) {
        view.Draw();
        view.target().SavePng(std::string(dir) + "/indicator.png");
    }
}

TEST_F(ShippedScreens, AMouseDragPansThePicture) {
    BootLevel(2);
    float zoom = Zoom();
    Vector3 before = Picture().position();
    // On screen this is 200 pixels right and 200 up; in the window it goes from (270, 510) to
    // (370, 410).
    Drag(ToWindow({540, 900}), ToWindow({740, 1100}));
    world.RunFor(1);
    Vector3 after = Picture().position();
    // Both axes must grow, which would catch a y axis flipped between window and screen. The limit
    // is loose because inertia and the pan's bounds affect the final position.
    EXPECT_GT(after.x - before.x, 50);
    EXPECT_GT(after.y - before.y, 50);
    // A drag without Ctrl must leave the scale alone.
    EXPECT_NEAR(Zoom(), zoom, 1e-4f);
}

TEST_F(ShippedScreens, ATrackpadPinchZoomsThePicture) {
    BootLevel(2);
    // The lookup stands in for a real device: it reports each touch id as a trackpad, so the
    // finger events are not taken for a touch screen.
    mapper.SetTouchTypeLookup([](SDL_TouchID) { return SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE; });
    float zoom = Zoom();
    // Finger positions are fractions of the pad from 0 to 1 and do not say where in the window the
    // pinch happens, so the pointer is put at mid-screen first.
    mapper.Handle(Motion(ToWindow({540, 960})));
    world.Step();
    auto finger = [](Uint32 type, SDL_FingerID id, float x) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = 0.5f;
        return e;
    };
    mapper.Handle(finger(SDL_FINGERDOWN, 1, 0.45f));
    mapper.Handle(finger(SDL_FINGERDOWN, 2, 0.55f));
    world.Step();
    for (int i = 1; i <= 20; ++i) {
        // The half gap grows from 0.06 to 0.25: the fingers go from 0.44 and 0.56 to 0.25 and
        // 0.75. From the touch-down gap of 0.1 to the final 0.5 they spread five-fold.
        float spread = 0.05f + 0.01f * static_cast<float>(i);
        mapper.Handle(finger(SDL_FINGERMOTION, 1, 0.5f - spread));
        mapper.Handle(finger(SDL_FINGERMOTION, 2, 0.5f + spread));
        world.Step();
    }
    // The fingers lift where their last motion left them, so the release adds no extra pinch.
    mapper.Handle(finger(SDL_FINGERUP, 1, 0.25f));
    mapper.Handle(finger(SDL_FINGERUP, 2, 0.75f));
    world.RunFor(1);
    // After a pinch the game is told that it runs on a handheld; the wheel test expects a desktop
    // instead.
    EXPECT_EQ(SystemInfo::deviceType(), DeviceType::Handheld);
    EXPECT_GT(Zoom(), zoom * 1.5f);
}

TEST_F(ShippedScreens, TheWheelZoomsOnADesktop) {
    BootLevel(2);
    float zoom = Zoom();
    SDL_Event motion = Motion(ToWindow({540, 960}));
    mapper.Handle(motion);
    world.Step();
    for (int i = 0; i < 6; ++i) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        // SDL carries the wheel movement as an integer and as a float, and both are filled in so
        // that they agree on one notch.
        e.wheel.preciseY = 1;
        e.wheel.y = 1;
        mapper.Handle(e);
        world.Step();
    }
    // Leaves time for a zoom that eases towards its target after the last notch.
    world.RunFor(1.5);
    EXPECT_EQ(SystemInfo::deviceType(), DeviceType::Desktop);
    EXPECT_GT(Zoom(), zoom * 1.2f);
}

}  // namespace
