// The game as a player sees it: the shipped game driven through its real triggers (taps, the
// pick-item button, timers, going offline) to each of its screens, drawn offscreen at the
// window's portrait sizes and in landscape, and looked at the way a player would: every text
// reads against what is behind it and stays inside its box, no image shows as a placeholder, a
// find is no white flash, nothing stray sits on the level, the closing pan never runs past the
// picture. A table of screens by sizes. With LUMORA_SHOTS=DIR each screen is also written to
// DIR/<size>/<screen>.png: the screenshots in docs/ come from here (scripts/screenshots).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Engine.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneDocuments.h"
#include "engine/input/Screen.h"
#include "engine/media/ParticleSystem.h"
#include "engine/platform/Application.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VectorImage.h"
#include "game/ads/LoadToShowAds.h"
#include "game/ads/LoadingAdsCanvas.h"
#include "game/framework/WaitingBox.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/ItemFind.h"
#include "game/gameplay/ItemFindSlot.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/SpawnLevelManager.h"
#include "game/gameplay/WaitShowTutorial.h"
#include "game/gameplay/ZoomHand.h"
#include "game/screens/ConfirmBox.h"
#include "game/screens/RateGameDialog.h"
#include "game/screens/SelectLevelSlot.h"
#include "game/screens/UIManager.h"
#include "game/screens/UnlockLevelBonusBox.h"
#include "game/screens/WinPopUp.h"
#include "game/services/ConsentDialog.h"
#include "tests/support/CaseName.h"
#include "tests/support/ConsentAnswered.h"
#include "tests/support/OffscreenFrontend.h"

using namespace engine;
using lumora_test::OffscreenFrontend;

namespace {

struct ShotSize {
    const char* name;
    int width, height;
};

// What is looked at on a screen, besides its texts and images.
enum Look : unsigned {
    kTexts = 1,          // every text reads against what is behind it and stays in its box
    kCentreClear = 2,    // no particle over the middle of the level
    kHintShown = 4,      // the first level's tutorial hand is on screen
    kNudgeShown = 8,     // the idle nudge's hand is on screen
};
// The find (no frame whites out the screen) and the closing pan (the picture covers the screen
// all the way) are looked at frame by frame while they run, in their drives.

class PlayerScreens;

void PrintTo(const ShotSize& size, std::ostream* os) { *os << size.name; }

struct ScreenCase {
    const char* name;
    void (PlayerScreens::*drive)();
    unsigned looks;
};

// A whole frame of the target, for comparing two draws.
struct Frame {
    int w = 0, h = 0;
    std::vector<Uint32> px;
    [[nodiscard]] Uint32 at(int x, int y) const { return px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]; }
};

