// The shipped game on the screen shapes of phones and tablets, portrait and landscape: the game's
// screen the window gives each shape, and at level start the picture filling it, every HUD control
// on it, the level title clear of the buttons and the hidden level list wholly off it; the list
// and the settings opened through the window's input cover or sit inside the screen, every dialog
// fits with a margin, and the player bot wins the first level.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "app/window/GameScreen.h"
#include "app/window/InputMapper.h"
#include "engine/Engine.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneDocuments.h"
#include "engine/input/InputState.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/bot/PlayerBot.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/ItemFind.h"
#include "game/gameplay/LevelManager.h"
#include "game/screens/SelectLevelPopUp.h"
#include "game/screens/SelectLevelSlot.h"
#include "game/screens/SettingsDialog.h"
#include "game/screens/UIManager.h"
#include "game/screens/WinPopUp.h"
#include "tests/support/CaseName.h"
#include "tests/support/ConsentAnswered.h"
#include "tests/support/OffscreenFrontend.h"

using namespace engine;
using lumora::window::GameScreen;
using lumora::window::InputMapper;
using lumora_test::OffscreenFrontend;

namespace {

// Room a dialog's parts keep from every edge of the screen (about 15 dp on the design screen).
constexpr float kDialogMargin = 40;

struct Shape {
    const char* name;
    int width, height;  // the output (window, phone screen) in its own pixels
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name << " " << s.width << "x" << s.height; }

const Shape kShapes[] = {
    {"Phone", 540, 960},          {"TallPhone", 1080, 2400},        {"Tablet", 1536, 2048},
    {"Landscape", 960, 540},      {"LandscapeTablet", 2048, 1536},
};

bool Inside(const Rect& inner, const Rect& outer, float margin = 0) {
    const float slack = 0.5f;  // float corners of rects that sit exactly on an edge
    return inner.x >= outer.x + margin - slack && inner.y >= outer.y + margin - slack &&
           inner.xMax() <= outer.xMax() - margin + slack && inner.yMax() <= outer.yMax() - margin + slack;
}

float OverlapArea(const Rect& a, const Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ") " +
           std::to_string(static_cast<int>(r.width)) + " x " + std::to_string(static_cast<int>(r.height));
}

bool Under(const GameObject& go, const GameObject& ancestor) {
    for (const GameObject* g = &go; g; g = g->parent())
        if (g == &ancestor) return true;
    return false;
}

// Every part of `root` that draws or takes the pointer, active ones only.
std::vector<GameObject*> DrawnParts(GameObject& root) {
    std::vector<GameObject*> parts;
    std::vector<GameObject*> open{&root};
    while (!open.empty()) {
        GameObject* go = open.back();
        open.pop_back();
        if (!go->activeInHierarchy()) continue;
        if (go->GetComponent<Graphic>() || go->GetComponent<Selectable>()) parts.push_back(go);
        for (const auto& child : go->Children()) open.push_back(child.get());
    }
    return parts;
}

class ScreenShapes : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
        ASSERT_TRUE(SceneDocuments::Install());
        const GameScreen s = GameScreen::ForOutput(GetParam().width, GetParam().height);
        world.runtime().Module<InputState>().SetScreenSize(s.width, s.height);
        screen = {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
        mapper.SetViewport(GetParam().width, GetParam().height, s.width, s.height);
    }
    void TearDown() override { ContentFolder::Set({}); }

    // Launches the game as a returning player and plays on until the first level stands.
    void BootFirstLevel() {
        lumora_test::AnswerConsent();
        StartupHooks::RunBeforeSceneLoad();
        SceneManager::LoadFirstScene();
        world.SetStep(0.05);
        ASSERT_TRUE(world.RunUntil([] { return !LevelManager::itemFinds.empty(); }, 15));
        world.RunFor(3.5);  // the loading scene goes, the zoom view is handed the level
        world.SetStep(1.0 / 60.0);
        level = Object::FindObjectOfType<LevelManager>();
        ui = Object::FindObjectOfType<UIManager>();
        ASSERT_TRUE(level && level->content && ui && ui->selectLevelPopUp);
    }
    // A click at a screen point through the window's input, as a player's mouse makes it.
    void Click(Vector2 at) {
        const float sx = GetParam().width / screen.width, sy = GetParam().height / screen.height;
        SDL_Event e{};
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Sint32>(at.x * sx);
        e.button.y = static_cast<Sint32>((screen.height - at.y) * sy);
        e.type = SDL_MOUSEBUTTONDOWN;
        mapper.Handle(e);
        world.Step();
        e.type = SDL_MOUSEBUTTONUP;
        mapper.Handle(e);
        world.Step();
    }
    void ClickOn(const GameObject& go) { Click(OffscreenFrontend::ScreenRectOf(const_cast<GameObject&>(go)).center()); }
    void SaveShot(const std::string& what) {
        if (const char* dir = std::getenv("LUMORA_SHOTS")) {
            view.Draw();
            view.target().SavePng(std::string(dir) + "/" + GetParam().name + "-" + what + ".png");
        }
    }
    // Every drawn part of a dialog either covers the whole screen (its dim) or keeps the margin.
    void ExpectFits(GameObject& dialog) {
        int parts = 0;
        for (GameObject* part : DrawnParts(dialog)) {
            Rect r = OffscreenFrontend::ScreenRectOf(*part);
            if (Inside(screen, r)) continue;
            ++parts;
            EXPECT_TRUE(Inside(r, screen, kDialogMargin))
                << dialog.GetName() << "/" << part->GetName() << " at " << Describe(r) << " on a screen of "
                << Describe(screen);
        }
        EXPECT_GT(parts, 0) << dialog.GetName() << " shows nothing but a full-screen layer";
    }

