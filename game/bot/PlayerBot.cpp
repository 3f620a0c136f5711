#include "game/bot/PlayerBot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/content/AssetBundle.h"
#include "engine/content/BundleDownload.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/InputState.h"
#include "engine/input/Screen.h"
#include "engine/platform/StringFormat.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "game/framework/YarbBase/Observer.h"
#include "game/framework/YarbBase/ObserverName.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/ItemFind.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/SpawnLevelManager.h"
#include "game/gameplay/Vistrel.h"
#include "game/screens/LevelOrder.h"
#include "game/screens/LoadingBox.h"
#include "game/screens/RateGameDialog.h"
#include "game/screens/SettingsDialog.h"
#include "game/screens/SelectLevelPopUp.h"
#include "game/screens/SelectLevelSlot.h"
#include "game/screens/UIManager.h"
#include "game/screens/UnlockLevelBonusBox.h"
#include "game/screens/WinPopUp.h"
#include "game/services/ConsentDialog.h"
#include "engine/ui/RectTransform.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/ads/MobileAds.h"

using engine::Vector2;
using YarbBase::DesignPattern::Observer;
using YarbBase::DesignPattern::ObserverName;

namespace {
// Game objects and components alive in every scene, so that a long run can show it leaks none.
long long LiveObjects() {
    long long n = 0;
    engine::Runtime::Current().ForEachGameObject(
        [&n](engine::GameObject& go) {
            n += 1 + static_cast<long long>(go.Components().size());
            return true;
        },
        true);
    return n;
}

// The loading box of a level change still covers the screen.
bool LoadingBoxShown() {
    for (LoadingBox* box : engine::Object::FindObjectsOfType<LoadingBox>())
        if (box->gameObject()->activeInHierarchy()) return true;
    return false;
}

constexpr int kFinger0 = 0;
constexpr int kFinger1 = 1;
// Frames a gesture's movement is spread over, and the pause after it.
constexpr int kGestureFrames = 8;
constexpr int kSettleFrames = 20;
// The longest a frame waits on a level's download, so that a window stays responsive meanwhile.
constexpr std::chrono::milliseconds kDownloadWait{20};
// Touches keep this far from the screen's edges, and clear of the title at the top and the
// slot bar at the bottom.
constexpr float kEdge = 40;
constexpr float kTop = 165;
constexpr float kBottom = 230;
// The HUD's buttons sit in the bottom corners (hint, pick item): touches stay above them.
constexpr float kCornerWidth = 200;
constexpr float kCornerTop = 420;
// Plans spent on one item before the bot turns to another; about half a minute of play.
constexpr int kPlansPerItem = 60;

engine::InputState& Input() { return engine::Runtime::Current().Module<engine::InputState>(); }

Vector2 Clamp(Vector2 p, Vector2 size) {
    Vector2 out{std::clamp(p.x, kEdge, size.x - kEdge), std::clamp(p.y, kBottom, size.y - kTop)};
    if ((out.x < kCornerWidth || out.x > size.x - kCornerWidth) && out.y < kCornerTop) out.y = kCornerTop;
    return out;
}
}  // namespace

PlayerBot::PlayerBot(Options options, std::function<void(const std::string&)> print)
    : options_(options), print_(std::move(print)), rng_(0x9E3779B97F4A7C15ull ^ options.seed) {
    options_.levels = std::max(1, options_.levels);
}

PlayerBot::~PlayerBot() {
    // The runner's world may have ended before the bot; its bus went with it, listeners and all.
    engine::Runtime* world = engine::Runtime::TryCurrent();
    if (!world || world->serial() != listenedWorld_) return;
    if (onFind_) Observer::Instance().RemoveObserver(ObserverName::COMPLETE_FIND_ONE_ITEM, onFind_);
    if (onWin_) Observer::Instance().RemoveObserver(ObserverName::SHOW_WIN_POPUP, onWin_);
    if (onLoaded_) Observer::Instance().RemoveObserver(ObserverName::LOAD_LEVEL_COMPLETE, onLoaded_);
}

