#pragma once
#include <any>
#include <deque>
#include <functional>
#include <set>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/platform/HeadlessRunner.h"
#include "game/framework/Delegate.h"

class ItemFind;

// Plays the level in place the way a player would, through touches only: it pinches around an
// unfound item until the item can be tapped, pans it into view, and taps it, until the win
// panel opens. An item that stays out of reach for a while is left for the next unfound one;
// the bot gives up only when every unfound item has had its turn since the last find. One line
// per find and one for the win go to the output.
class PlayerBot final : public engine::HeadlessRunner::Driver {
public:
    struct Options {
        double maxSeconds = 600;
        int level = 0;  // play position to start at; 0 keeps the game's own
    };
    explicit PlayerBot(Options options, std::function<void(const std::string&)> print = nullptr);
    ~PlayerBot() override;

    void Begin() override;
    bool BeforeFrame() override;
    [[nodiscard]] int ExitCode() const override { return won_ ? 0 : 1; }

    [[nodiscard]] bool won() const noexcept { return won_; }
    [[nodiscard]] int finds() const noexcept { return finds_; }

private:
    using Step = std::function<void()>;
    void Plan();
    void PlanTap(engine::Vector2 at);
    void PlanPinch(engine::Vector2 center, float from, float to);
    void PlanDrag(engine::Vector2 from, engine::Vector2 to);
    void PlanWait(int frames);
    [[nodiscard]] ItemFind* PickTarget();
    [[nodiscard]] static bool ScreenPointOf(const ItemFind& item, engine::Vector2& out);
    [[nodiscard]] static engine::Vector2 ScreenSize();
    void Print(const std::string& line) const;

    Options options_;
    std::function<void(const std::string&)> print_;
    std::deque<Step> steps_;
    bool won_ = false;
    bool gaveUp_ = false;
    bool levelSet_ = false;
    int finds_ = 0;
    int stuckPlans_ = 0;
    // The item being worked on, the plans spent on it, and the items that had their turn
    // without a find (by instance id; cleared at every find).
    engine::Ref<ItemFind> target_;
    int targetPlans_ = 0;
    std::set<int> tried_;
    int stuckOffscreen_ = 0;
    float lastOutside_ = 0;
    Quenby::Delegate<const std::any&> onFind_;
    Quenby::Delegate<const std::any&> onWin_;
};