    engine::testing::TestWorld world;
    InputMapper mapper{world.runtime().Module<InputState>()};
    OffscreenFrontend view{world, GetParam().width / 2, GetParam().height / 2};
    Rect screen;
    LevelManager* level = nullptr;
    UIManager* ui = nullptr;
};

TEST(GameScreenShape, KeepsTheDesignSizeAndGrowsWithTheShape) {
    struct Case {
        int w, h, screenW, screenH;
    };
    const Case cases[] = {
        {540, 960, 1080, 1920},   {1080, 1920, 1080, 1920}, {1080, 2400, 1080, 2400}, {1536, 2048, 1440, 1920},
        {960, 540, 3413, 1920},   {2048, 1536, 2560, 1920}, {1, 1, 1920, 1920},       {0, 0, 1920, 1920},
    };
    for (const Case& c : cases) {
        const GameScreen s = GameScreen::ForOutput(c.w, c.h);
        EXPECT_EQ(s.width, c.screenW) << c.w << "x" << c.h;
        EXPECT_EQ(s.height, c.screenH) << c.w << "x" << c.h;
    }
}

TEST_P(ScreenShapes, AtLevelStartThePictureFillsTheScreenAndOnlyTheHudIsOnIt) {
    BootFirstLevel();
    GameObject& list = *ui->selectLevelPopUp->gameObject();
    EXPECT_EQ(OverlapArea(OffscreenFrontend::ScreenRectOf(list), screen), 0)
        << "the hidden level list at " << Describe(OffscreenFrontend::ScreenRectOf(list));

    // Every control that can be tapped now lies wholly on the screen.
    std::vector<Rect> buttons;
    for (Selectable* control : Object::FindObjectsOfType<Selectable>()) {
        GameObject& go = *control->gameObject();
        if (go.GetComponent<ItemFind>() || Under(go, list)) continue;
        Rect r = OffscreenFrontend::ScreenRectOf(go);
        EXPECT_TRUE(Inside(r, screen)) << go.GetName() << " at " << Describe(r);
        buttons.push_back(r);
    }
    // The first level shows no hint button: its tutorial points the way.
    EXPECT_GE(buttons.size(), 3u) << "level list, settings and the magnifier";
    // The level's title and its find count stand clear of the buttons.
    for (const Text* text : {level->levelTile.Get(), level->itemFillAmountText.Get()}) {
        ASSERT_NE(text, nullptr);
        Rect t = OffscreenFrontend::ScreenRectOf(*text->gameObject());
        EXPECT_TRUE(Inside(t, screen)) << text->gameObject()->GetName() << " at " << Describe(t);
        for (const Rect& b : buttons)
            EXPECT_EQ(OverlapArea(t, b), 0) << text->gameObject()->GetName() << " under a button at " << Describe(b);
    }

    // The picture covers the screen: nothing of the black behind it shows along the edges.
    EXPECT_TRUE(Inside(screen, OffscreenFrontend::ScreenRectOf(*level->content->gameObject())))
        << "the picture at " << Describe(OffscreenFrontend::ScreenRectOf(*level->content->gameObject()));
    view.Draw();
    int black = 0, samples = 0;
    for (float y = screen.height * 0.2f; y < screen.height * 0.8f; y += screen.height / 60) {
        for (float x : {2.0f, screen.width - 3})
            black += view.At({x, y}) == 0x000000;
        samples += 2;
    }
    EXPECT_EQ(black, 0) << "of " << samples << " samples along the sides";
    SaveShot("start");
}