void PlayerBot::Print(const std::string& line) const {
    if (print_) {
        print_(line);
    } else {
        // Flushed at once, so that a watcher of the output (the soak run) sees each line as it happens.
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
}

bool PlayerBot::Chance(double p) {
    // splitmix64: the bot's choices stay apart from the game's own random numbers.
    rng_ += 0x9E3779B97F4A7C15ull;
    unsigned long long z = rng_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0) < p;
}

void PlayerBot::Begin() {
    levelStart_ = engine::Time::unscaledTimeAsDouble();
    onFind_ = engine::Callback<const std::any&>::From([this](const std::any&) {
        if (phase_ != Phase::Playing) return;
        ++finds_;
        // The picture has changed: every unfound item deserves a new turn.
        tried_.clear();
        Print(engine::Format("find {0}/{1} at {2:F2} s", finds_, LevelManager::ItemAmount(), engine::Time::timeAsDouble()));
    });
    onWin_ = engine::Callback<const std::any&>::From([this](const std::any&) {
        if (phase_ != Phase::Playing || won()) return;
        ++wins_;
        const int position = DataManager::CurrentLevel();
        Print(engine::Format("win position {0} level {1} with {2} finds at {3:F2} s, {4} objects alive", position,
                             LevelOrder::IdAt(position), finds_, engine::Time::timeAsDouble(), LiveObjects()));
        steps_.clear();
        phase_ = Phase::LevelEnd;
        PlanWait(kSettleFrames * 2);
    });
    onLoaded_ = engine::Callback<const std::any&>::From([this](const std::any&) {
        loaded_ = true;
        // A new level is in place, whatever the bot was waiting on (a video may outlast its wait).
        if (phase_ != Phase::Playing) StartLevel();
    });
    Observer::Instance().AddObserver(ObserverName::COMPLETE_FIND_ONE_ITEM, onFind_);
    Observer::Instance().AddObserver(ObserverName::SHOW_WIN_POPUP, onWin_);
    Observer::Instance().AddObserver(ObserverName::LOAD_LEVEL_COMPLETE, onLoaded_);
    listenedWorld_ = engine::Runtime::Current().serial();
}

void PlayerBot::StartLevel() {
    steps_.clear();
    phase_ = Phase::Playing;
    finds_ = 0;
    stuckPlans_ = 0;
    stuckOffscreen_ = 0;
    lastOutside_ = 0;
    listTried_ = false;
    listScrolled_ = false;
    settingsStep_ = 0;
    hintAsked_ = false;
    offerVideoAsked_ = false;
    target_ = nullptr;
    targetPlans_ = 0;
    tried_.clear();
    levelStart_ = engine::Time::unscaledTimeAsDouble();
}

bool PlayerBot::BeforeFrame() {
    if (won() || gaveUp_) return false;
    // A level on its way by download takes real time, which the manual clock of a headless run
    // does not see: the bot waits on the transfer, and that wait is not counted as play.
    if (WaitForDownload()) return true;
    if (engine::Time::unscaledTimeAsDouble() - levelStart_ > options_.maxSeconds) {
        if (!gaveUp_) {
            gaveUp_ = true;
            Print(engine::Format("gave up after {0:F2} s with {1} finds", engine::Time::unscaledTimeAsDouble(), finds_));
        }
        return false;
    }
    // The launch position is set by the loading scene in its first frames; a chosen one is
    // written once after that, before the game scene reads it.
    if (options_.level > 0 && !levelSet_ && engine::Time::frameCount() >= 2) {
        levelSet_ = true;
        DataManager::SetCurrentLevel(options_.level);
    }
    // A full-screen ad covers the game: wait it out as a player would, and go on afterwards.
    if (sdk::AdMediation::Current().fullscreenShowing() || sdk::MobileAds::Current().showing()) return true;
    if (steps_.empty() && !PlanCloseDialog()) {
        switch (phase_) {
            case Phase::Playing: Plan(); break;
            case Phase::LevelEnd: PlanLevelEnd(); break;
            case Phase::ListOpen: PlanListPick(); break;
            case Phase::SettingsOpen: PlanSettings(); break;
            case Phase::Changing: PlanChanging(); break;
        }
    }
    if (!steps_.empty()) {
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step();
    }
    return true;
}