float Luminance(Uint32 rgb) {
    auto lin = [](Uint32 c) {
        float v = static_cast<float>(c & 0xFF) / 255.0f;
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(rgb >> 16) + 0.7152f * lin(rgb >> 8) + 0.0722f * lin(rgb);
}

float Contrast(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

int ChannelDistance(Uint32 a, Uint32 b) {
    int d = 0;
    for (int shift : {0, 8, 16}) d = std::max(d, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return d;
}

bool NearWhite(Uint32 rgb) { return ((rgb >> 16) & 0xFF) > 230 && ((rgb >> 8) & 0xFF) > 230 && (rgb & 0xFF) > 230; }

std::string PathOf(const GameObject& go) {
    std::string path = go.GetName();
    for (const GameObject* p = go.parent(); p; p = p->parent()) path = p->GetName() + "/" + path;
    return path;
}

class PlayerScreens : public ::testing::TestWithParam<std::tuple<ScreenCase, ShotSize>> {
public:
    // --- the drives: each ends on its screen, as a player reaches it ---
    void Consent() {
        Boot(false);
        ASSERT_TRUE(world.RunUntil([] { return ConsentDialog::instance && ConsentDialog::instance->activeInHierarchy(); }, 15));
        world.RunFor(1);
    }
    void Loading() {
        Boot();
        // The loading screen's art from the first frames on, not a black screen.
        const Frame first = Draw();
        int black = 0;
        for (Uint32 px : first.px) black += px == 0;
        EXPECT_LT(black, static_cast<int>(first.px.size()) / 10) << "the loading scene starts black";
        world.RunFor(1);
        ASSERT_TRUE(LevelManager::itemFinds.empty()) << "still loading";
    }
    void NoInternet() {
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        Boot();
        world.RunFor(2);
    }
    void LevelStart() { PlayLevel(1); }
    void Zoomed() {
        PlayLevel(2);
        ZoomUntilTappable();
    }
    void Find() {
        PlayLevel(2);
        ItemFind* item = ZoomUntilTappable();
        ASSERT_NE(item, nullptr);
        Rect r = OffscreenFrontend::ScreenRectOf(*item->gameObject());
        Frame before = Draw();
        const float whiteBefore = WhiteShare(before);
        input.Tap(r.center());
        // Every frame from the tap until the particle has reached the slot and gone.
        for (int i = 0; i < 60 && !HasFatalFailure(); ++i) {
            Frame f = Draw();
            const float white = WhiteShare(f);
            EXPECT_LT(white, 0.5f) << "frame " << i << " of the find is mostly white";
            EXPECT_LT(white - whiteBefore, 0.2f) << "frame " << i << " of the find flashes";
            if (i == 20) SaveShot("find");
            world.Step();
        }
        EXPECT_TRUE(item->wasFound) << "the tap found the item";
        EXPECT_EQ(shotName_, std::string("find"));
        skipFinalShot_ = true;
    }
    void IdleNudge() {
        PlayLevel(2);
        world.RunFor(11);  // the shipped wait is 10 s without a tap
    }
    void Panorama() {
        PlayLevel(2);
        FindEverything([this] { return level->won; });
        // The picture zooms back out for 3 s, then, under the flash, is blown up and pans for
        // 10 s; it must cover the screen all the way, on every shape. The win panel comes up over
        // it a second into the pan.
        auto expectNoBand = [this](const char* when, int tenths) {
            Frame f = Draw();
            const int edge = std::max(2, f.w / 50);
            int black = 0, all = 0;
            for (int y = 0; y < f.h; y += 2)
                for (int x : {0, f.w - 1})
                    for (int dx = 0; dx < edge; ++dx, ++all) black += f.at(x == 0 ? dx : x - dx, y) == 0;
            EXPECT_LT(black, all / 4) << "a black band at the screen's edge " << tenths / 10 << "." << tenths % 10
                                      << " s into the " << when;
        };
        for (int i = 0; i < 21 && !HasFatalFailure(); ++i) {
            expectNoBand("zoom-out", i * 2);
            world.RunFor(0.2);
        }
        SaveShot("panorama");
        for (int i = 0; i < 10 && !HasFatalFailure(); ++i) {
            expectNoBand("pan", i * 10);
            world.RunFor(1);
        }
        skipFinalShot_ = true;
    }
    void WinPanel() {
        PlayLevel(2);
        WinLevel();
    }
    void BonusOffer() {
        PlayLevel(5);  // the next entry of the default order is the first bonus level
        WinLevel();
        TapNext();
        ASSERT_TRUE(world.RunUntil(
            [] { return UnlockLevelBonusBox::instance && UnlockLevelBonusBox::instance->activeInHierarchy(); }, 5));
        world.RunFor(1);
    }
    void LevelList() {
        PlayLevel(2);
        TapControl(*hud->btnSelectLevel);
        world.RunFor(1);
    }
    void Settings() {
        PlayLevel(2);
        TapControl(*hud->btnSetting);
        world.RunFor(1);
    }
    void Rate() {
        // Level 3 is a rate position: the offer comes once the level after the win has loaded.
        PlayLevel(2);
        WinLevel();
        TapNext();
        ASSERT_TRUE(world.RunUntil(
            [] { return Quenby::RateGameDialog::instance && Quenby::RateGameDialog::instance->activeInHierarchy(); },
            40));
        world.RunFor(1);
    }
    void Confirm() {
        PlayLevel(2);
        ConfirmBox* box = ConfirmBox::Setup();
        ASSERT_NE(box, nullptr);
        box->AddMessageYesNo("Leave the level?", "The items you found here will be hidden again.", {}, {});
        world.RunFor(1);
    }
    void Waiting() {
        PlayLevel(2);
        WaitingBox* box = WaitingBox::Setup();
        ASSERT_NE(box, nullptr);
        box->ShowWaiting();
        world.RunFor(1);
    }
    void InterstitialCover() {
        PlayLevel(2);
        WinLevel();
        world.RunFor(31);  // past the interstitials' capping interval
        TapNext();
        ASSERT_TRUE(world.RunUntil(
            [] {
                auto* cover = Quenby::LoadingAdsCanvas::IsExist() ? Quenby::LoadingAdsCanvas::Instance() : nullptr;
                return cover && cover->obj && cover->obj->activeInHierarchy();
            },
            5));
        world.StepFrames(3);
    }

protected:
    void SetUp() override {
        ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
        ASSERT_TRUE(SceneDocuments::Install());
        const ShotSize& size = std::get<1>(GetParam());
        // The window's screen: 1920 tall, as wide as the window's shape makes it.
        input.SetScreenSize(static_cast<int>(std::lround(static_cast<double>(size.width) * 1920 / size.height)), 1920);
        view = std::make_unique<OffscreenFrontend>(world, size.width, size.height);
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        ContentFolder::Set({});
    }

    void Boot(bool answered = true) {
        if (answered) lumora_test::AnswerConsent();
        StartupHooks::RunBeforeSceneLoad();
        SceneManager::LoadFirstScene();
        world.SetStep(0.05);
        world.StepFrames(2);
        world.SetStep(1.0 / 60.0);
    }
    // Boots the game and plays on until the level at `position` is in place and the loading
    // box has gone.
    void PlayLevel(int position) {
        Boot();
        DataManager::SetCurrentLevel(position);
        world.SetStep(0.05);
        ASSERT_TRUE(world.RunUntil([] { return !LevelManager::itemFinds.empty(); }, 15));
        world.RunFor(3.5);
        world.SetStep(1.0 / 60.0);
        level = Object::FindObjectOfType<LevelManager>();
        hud = Object::FindObjectOfType<UIManager>();
        spawner = Object::FindObjectOfType<SpawnLevelManager>();
        ASSERT_TRUE(level && hud && spawner && spawner->buttonPickItem);
    }
    // A tap at the middle of a control, where its canvas puts it on the screen.
    void TapControl(const Component& control) {
        input.Tap(OffscreenFrontend::ScreenRectOf(*control.gameObject()).center());
    }
    // The pick-item button finds the next item; taps until `done`, waiting out each find, the
    // celebration and any interstitial.
    void FindEverything(const std::function<bool()>& done) {
        for (int i = 0; i < 60 && !done(); ++i) {
            TapControl(*spawner->buttonPickItem);
            world.RunUntil(done, 2.5);
        }
        ASSERT_TRUE(done());
    }
    void WinLevel() {
        FindEverything([this] { return level->won; });
        ASSERT_TRUE(world.RunUntil([this] { return hud->winPopUp->gameObject()->activeInHierarchy(); }, 10));
        world.RunFor(1.5);
    }
    void TapNext() {
        for (Button* b : hud->winPopUp->gameObject()->GetComponentsInChildren<Button>())
            if (b->gameObject()->GetName() == "NextButton") return TapControl(*b);
        FAIL() << "the win panel has no next button";
    }
    // Pinches in around the middle of the screen until an item can be tapped, then drags it
    // into view; the item, or null.
    ItemFind* ZoomUntilTappable() {
        const Vector2 centre{static_cast<float>(Screen::width()) / 2, 1000};
        auto tappable = [] {
            for (auto& ref : LevelManager::itemFinds)
                if (ItemFind* item = ref.Get(); item && !item->wasFound && item->CanSeeItem()) return item;
            return static_cast<ItemFind*>(nullptr);
        };
        for (int i = 0; i < 12 && !tappable(); ++i) {
            input.Pinch(centre, 200, 500);
            world.RunFor(0.4);
        }
        ItemFind* item = tappable();
        if (!item) return nullptr;
        for (int i = 0; i < 30; ++i) {
            Rect r = OffscreenFrontend::ScreenRectOf(*item->gameObject());
            Vector2 toCentre = centre - r.center();
            if (toCentre.magnitude() < 150) break;
            Vector2 move = toCentre * (std::min(toCentre.magnitude() * 0.5f, 350.0f) / toCentre.magnitude());
            input.Drag(centre, centre + move, 12);
            world.RunFor(0.6);
        }
        world.RunFor(0.5);
        return item;
    }

    Frame Draw() {
        view->Draw();
        Frame f;
        SDL_Surface* s = view->target().surface();
        f.w = s->w;
        f.h = s->h;
        f.px.resize(static_cast<size_t>(f.w) * static_cast<size_t>(f.h));
        for (int y = 0; y < f.h; ++y)
            for (int x = 0; x < f.w; ++x) f.px[static_cast<size_t>(y) * static_cast<size_t>(f.w) + static_cast<size_t>(x)] = view->target().PixelAt(x, y);
        return f;
    }
    static float WhiteShare(const Frame& f) {
        int white = 0, all = 0;
        for (size_t i = 0; i < f.px.size(); i += 7, ++all) white += NearWhite(f.px[i]);
        return all ? static_cast<float>(white) / static_cast<float>(all) : 0;
    }
    // A screen rectangle (y up) on the target (y down), whole pixels, clamped.
    SDL_Rect OnTarget(const Rect& r, const Frame& f) const {
        const float k = static_cast<float>(f.w) / static_cast<float>(Screen::width());
        int x0 = static_cast<int>(std::floor(r.x * k)), x1 = static_cast<int>(std::ceil(r.xMax() * k));
        int y0 = static_cast<int>(std::floor(static_cast<float>(f.h) - r.yMax() * k));
        int y1 = static_cast<int>(std::ceil(static_cast<float>(f.h) - r.y * k));
        x0 = std::clamp(x0, 0, f.w), x1 = std::clamp(x1, 0, f.w), y0 = std::clamp(y0, 0, f.h), y1 = std::clamp(y1, 0, f.h);
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // Written as DIR/<size>/<name, dashed>.png when LUMORA_SHOTS names a folder.
    void SaveShot(std::string name) {
        std::replace(name.begin(), name.end(), ' ', '-');
        shotName_ = name;
        const char* dir = std::getenv("LUMORA_SHOTS");
        if (!dir || !*dir) return;
        std::filesystem::path folder = std::filesystem::path(dir) / std::get<1>(GetParam()).name;
        std::filesystem::create_directories(folder);
        view->Draw();
        EXPECT_TRUE(view->target().SavePng(folder / (name + ".png")));
    }

    // Each visible text: its glyphs (what changes when it is hidden) lie inside its box and read
    // against what is behind them.
    void LookAtTexts() {
        const Frame shown = Draw();
        for (Text* text : Object::FindObjectsOfType<Text>()) {
            if (!text->isActiveAndEnabled() || text->text().empty() || text->color.a < 0.05f) continue;
            const std::string where = PathOf(*text->gameObject()) + " \"" + text->text() + "\"";
            text->SetEnabled(false);
            const Frame hidden = Draw();
            text->SetEnabled(true);
            int changed = 0, outside = 0;
            const SDL_Rect box = OnTarget(OffscreenFrontend::ScreenRectOf(*text->gameObject()), shown);
            const int margin = std::max(2, shown.w / 270);
            struct Pixel {
                int distance;
                Uint32 glyph, behind;
            };
            std::vector<Pixel> glyphs;
            for (int y = 0; y < shown.h; ++y)
                for (int x = 0; x < shown.w; ++x) {
                    const int d = ChannelDistance(shown.at(x, y), hidden.at(x, y));
                    if (d < 24) continue;
                    ++changed;
                    if (x < box.x - margin || x >= box.x + box.w + margin || y < box.y - margin || y >= box.y + box.h + margin)
                        ++outside;
                    glyphs.push_back({d, shown.at(x, y), hidden.at(x, y)});
                }
            if (changed < 6) continue;  // covered, or too faint to be seen at all
            EXPECT_LE(outside, changed / 50) << where << ": " << outside << " of its " << changed
                                              << " glyph pixels lie outside its box";
            // The glyphs' cores (the pixels that changed most) against what they cover.
            std::sort(glyphs.begin(), glyphs.end(), [](const Pixel& a, const Pixel& b) { return a.distance > b.distance; });
            glyphs.resize(std::max<size_t>(1, glyphs.size() / 4));
            // Cores far from the text's own colour lie under something drawn over them (a dim
            // behind a dialog): not there to be read.
            const Uint32 own = (static_cast<Uint32>(std::lround(std::clamp(text->color.r, 0.0f, 1.0f) * 255)) << 16) |
                               (static_cast<Uint32>(std::lround(std::clamp(text->color.g, 0.0f, 1.0f) * 255)) << 8) |
                               static_cast<Uint32>(std::lround(std::clamp(text->color.b, 0.0f, 1.0f) * 255));
            int covered = 0;
            for (const Pixel& p : glyphs)
                covered += ChannelDistance(p.glyph, own) > 90 || Contrast(Luminance(p.glyph), Luminance(own)) > 1.4f;
            if (covered * 2 > static_cast<int>(glyphs.size())) continue;
            float glyph = 0, behind = 0;
            for (const Pixel& p : glyphs) glyph += Luminance(p.glyph), behind += Luminance(p.behind);
            glyph /= static_cast<float>(glyphs.size());
            behind /= static_cast<float>(glyphs.size());
            EXPECT_GE(Contrast(glyph, behind), 3.0f) << where << " does not read against what is behind it";
        }
    }
    // An image without a sprite draws nothing; one meant to be seen has its picture.
    void LookAtImages() {
        std::vector<const Graphic*> fedFromData;
        for (auto* slot : Object::FindObjectsOfType<SelectLevelSlot>()) fedFromData.push_back(slot->icon.Get());
        for (auto* box : Object::FindObjectsOfType<UnlockLevelBonusBox>()) fedFromData.push_back(box->icon.Get());
        for (auto* slot : Object::FindObjectsOfType<ItemFindSlot>()) fedFromData.push_back(slot->icon.Get());
        for (auto* celebration : Object::FindObjectsOfType<LoadToShowAds>()) fedFromData.push_back(celebration->awesomeImage.Get());
        std::vector<Graphic*> spriteless;
        for (Image* image : Object::FindObjectsOfType<Image>())
            if (!image->sprite) spriteless.push_back(image);
        for (VectorImage* image : Object::FindObjectsOfType<VectorImage>())
            if (!image->sprite) spriteless.push_back(image);
        const Frame shown = Draw();
        for (Graphic* g : spriteless) {
            if (!g->isActiveAndEnabled() || g->color.a <= 0.02f) continue;
            const std::string where = PathOf(*g->gameObject());
            const bool data = std::find(fedFromData.begin(), fedFromData.end(), g) != fedFromData.end();
            EXPECT_TRUE(data) << where << " is meant to be seen but has no sprite (a fill names the plain sprite)";
            g->SetEnabled(false);
            const Frame hidden = Draw();
            g->SetEnabled(true);
            int changed = 0;
            for (size_t i = 0; i < shown.px.size(); ++i) changed += shown.px[i] != hidden.px[i];
            EXPECT_EQ(changed, 0) << where << " draws without a sprite";
        }
    }
    // Nothing of a particle system sits over the middle of the level.
    void LookAtTheCentre() {
        const Frame shown = Draw();
        std::vector<ParticleSystem*> live;
        for (ParticleSystem* ps : Object::FindObjectsOfType<ParticleSystem>())
            if (ps->isActiveAndEnabled() && ps->particleCount() > 0) live.push_back(ps);
        for (ParticleSystem* ps : live) ps->SetEnabled(false);
        const Frame clear = Draw();
        for (ParticleSystem* ps : live) ps->SetEnabled(true);
        const Vector2 centre{static_cast<float>(Screen::width()) / 2, 960};
        const SDL_Rect middle = OnTarget({centre.x - 100, centre.y - 100, 200, 200}, shown);
        int covered = 0;
        for (int y = middle.y; y < middle.y + middle.h; ++y)
            for (int x = middle.x; x < middle.x + middle.w; ++x) covered += shown.at(x, y) != clear.at(x, y);
        EXPECT_EQ(covered, 0) << "a particle sits in the middle of the level";
    }
    void LookAtTheHint() {
        ZoomHand* hand = Object::FindObjectOfType<ZoomHand>();
        ASSERT_NE(hand, nullptr) << "the first level shows its tutorial hand";
        Rect r = OffscreenFrontend::ScreenRectOf(*hand->gameObject());
        EXPECT_TRUE(r.x >= 0 && r.xMax() <= static_cast<float>(Screen::width()) && r.y >= 220 && r.yMax() <= 1760)
            << "the tutorial hand is off screen at " << r.x << ", " << r.y;
        EXPECT_GT(view->ChangedWhenHidden(*hand->gameObject()), 20) << "the tutorial hand is drawn";
    }
    void LookAtTheNudge() {
        auto* nudge = Object::FindObjectOfType<WaitShowTutorial>();
        ASSERT_TRUE(nudge && nudge->hand);
        ASSERT_TRUE(nudge->hand->activeInHierarchy()) << "the idle nudge is up after its wait";
        Rect r = OffscreenFrontend::ScreenRectOf(*nudge->hand.Get());
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.yMax() <= 1920) << "the nudge hand is off screen";
        EXPECT_GT(view->ChangedWhenHidden(*nudge->hand.Get()), 20) << "the nudge hand is drawn";
    }

    engine::testing::TestWorld world;
    engine::testing::TestInput input{world};
    std::unique_ptr<OffscreenFrontend> view;
    LevelManager* level = nullptr;
    UIManager* hud = nullptr;
    SpawnLevelManager* spawner = nullptr;
    std::string shotName_;
    bool skipFinalShot_ = false;
};

TEST_P(PlayerScreens, ReadsAsAFinishedGame) {
    const ScreenCase& screen = std::get<0>(GetParam());
    (this->*screen.drive)();
    if (HasFatalFailure()) return;
    if (!skipFinalShot_) SaveShot(screen.name);
    if (screen.looks & kTexts) LookAtTexts();
    LookAtImages();
    if (screen.looks & kCentreClear) LookAtTheCentre();
    if (screen.looks & kHintShown) LookAtTheHint();
    if (screen.looks & kNudgeShown) LookAtTheNudge();
    EXPECT_EQ(world.log().Count(LogLevel::Exception), 0);
}

void PrintTo(const ScreenCase& screen, std::ostream* os) { *os << screen.name; }

const ScreenCase kScreens[] = {
    {"consent", &PlayerScreens::Consent, kTexts},
    {"loading", &PlayerScreens::Loading, kTexts},
    {"no internet", &PlayerScreens::NoInternet, kTexts},
    {"level start", &PlayerScreens::LevelStart, kTexts | kCentreClear | kHintShown},
    {"zoomed", &PlayerScreens::Zoomed, kTexts | kCentreClear},
    {"find", &PlayerScreens::Find, 0},
    {"idle nudge", &PlayerScreens::IdleNudge, kCentreClear | kNudgeShown},
    {"panorama", &PlayerScreens::Panorama, 0},
    {"win panel", &PlayerScreens::WinPanel, kTexts},
    {"bonus offer", &PlayerScreens::BonusOffer, kTexts},
    {"level list", &PlayerScreens::LevelList, kTexts},
    {"settings", &PlayerScreens::Settings, kTexts},
    {"rate", &PlayerScreens::Rate, kTexts},
    {"confirm", &PlayerScreens::Confirm, kTexts},
    {"waiting", &PlayerScreens::Waiting, kTexts},
    {"interstitial cover", &PlayerScreens::InterstitialCover, kTexts},
};

const ShotSize kSizes[] = {{"540x960", 540, 960}, {"1080x1920", 1080, 1920}, {"960x540", 960, 540}};

INSTANTIATE_TEST_SUITE_P(Screens, PlayerScreens, ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kSizes)),
                         [](const auto& info) {
                             return lumora_test::CaseName(std::string(std::get<0>(info.param).name) + " " +
                                                          std::get<1>(info.param).name);
                         });

}  // namespace