TEST_P(ScreenShapes, TheLevelListAndTheSettingsOpenedFromTheHudStayOnTheScreen) {
    BootFirstLevel();
    GameObject& list = *ui->selectLevelPopUp->gameObject();
    ASSERT_TRUE(ui->btnSelectLevel);
    ClickOn(*ui->btnSelectLevel->gameObject());
    world.RunFor(1.0);
    Rect shown = OffscreenFrontend::ScreenRectOf(list);
    EXPECT_TRUE(Inside(shown, screen) && Inside(screen, shown)) << "the open list at " << Describe(shown);
    int tiles = 0;
    for (SelectLevelSlot* tile : Object::FindObjectsOfType<SelectLevelSlot>()) {
        Rect t = OffscreenFrontend::ScreenRectOf(*tile->gameObject());
        // Rows scrolled past the list's ends are clipped by it, not by the screen's sides.
        if (t.yMax() < 0 || t.y > screen.height) continue;
        EXPECT_GE(t.x, kDialogMargin) << tile->gameObject()->GetName() << " at " << Describe(t);
        EXPECT_LE(t.xMax(), screen.width - kDialogMargin) << tile->gameObject()->GetName() << " at " << Describe(t);
        ++tiles;
    }
    EXPECT_GE(tiles, 4);
    // The list's own dark blue reaches both sides of the screen, not the picture or black.
    view.Draw();
    for (float x : {10.0f, screen.width - 10}) {
        const Uint32 c = view.At({x, screen.height / 2});
        const Uint32 r = c >> 16, g = (c >> 8) & 0xFF, b = c & 0xFF;
        EXPECT_TRUE(b > r && b > g && b > 0x20 && b < 0x60) << "at x " << x << ": " << std::hex << c;
    }
    SaveShot("levels");

    GameObject* close = nullptr;
    for (const auto& child : list.Children())
        if (child->GetName() == "CloseButton") close = child.get();
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(Inside(OffscreenFrontend::ScreenRectOf(*close), screen));
    ClickOn(*close);
    world.RunFor(1.0);
    EXPECT_EQ(OverlapArea(OffscreenFrontend::ScreenRectOf(list), screen), 0)
        << "the closed list at " << Describe(OffscreenFrontend::ScreenRectOf(list));

    ASSERT_TRUE(ui->btnSetting);
    ClickOn(*ui->btnSetting->gameObject());
    world.RunFor(1.0);
    SettingsDialog* settings = Object::FindObjectOfType<SettingsDialog>();
    ASSERT_NE(settings, nullptr) << "the settings button opened nothing";
    ExpectFits(*settings->gameObject());
    SaveShot("settings");
}

// The templates of the dialogs and boxes the game opens, and the win panel of the game scene.
TEST_P(ScreenShapes, EveryDialogFitsWithAMargin) {
    BootFirstLevel();
    for (const char* path : {"UI/SettingDialog", "UI/RateGameDialog", "UI/ConfirmBox", "UI/ConsentDialog",
                             "UI/UnlockLevelBonus", "UI/LoadingBox", "UI/NoInternet", "UI/AdsNotAvailable",
                             "UI/LoadingAds", "UI/WaitingBox"}) {
        GameObject* made = Resources::Load(path);
        ASSERT_NE(made, nullptr) << path;
        GameObject* dialog = Object::Instantiate(made);
        dialog->SetActive(true);
        world.RunFor(1.0);  // the pop-in settles
        ExpectFits(*dialog);
        Object::DestroyImmediate(dialog);
    }
    ASSERT_TRUE(ui->winPopUp);
    GameObject& win = *ui->winPopUp->gameObject();
    win.SetActive(true);
    world.RunFor(1.5);
    ExpectFits(win);
    SaveShot("win");
}

TEST_P(ScreenShapes, ThePlayerBotWinsTheFirstLevel) {
    lumora_test::AnswerConsent();
    StartupHooks::RunBeforeSceneLoad();
    SceneManager::LoadFirstScene();
    std::vector<std::string> lines;
    PlayerBot bot({300, 1}, [&lines](const std::string& l) { lines.push_back(l); });
    bot.Begin();
    while (bot.BeforeFrame()) world.Step();
    EXPECT_TRUE(bot.won()) << (lines.empty() ? std::string("no output") : lines.back());
    EXPECT_EQ(static_cast<int>(lines.size()), bot.finds() + 1) << "one line per find and one for the win";
    EXPECT_EQ(world.log().Count(LogLevel::Exception), 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapes, ::testing::ValuesIn(kShapes), lumora_test::PrintedName{});

}  // namespace