bool PlayerBot::WaitForDownload() {
    auto* spawner = engine::Object::FindObjectOfType<SpawnLevelManager>();
    const auto* download = spawner ? spawner->download().get() : nullptr;
    if (!download || download->isDone()) return false;
    (void)download->WaitForTransfer(kDownloadWait);
    const double frame = engine::Time::unscaledDeltaTime();
    levelStart_ += frame;
    changeStart_ += frame;
    return true;
}

namespace {
engine::Button* ChildButton(engine::Component* root, std::string_view name) {
    if (!root) return nullptr;
    for (engine::Button* b : root->gameObject()->GetComponentsInChildren<engine::Button>())
        if (b->gameObject()->GetName() == name) return b;
    return nullptr;
}
}  // namespace

bool PlayerBot::ScreenPointOf(const engine::RectTransform& rect, Vector2& out) {
    engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    engine::Vector3 world = (corners[0] + corners[2]) * 0.5f;
    auto* canvas = rect.GetComponentInParent<engine::Canvas>();
    if (canvas) canvas = canvas->rootCanvas();
    engine::Camera* camera = canvas ? canvas->eventCamera() : nullptr;
    out = camera ? Vector2(camera->WorldToScreenPoint(world)) : Vector2(world);
    return std::isfinite(out.x) && std::isfinite(out.y);
}

bool PlayerBot::TapButton(const engine::Button* button) { return TapControl(button); }

bool PlayerBot::TapControl(const engine::Selectable* control) {
    if (!control || !control->gameObject()->activeInHierarchy() || !control->interactable) return false;
    auto* rect = dynamic_cast<engine::RectTransform*>(control->transform());
    Vector2 at;
    if (!rect || !ScreenPointOf(*rect, at)) return false;
    PlanTap(at);
    return true;
}


bool PlayerBot::PlanCloseDialog() {
    // The first-run consent question holds the game paused until it is answered: the player
    // lets it pop in, then agrees.
    if (auto& consent = ConsentDialog::instance; consent && consent->activeInHierarchy()) {
        if (!consentSettled_) {
            consentSettled_ = true;
            PlanWait(kSettleFrames);
            return true;
        }
        auto* dialog = consent->GetComponent<ConsentDialog>();
        if (dialog && TapButton(dialog->buttonYes.Get())) {
            PlanWait(kSettleFrames);
            return true;
        }
    }
    // A dialog over the level (the rate dialog after a level loads) is answered first.
    if (auto& rate = Quenby::RateGameDialog::instance; rate && rate->activeInHierarchy()) {
        auto* dialog = rate->GetComponent<Quenby::RateGameDialog>();
        if (dialog && TapButton(ChildButton(dialog, Chance(0.5) ? "RateButton" : "MaybeLaterButton"))) {
            PlanWait(kSettleFrames);
            return true;
        }
    }
    // The settings the bot opened itself are closed by their own plan.
    if (auto& settings = SettingsDialog::instance;
        phase_ != Phase::SettingsOpen && settings && settings->activeInHierarchy()) {
        auto* dialog = settings->GetComponent<SettingsDialog>();
        if (dialog && TapButton(ChildButton(dialog, "CloseButton"))) {
            PlanWait(kSettleFrames);
            return true;
        }
    }
    return false;
}

