#include "game/bot/PlayerBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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
#include "game/framework/YarbBase/Observer.h"
#include "game/framework/YarbBase/ObserverName.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/ItemFind.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Vistrel.h"

using engine::Vector2;
using YarbBase::DesignPattern::Observer;
using YarbBase::DesignPattern::ObserverName;

namespace {
constexpr int kFinger0 = 0;
constexpr int kFinger1 = 1;
// Frames a gesture's movement is spread over, and the pause after it.
constexpr int kGestureFrames = 8;
constexpr int kSettleFrames = 20;
// Touches keep this far from the screen's edges, and clear of the title at the top and the
// slot bar at the bottom.
constexpr float kEdge = 40;
constexpr float kTop = 165;
constexpr float kBottom = 230;
// Plans spent on one item before the bot turns to another; about half a minute of play.
constexpr int kPlansPerItem = 60;

engine::InputState& Input() { return engine::Runtime::Current().Module<engine::InputState>(); }

Vector2 Clamp(Vector2 p, Vector2 size) {
    return {std::clamp(p.x, kEdge, size.x - kEdge), std::clamp(p.y, kBottom, size.y - kTop)};
}
}  // namespace

PlayerBot::PlayerBot(Options options, std::function<void(const std::string&)> print)
    : options_(options), print_(std::move(print)) {}

PlayerBot::~PlayerBot() {
    if (onFind_) Observer::Instance().RemoveObserver(ObserverName::COMPLETE_FIND_ONE_ITEM, onFind_);
    if (onWin_) Observer::Instance().RemoveObserver(ObserverName::SHOW_WIN_POPUP, onWin_);
}

void PlayerBot::Print(const std::string& line) const {
    if (print_) print_(line);
    else std::printf("%s\n", line.c_str());
}

void PlayerBot::Begin() {
    onFind_ = Quenby::Delegate<const std::any&>::From([this](const std::any&) {
        ++finds_;
        // The picture has changed: every unfound item deserves a new turn.
        tried_.clear();
        Print(engine::Format("find {0}/{1} at {2:F2} s", finds_, LevelManager::ItemAmount(), engine::Time::timeAsDouble()));
    });
    onWin_ = Quenby::Delegate<const std::any&>::From([this](const std::any&) {
        if (won_) return;
        won_ = true;
        Print(engine::Format("win position {0} with {1} finds at {2:F2} s", DataManager::CurrentLevel(), finds_,
                             engine::Time::timeAsDouble()));
    });
    Observer::Instance().AddObserver(ObserverName::COMPLETE_FIND_ONE_ITEM, onFind_);
    Observer::Instance().AddObserver(ObserverName::SHOW_WIN_POPUP, onWin_);
}

bool PlayerBot::BeforeFrame() {
    if (won_ || gaveUp_) return false;
    if (engine::Time::unscaledTimeAsDouble() > options_.maxSeconds) {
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
    if (steps_.empty()) Plan();
    if (!steps_.empty()) {
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step();
    }
    return true;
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
    for (const auto& ref : LevelManager::itemFinds) {
        ItemFind* item = ref.Get();
        if (!item || item->wasFound || !item->gameObject()->activeInHierarchy()) continue;
        anyUnfound = true;
        if (tried_.count(item->GetInstanceID())) continue;
        if (item->button && item->button->interactable) {
            target_ = item;
            return item;
        }
        if (!fallback) fallback = item;
    }
    if (!fallback && anyUnfound && !gaveUp_) {
        gaveUp_ = true;
        Print(engine::Format("gave up after {0:F2} s with {1} finds: every unfound item was tried",
                             engine::Time::unscaledTimeAsDouble(), finds_));
    }
    target_ = fallback;
    return fallback;
}

void PlayerBot::Plan() {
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
