#pragma once
#include <any>
#include <deque>
#include <functional>
#include <set>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/runner/HeadlessRunner.h"
#include "engine/core/Callback.h"

class ItemFind;
namespace engine {
class Button;
class RectTransform;
class Selectable;
}  // namespace engine

// Plays the game the way a player would, through touches only: it pinches around an unfound
// item until the item can be tapped, pans it into view, and taps it, until the win panel opens.
// An item that stays out of reach for a while is left for the next unfound one; the bot gives
// up only when every unfound item has had its turn since the last find. With more than one
// level to play it goes on through the level end: Next on the win panel, the bonus offer's
// video or "no thanks", now and then Restart. At the start of a level it now and then opens the
// level list (scrolls it, then picks a tile that leads somewhere, a locked bonus level through
// its video, or closes it) or else the settings (switches one switch off and on again, then
// closes them). Once a level it taps the hint button. A first run's consent question it answers
// with a tap on yes. Its choices come from its own seeded generator. One line per find, one per
// won level and one per step in the level list or the settings go to the output.
class PlayerBot final : public engine::HeadlessRunner::Driver {
public:
    struct Options {
        double maxSeconds = 600;  // for each level
        int level = 0;            // play position to start at; 0 keeps the game's own
        int levels = 1;           // levels to win in a row
        unsigned seed = 1;
        double restartChance = 0.1;  // Restart instead of Next on the win panel
        double listChance = 0.2;        // the level list at the start of a level
        double listCloseChance = 0.25;  // in the list: close it instead of picking a tile
        double settingsChance = 0.15;   // else the settings at the start of a level
        double videoChance = 0.7;    // the video at a bonus offer, else "no thanks"
        bool hints = true;           // the HUD's hint button, once a level while it can be tapped
    };
    explicit PlayerBot(Options options, std::function<void(const std::string&)> print = nullptr);
    ~PlayerBot() override;

    void Begin() override;
    bool BeforeFrame() override;
    [[nodiscard]] int ExitCode() const override { return won() ? 0 : 1; }

    // Every level asked for has been won.
    [[nodiscard]] bool won() const noexcept { return wins_ >= options_.levels; }
    [[nodiscard]] int wins() const noexcept { return wins_; }
    // Finds in the level being played (or last won).
    [[nodiscard]] int finds() const noexcept { return finds_; }

private:
    using Step = std::function<void()>;
    enum class Phase { Playing, LevelEnd, ListOpen, SettingsOpen, Changing };
    void Plan();
    [[nodiscard]] bool PlanCloseDialog();
    void PlanLevelEnd();
    void PlanListPick();
    void PlanSettings();
    void PlanChanging();
    void StartLevel();
    // True while the level's bundle is still on its way, after waiting a little for it.
    [[nodiscard]] bool WaitForDownload();
    [[nodiscard]] bool Chance(double p);
    [[nodiscard]] bool TapButton(const engine::Button* button);
    // A tap on any control (a toggle, a button) that is shown and can be used.
    [[nodiscard]] bool TapControl(const engine::Selectable* control);
    [[nodiscard]] static bool ScreenPointOf(const engine::RectTransform& rect, engine::Vector2& out);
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
    Phase phase_ = Phase::Playing;
    unsigned long long rng_ = 1;
    int wins_ = 0;
    bool loaded_ = false;
    bool listTried_ = false;
    bool listScrolled_ = false;
    int settingsStep_ = 0;    // in the settings: 0 waiting for them, 1 popped in, 2 and 3 the taps
    int settingsSwitch_ = 0;  // the switch tapped: sound, music, vibration
    double screenStart_ = 0;  // when the list or the settings were asked for
    bool hintAsked_ = false;
    bool offerVideoAsked_ = false;  // the video was asked for at this level end's bonus offer
    bool consentSettled_ = false;   // the consent dialog has had its pop-in wait
    double levelStart_ = 0;
    double changeStart_ = 0;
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
    engine::Callback<const std::any&> onFind_;
    engine::Callback<const std::any&> onWin_;
    engine::Callback<const std::any&> onLoaded_;
    // The world whose topic bus holds the three listeners (its serial; 0 before Begin).
    unsigned long long listenedWorld_ = 0;
};