void PlayerBot::PlanLevelEnd() {
    // A bonus offer on screen takes the choice first.
    if (UnlockLevelBonusBox::instance && UnlockLevelBonusBox::instance->activeInHierarchy()) {
        auto* box = UnlockLevelBonusBox::instance->GetComponent<UnlockLevelBonusBox>();
        // A video asked for once that left the offer up (none to show) is not asked for again:
        // the player turns it down and goes on.
        const bool video = Chance(options_.videoChance) && !offerVideoAsked_;
        if (box && TapButton(video ? box->btnUnlock.Get() : box->btnNoThank.Get())) {
            offerVideoAsked_ = offerVideoAsked_ || video;
            phase_ = Phase::Changing;
            changeStart_ = engine::Time::unscaledTimeAsDouble();
            loaded_ = false;
        }
        PlanWait(kSettleFrames);
        return;
    }
    UIManager* hud = engine::Object::FindObjectOfType<UIManager>();
    WinPopUp* panel = hud ? hud->winPopUp.Get() : nullptr;
    if (!panel || !panel->gameObject()->activeInHierarchy()) {
        PlanWait(kSettleFrames);
        return;
    }
    const bool restart = Chance(options_.restartChance);
    if (TapButton(ChildButton(panel, restart ? "RestartButton" : "NextButton"))) {
        phase_ = Phase::Changing;
        changeStart_ = engine::Time::unscaledTimeAsDouble();
        loaded_ = false;
    }
    PlanWait(kSettleFrames);
}

void PlayerBot::PlanListPick() {
    auto* list = engine::Object::FindObjectOfType<SelectLevelPopUp>();
    engine::ScrollRect* scroll = list && list->listView ? list->listView->scrollRect.Get() : nullptr;
    auto* area = scroll ? dynamic_cast<engine::RectTransform*>(scroll->transform()) : nullptr;
    if (scroll && scroll->viewport) area = scroll->viewport.Get();
    Vector2 middle;
    if (!list || !area || !ScreenPointOf(*area, middle)) {
        phase_ = Phase::Playing;
        PlanWait(kSettleFrames);
        return;
    }
    if (!listScrolled_) {
        // A look down the list (or up, where it already shows later rows) before choosing.
        listScrolled_ = true;
        const float stroke = Chance(0.5) ? 500.0f : -500.0f;
        PlanDrag(middle - Vector2(0, stroke * 0.5f), middle + Vector2(0, stroke * 0.5f));
        Print(engine::Format("level list scrolled {0} at {1:F2} s", stroke > 0 ? "down" : "up",
                             engine::Time::timeAsDouble()));
        PlanWait(kSettleFrames * 2);
        return;
    }
    // Tiles well inside the list's visible area that lead somewhere: a locked normal level does
    // nothing.
    engine::Vector3 corners[4];
    area->GetWorldCorners(corners);
    Vector2 low, high;
    auto* canvas = area->GetComponentInParent<engine::Canvas>();
    engine::Camera* camera = canvas && canvas->rootCanvas() ? canvas->rootCanvas()->eventCamera() : nullptr;
    low = camera ? Vector2(camera->WorldToScreenPoint(corners[0])) : Vector2(corners[0]);
    high = camera ? Vector2(camera->WorldToScreenPoint(corners[2])) : Vector2(corners[2]);
    std::vector<SelectLevelSlot*> tiles;
    const int frontier = DataManager::levelUnlockAmount();
    for (SelectLevelSlot* tile : list->gameObject()->GetComponentsInChildren<SelectLevelSlot>()) {
        auto* rect = dynamic_cast<engine::RectTransform*>(tile->transform());
        Vector2 at;
        if (!rect || !ScreenPointOf(*rect, at)) continue;
        if (at.x < low.x + kEdge || at.x > high.x - kEdge || at.y < low.y + kEdge * 2 || at.y > high.y - kEdge * 2)
            continue;
        const int j = LevelOrder::PositionOf(tile->levelId);
        if (!tile->levelDataObject.bonusLevel && (j < 1 || j > frontier)) continue;
        tiles.push_back(tile);
    }
    if (tiles.empty() || Chance(options_.listCloseChance)) {
        if (TapButton(ChildButton(list, "CloseButton")))
            Print(engine::Format("level list closed at {0:F2} s", engine::Time::timeAsDouble()));
        phase_ = Phase::Playing;
        PlanWait(kSettleFrames * 2);
        return;
    }
    size_t pick = 0;
    while (pick + 1 < tiles.size() && !Chance(1.0 / static_cast<double>(tiles.size() - pick))) ++pick;
    SelectLevelSlot* tile = tiles[pick];
    auto* rect = dynamic_cast<engine::RectTransform*>(tile->transform());
    Vector2 at;
    if (rect && ScreenPointOf(*rect, at)) PlanTap(at);
    const bool locked = tile->levelDataObject.bonusLevel && !LevelOrder::IsUnlocked(tile->levelDataObject);
    Print(engine::Format("level list picks position {0}{1} at {2:F2} s", LevelOrder::PositionOf(tile->levelId),
                         locked ? ", a locked bonus level" : "", engine::Time::timeAsDouble()));
    phase_ = Phase::Changing;
    changeStart_ = engine::Time::unscaledTimeAsDouble();
    loaded_ = false;
    PlanWait(kSettleFrames);
}

void PlayerBot::PlanSettings() {
    auto& settings = SettingsDialog::instance;
    SettingsDialog* dialog = settings && settings->activeInHierarchy() ? settings->GetComponent<SettingsDialog>() : nullptr;
    if (!dialog) {
        // Not (or no longer) open: back to the level once it has had time to appear.
        if (settingsStep_ > 0 || engine::Time::unscaledTimeAsDouble() - screenStart_ > 3) phase_ = Phase::Playing;
        PlanWait(kSettleFrames);
        return;
    }
    engine::Toggle* switches[] = {dialog->soundToggle.Get(), dialog->musicToggle.Get(), dialog->vibrationToggle.Get()};
    static constexpr const char* kNames[] = {"sound", "music", "vibration"};
    switch (settingsStep_) {
        case 0:
            // Let it pop in, then choose the switch.
            settingsStep_ = 1;
            settingsSwitch_ = Chance(1.0 / 3) ? 0 : Chance(0.5) ? 1 : 2;
            PlanWait(kSettleFrames);
            return;
        case 1:
        case 2:
            // Off, then on again: the player leaves the settings as they were.
            if (!TapControl(switches[settingsSwitch_])) {
                settingsStep_ = 3;
            } else if (++settingsStep_ == 3) {
                Print(engine::Format("settings: {0} switched off and on again", kNames[settingsSwitch_]));
            }
            PlanWait(kSettleFrames);
            return;
        default:
            if (TapButton(ChildButton(dialog, "CloseButton")))
                Print(engine::Format("settings closed at {0:F2} s", engine::Time::timeAsDouble()));
            phase_ = Phase::Playing;
            PlanWait(kSettleFrames);
            return;
    }
}

void PlayerBot::PlanChanging() {
    // Next may have put up the bonus offer instead of changing level.
    if (UnlockLevelBonusBox::instance && UnlockLevelBonusBox::instance->activeInHierarchy()) {
        // The offer stays up while its video is on its way; a refused one leaves it up for good.
        if (!offerVideoAsked_ || engine::Time::unscaledTimeAsDouble() - changeStart_ > 12) phase_ = Phase::LevelEnd;
        PlanWait(kSettleFrames);
        return;
    }
    // A request that changed nothing (a refused video, a tile that led nowhere): look again.
    if (engine::Time::unscaledTimeAsDouble() - changeStart_ > 12) {
        auto* hud = engine::Object::FindObjectOfType<UIManager>();
        if (hud && hud->winPopUp && hud->winPopUp->gameObject()->activeInHierarchy()) {
            phase_ = Phase::LevelEnd;
        } else {
            if (auto* list = engine::Object::FindObjectOfType<SelectLevelPopUp>())
                (void)TapButton(ChildButton(list, "CloseButton"));
            phase_ = Phase::Playing;
        }
    }
    PlanWait(kSettleFrames);
}

Vector2 PlayerBot::ScreenSize() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

bool PlayerBot::ScreenPointOf(const ItemFind& item, Vector2& out) {
    engine::Vector3 world = item.transform()->position();
    auto* canvas = item.GetComponentInParent<engine::Canvas>();
    if (canvas) canvas = canvas->rootCanvas();
    engine::Camera* camera = canvas ? canvas->eventCamera() : nullptr;
    out = camera ? Vector2(camera->WorldToScreenPoint(world)) : Vector2(world);
    return std::isfinite(out.x) && std::isfinite(out.y);
}

ItemFind* PlayerBot::PickTarget() {
    ItemFind* current = target_.Get();
    if (current && !current->wasFound && current->gameObject()->activeInHierarchy()) {
        if (++targetPlans_ <= kPlansPerItem) return current;
        tried_.insert(current->GetInstanceID());
    }
    target_ = nullptr;
    targetPlans_ = 0;
    // Among the items that have not had their turn, a tappable one first, as a player would.
    ItemFind* fallback = nullptr;
    bool anyUnfound = false;
    int tapped = 0;
    for (const auto& ref : LevelManager::itemFinds) {
        ItemFind* item = ref.Get();
        if (item && item->wasFound) ++tapped;
        if (!item || item->wasFound || !item->gameObject()->activeInHierarchy()) continue;
        anyUnfound = true;
        if (tried_.count(item->GetInstanceID())) continue;
        if (item->button && item->button->interactable) {
            target_ = item;
            return item;
        }
        if (!fallback) fallback = item;
    }
    // A find still flying to its slot changes the picture once it lands: not the time to give up.
    if (!fallback && anyUnfound && tapped > finds_) return nullptr;
    if (!fallback && anyUnfound && !gaveUp_) {
        gaveUp_ = true;
        Print(engine::Format("gave up after {0:F2} s with {1} finds: every unfound item was tried",
                             engine::Time::unscaledTimeAsDouble(), finds_));
    }
    target_ = fallback;
    return fallback;
}

void PlayerBot::Plan() {
    // Once a level, as soon as it is in place and the loading box has gone (it takes the taps
    // while it finishes): now and then the level list, else now and then the settings.
    if (options_.levels > 1 && loaded_ && !listTried_ && !LoadingBoxShown()) {
        listTried_ = true;
        auto* hud = engine::Object::FindObjectOfType<UIManager>();
        if (hud && Chance(options_.listChance) && TapButton(hud->btnSelectLevel.Get())) {
            phase_ = Phase::ListOpen;
            listScrolled_ = false;
            screenStart_ = engine::Time::unscaledTimeAsDouble();
            Print(engine::Format("level list opened at {0:F2} s", engine::Time::timeAsDouble()));
            PlanWait(kSettleFrames * 2);
            return;
        }
        if (hud && Chance(options_.settingsChance) && TapButton(hud->btnSetting.Get())) {
            phase_ = Phase::SettingsOpen;
            settingsStep_ = 0;
            screenStart_ = engine::Time::unscaledTimeAsDouble();
            Print(engine::Format("settings opened at {0:F2} s", engine::Time::timeAsDouble()));
            PlanWait(kSettleFrames);
            return;
        }
    }
    if (options_.hints && loaded_ && !hintAsked_ && !LoadingBoxShown()) {
        // A player stuck for a moment asks for a hint (a rewarded video); the button is off
        // in the tutorial and while a request is on its way.
        auto* hud = engine::Object::FindObjectOfType<UIManager>();
        if (hud && TapButton(hud->btnHint.Get())) {
            hintAsked_ = true;
            PlanWait(kSettleFrames * 2);
            return;
        }
    }
    auto* view = engine::Object::FindObjectOfType<Vistrel>();
    ItemFind* target = PickTarget();
    if (!view || !target) {
        PlanWait(kSettleFrames);
        return;
    }
    Vector2 size = ScreenSize();
    Vector2 center = size * 0.5f;
    Vector2 at;
    if (!ScreenPointOf(*target, at)) {
        PlanWait(kSettleFrames);
        return;
    }
    Vector2 inside = Clamp(at, size);
    float outside = (inside - at).magnitude();
    bool onScreen = outside < 0.5f;
    bool tappable = target->button && target->button->interactable && target->button->gameObject()->activeInHierarchy();
    if (tappable && onScreen) {
        stuckPlans_ = 0;
        PlanTap(at);
        PlanWait(kSettleFrames);
        return;
    }
    if (!onScreen) {
        // A drag that brought the item no closer hit the picture's edge: zoom in near the item,
        // which widens the range the picture can be moved over.
        stuckOffscreen_ = outside > lastOutside_ - 10 ? stuckOffscreen_ + 1 : 0;
        lastOutside_ = outside;
        bool onDisplay = at.x >= 0 && at.y >= 0 && at.x <= size.x && at.y <= size.y;
        if (stuckOffscreen_ >= 2 && !view->enabled() && tappable && onDisplay) {
            // Zooming is locked and the picture goes no further: try the tap where it is.
            stuckOffscreen_ = 0;
            PlanTap(at);
            PlanWait(kSettleFrames);
            return;
        }
        if (stuckOffscreen_ >= 2 && view->enabled()) {
            stuckOffscreen_ = 0;
            float gap = std::min(size.x, size.y) * 0.1f;
            PlanPinch(inside, gap, gap * 1.6f);
            PlanWait(kSettleFrames);
            return;
        }
        // Bring the item towards the middle, in strokes no longer than half the screen.
        Vector2 delta = center - at;
        float limit = std::min(size.x, size.y) * 0.45f;
        if (delta.magnitude() > limit) delta = delta.normalized() * limit;
        PlanDrag(center - delta * 0.5f, center + delta * 0.5f);
        PlanWait(kSettleFrames);
        return;
    }
    lastOutside_ = 0;
    stuckOffscreen_ = 0;
    if (!view->enabled()) {
        // Zooming is locked (the tutorial before its first find): wait for the game.
        PlanWait(kSettleFrames);
        return;
    }
    if (++stuckPlans_ > 40) {
        // Zoomed all the way and still not tappable: pan a little and try again.
        stuckPlans_ = 0;
        PlanDrag(center, center + Vector2(60, 60));
    }
    float gap = std::min(size.x, size.y) * 0.1f;
    PlanPinch(Clamp(at, size), gap, gap * 1.6f);
    PlanWait(kSettleFrames);
}

void PlayerBot::PlanTap(Vector2 at) {
    steps_.push_back([at] { Input().PostTouchDown(kFinger0, at); });
    steps_.push_back([] { Input().PostTouchUp(kFinger0); });
}

void PlayerBot::PlanPinch(Vector2 center, float from, float to) {
    Vector2 size = ScreenSize();
    auto finger = [center, size](float half, float sign) { return Clamp(center + Vector2(sign * half, 0), size); };
    steps_.push_back([=] {
        Input().PostTouchDown(kFinger0, finger(from * 0.5f, -1));
        Input().PostTouchDown(kFinger1, finger(from * 0.5f, 1));
    });
    for (int i = 1; i <= kGestureFrames; ++i) {
        float d = from + (to - from) * static_cast<float>(i) / kGestureFrames;
        steps_.push_back([=] {
            Input().PostTouchMove(kFinger0, finger(d * 0.5f, -1));
            Input().PostTouchMove(kFinger1, finger(d * 0.5f, 1));
        });
    }
    steps_.push_back([] {
        Input().PostTouchUp(kFinger0);
        Input().PostTouchUp(kFinger1);
    });
}

void PlayerBot::PlanDrag(Vector2 from, Vector2 to) {
    Vector2 size = ScreenSize();
    from = Clamp(from, size);
    to = Clamp(to, size);
    steps_.push_back([from] { Input().PostTouchDown(kFinger0, from); });
    for (int i = 1; i <= kGestureFrames; ++i) {
        Vector2 p = from + (to - from) * (static_cast<float>(i) / kGestureFrames);
        steps_.push_back([p] { Input().PostTouchMove(kFinger0, p); });
    }
    // Hold still a frame so the release carries no fling.
    steps_.push_back([to] { Input().PostTouchMove(kFinger0, to); });
    steps_.push_back([] { Input().PostTouchUp(kFinger0); });
}

void PlayerBot::PlanWait(int frames) {
    for (int i = 0; i < frames; ++i) steps_.push_back([] {});
}
