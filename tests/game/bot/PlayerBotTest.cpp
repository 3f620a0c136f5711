#include "game/bot/PlayerBot.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/content/Assets.h"
#include "engine/content/BundleDownload.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneDocuments.h"
#include "engine/testing/TestWorld.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/Advertisements.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/ItemFind.h"
#include "game/gameplay/LevelDatabase.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/SpawnLevelManager.h"
#include "game/screens/SettingsDialog.h"
#include "game/services/FirebaseRemoteConfigManager.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/ads/AdProfile.h"
#include "sdk/analytics/AnalyticsService.h"
#include "tests/support/LoopbackServer.h"

using namespace engine;

namespace {

struct BotCase {
    const char* name;
    int position;  // 0: the launch position (the first level, with its tutorial)
};

class PlayerBotWins : public ::testing::TestWithParam<BotCase> {};

// Boots the shipped content the way the runner does and lets the bot play.
TEST_P(PlayerBotWins, PlaysTheShippedLevelToTheWinPanel) {
    engine::testing::TestWorld world;
    ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
    ASSERT_TRUE(SceneDocuments::Install());
    StartupHooks::RunBeforeSceneLoad();
    SceneManager::LoadFirstScene();

    std::vector<std::string> lines;
    PlayerBot bot({300, GetParam().position}, [&lines](const std::string& l) { lines.push_back(l); });
    bot.Begin();
    while (bot.BeforeFrame()) world.Step();

    EXPECT_TRUE(bot.won()) << (lines.empty() ? std::string("no output") : lines.back());
    EXPECT_EQ(bot.ExitCode(), 0);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("win position " + std::to_string(GetParam().position ? GetParam().position : 1), 0), 0u)
        << lines.back();
    EXPECT_EQ(static_cast<int>(lines.size()), bot.finds() + 1) << "one line per find and one for the win";
    EXPECT_EQ(world.log().Count(LogLevel::Exception), 0);
    ContentFolder::Set({});
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerBotWins,
                         ::testing::Values(BotCase{"FirstLevelWithTutorial", 0}, BotCase{"NormalLevel", 5},
                                           BotCase{"BonusLevel", 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every position of the shipped play order, each from a fresh data folder as a new player
// starts it, is won within a bounded stretch of simulated time.
TEST(PlayerBot, WinsEveryPositionOfTheShippedPlayOrder) {
    constexpr double kLimitSeconds = 240;
    int positions = 0;
    for (int position = 1;; ++position) {
        engine::testing::TestWorld world;
        ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
        ASSERT_TRUE(SceneDocuments::Install());
        StartupHooks::RunBeforeSceneLoad();
        SceneManager::LoadFirstScene();
        std::vector<std::string> lines;
        PlayerBot bot({kLimitSeconds, position}, [&lines](const std::string& l) { lines.push_back(l); });
        bot.Begin();
        while (bot.BeforeFrame()) world.Step();
        const int length = static_cast<int>(FirebaseRemoteConfigManager::PlayOrder().size());
        EXPECT_TRUE(bot.won()) << "position " << position << ": " << (lines.empty() ? "no output" : lines.back());
        EXPECT_EQ(world.log().Count(LogLevel::Exception), 0) << "position " << position;
        ContentFolder::Set({});
        ++positions;
        if (position >= length) break;
    }
    EXPECT_EQ(positions, 40);
}

// The first tappable item in list order is moved where no pan or zoom brings it out from
// under the slot bar: the bot turns to the other items, finds them all, and gives up only
// when the stuck one has had its turn again since the last find.
TEST(PlayerBot, TurnsToTheOtherItemsWhenOneStaysOutOfReach) {
    engine::testing::TestWorld world;
    ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
    ASSERT_TRUE(SceneDocuments::Install());
    StartupHooks::RunBeforeSceneLoad();
    SceneManager::LoadFirstScene();
    std::vector<std::string> lines;
    PlayerBot bot({600, 3}, [&lines](const std::string& l) { lines.push_back(l); });
    bot.Begin();
    ItemFind* stuck = nullptr;
    while (bot.BeforeFrame()) {
        world.Step();
        if (stuck || LevelManager::itemFinds.empty()) continue;
        stuck = LevelManager::itemFinds.front().Get();
        auto* item = dynamic_cast<RectTransform*>(stuck->transform());
        auto* picture = dynamic_cast<RectTransform*>(item->parent());
        ASSERT_TRUE(item && picture);
        // Tappable at any zoom, 30 px above the picture's bottom edge: at most 150 px up the
        // screen at the deepest zoom, always under the bar.
        stuck->zoomValueAllowSeeItem = 3;
        item->SetSizeDelta({60, 60});
        item->SetAnchoredPosition({-picture->rect().width / 2 + 30, -picture->rect().height / 2 + 30});
    }
    ASSERT_NE(stuck, nullptr);
    EXPECT_FALSE(bot.won());
    EXPECT_FALSE(stuck->wasFound);
    EXPECT_EQ(bot.finds(), LevelManager::ItemAmount() - 1) << (lines.empty() ? "no output" : lines.back());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("every unfound item was tried"), std::string::npos) << lines.back();
    EXPECT_LT(engine::Time::unscaledTimeAsDouble(), 600);
    ContentFolder::Set({});
}

TEST(PlayerBot, GivesUpAtItsTimeLimit) {
    engine::testing::TestWorld world;
    ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
    ASSERT_TRUE(SceneDocuments::Install());
    SceneManager::LoadFirstScene();
    std::vector<std::string> lines;
    PlayerBot bot({3, 0}, [&lines](const std::string& l) { lines.push_back(l); });
    bot.Begin();
    while (bot.BeforeFrame()) world.Step();
    EXPECT_FALSE(bot.won());
    EXPECT_EQ(bot.ExitCode(), 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("gave up", 0), 0u);
    ContentFolder::Set({});
}

// A level whose download hangs ends only at the download's time-out, in real time, which a
// headless run's manual clock does not see: stepping on, the bot would use up its simulated time
// first and give up. It waits on the transfer instead, without counting the wait, and the level
// then comes from the app's own content.
TEST(PlayerBot, WaitsOnAHungDownloadInRealTimeWithoutCountingTheWait) {
    lumora_test::LoopbackServer server{{{"/silent", {"", true}}}};
    engine::BundleDownload::SetDefaultOptions({3.0, engine::BundleDownloadOptions{}.maxBytes});
    engine::testing::TestWorld world;
    ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
    ASSERT_TRUE(SceneDocuments::Install());
    for (auto& record : Assets::Load<LevelDatabase>("LevelDatabase")->levelDataObjects) record.url = server.Url("/silent");
    StartupHooks::RunBeforeSceneLoad();
    SceneManager::LoadFirstScene();
    std::vector<std::string> lines;
    // Time enough for the loading scene, not for three seconds of frames at full speed.
    PlayerBot bot({12, 0}, [&lines](const std::string& l) { lines.push_back(l); });
    bot.Begin();
    std::shared_ptr<engine::BundleDownload> download;
    bool playing = true;
    while ((playing = bot.BeforeFrame())) {
        world.Step();
        auto* spawner = Object::FindObjectOfType<SpawnLevelManager>();
        if (spawner && spawner->download()) download = spawner->download();
        if (download && download->isDone()) break;
    }
    engine::BundleDownload::SetDefaultOptions({});
    ASSERT_TRUE(download) << (lines.empty() ? "no output" : lines.back());
    EXPECT_TRUE(playing) << (lines.empty() ? "no output" : lines.back());
    EXPECT_NE(download->error().find("Timeout"), std::string::npos) << download->error();
    EXPECT_TRUE(world.RunUntil([] { return !LevelManager::itemFinds.empty(); }, 10)) << "the app's own copy plays";
    ContentFolder::Set({});
}

}  // namespace

namespace {

// Boots the shipped content in a fresh world on `folder` and lets the bot play `options`; its
// win (and give-up) lines, and in `screens` its steps in the level list and the settings.
std::vector<std::string> PlayInFolder(const std::filesystem::path& folder, PlayerBot::Options options, bool& won,
                                      std::vector<std::string>* screens = nullptr) {
    engine::testing::TestWorld world;
    DataFolder::Set(folder);
    ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
    EXPECT_TRUE(SceneDocuments::Install());
    StartupHooks::RunBeforeSceneLoad();
    SceneManager::LoadFirstScene();
    // Without a facade in the scenes, the one the game makes on demand (ads off: a video is
    // granted at once), made here so that no earlier test's facade decides.
    if (!Object::FindObjectOfType<Quenby::Ads::Advertisements>()) {
        auto* ads = GameObject::Create("Advertisements")->AddComponent<Quenby::Ads::Advertisements>();
        Object::DontDestroyOnLoad(ads->gameObject());
    }
    std::vector<std::string> wins;
    PlayerBot bot(options, [&wins, screens](const std::string& l) {
        if (l.rfind("win", 0) == 0 || l.rfind("gave up", 0) == 0) wins.push_back(l);
        else if (l.rfind("find", 0) != 0 && screens) screens->push_back(l);
    });
    bot.Begin();
    while (bot.BeforeFrame()) world.Step();
    won = bot.won();
    EXPECT_EQ(world.log().Count(LogLevel::Exception), 0);
    PlayerPrefs::Save();
    ContentFolder::Set({});
    return wins;
}

class BotDataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "lumora-bot-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        folder = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // Every level in play order: the video at each bonus offer, never Restart, the list or the
    // settings.
    static PlayerBot::Options Straight(int levels) {
        PlayerBot::Options o;
        o.maxSeconds = 300;
        o.levels = levels;
        o.restartChance = 0;
        o.listChance = 0;
        o.settingsChance = 0;
        o.videoChance = 1;
        return o;
    }
    std::filesystem::path folder;
};

std::string WinLine(int position, int id) {
    return "win position " + std::to_string(position) + " level " + std::to_string(id) + " with ";
}

TEST_F(BotDataFolder, PlaysTheWholeDefaultPlayOrderThroughTheLevelEnd) {
    const std::vector<int> order = [] {
        engine::testing::TestWorld world;
        return FirebaseRemoteConfigManager::PlayOrder();
    }();
    const int n = static_cast<int>(order.size());
    bool won = false;
    std::vector<std::string> wins = PlayInFolder(folder, Straight(n), won);
    EXPECT_TRUE(won) << (wins.empty() ? std::string("no output") : wins.back());
    ASSERT_EQ(static_cast<int>(wins.size()), n);
    for (int p = 1; p <= n; ++p)
        EXPECT_EQ(wins[static_cast<size_t>(p - 1)].rfind(WinLine(p, order[static_cast<size_t>(p - 1)]), 0), 0u)
            << wins[static_cast<size_t>(p - 1)];

    // The saved state, read as the next launch reads it.
    engine::testing::TestWorld world;
    DataFolder::Set(folder);
    EXPECT_EQ(DataManager::CurrentLevel(), n);
    EXPECT_EQ(DataManager::levelUnlockAmount(), n);
    const LevelBonusSaveData saved = DataManager::GetLevelBonusUnlockSave();
    std::vector<int> unlocked;
    for (const auto& r : saved.levelBonusUnlockedDatas) unlocked.push_back(r.level);
    const std::vector<int> bonuses = {1001, 1002, 1003, 1004, 1005};
    EXPECT_EQ(unlocked, bonuses);
    EXPECT_EQ(saved.levelBonusComplete, bonuses);
}

TEST_F(BotDataFolder, ASecondRunContinuesAtTheSavedFrontier) {
    bool won = false;
    std::vector<std::string> first = PlayInFolder(folder, Straight(6), won);
    ASSERT_TRUE(won);
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(first.back().rfind(WinLine(6, 1001), 0), 0u) << first.back();
    // The next run launches at the frontier: past the bonus level won at it.
    std::vector<std::string> second = PlayInFolder(folder, Straight(2), won);
    ASSERT_TRUE(won);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].rfind(WinLine(7, 6), 0), 0u) << second[0];
    EXPECT_EQ(second[1].rfind(WinLine(8, 7), 0), 0u) << second[1];
}

struct ChoiceCase {
    const char* name;
    unsigned seed;
};

class BotChoices : public BotDataFolder, public ::testing::WithParamInterface<ChoiceCase> {};

// Seeded choices: Restart, the level list, "no thanks" and the video, all through taps.
TEST_P(BotChoices, EveryWinLineNamesThePositionAndItsLevel) {
    PlayerBot::Options o;
    o.maxSeconds = 300;
    o.levels = 8;
    o.seed = GetParam().seed;
    o.restartChance = 0.3;
    o.listChance = 0.4;
    o.videoChance = 0.5;
    bool won = false;
    std::vector<std::string> wins = PlayInFolder(folder, o, won);
    EXPECT_TRUE(won) << (wins.empty() ? std::string("no output") : wins.back());
    EXPECT_EQ(wins.size(), 8u);
    // The built-in play order, read in a world of its own now that the bot's world has ended.
    const std::vector<int> order = [] {
        engine::testing::TestWorld world;
        return FirebaseRemoteConfigManager::PlayOrder();
    }();
    for (const std::string& line : wins) {
        int position = 0, id = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "win position %d level %d with", &position, &id), 2) << line;
        ASSERT_GE(position, 1);
        ASSERT_LE(position, static_cast<int>(order.size()));
        EXPECT_EQ(order[static_cast<size_t>(position - 1)], id) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(PlayerBot, BotChoices, ::testing::Values(ChoiceCase{"Seed1", 1}, ChoiceCase{"Seed7", 7}),
                         [](const auto& info) { return std::string(info.param.name); });

// The seeded choices reach every screen of the level's start: the level list opened, scrolled,
// closed, a tile picked (a locked bonus level through its video among them), and the settings
// opened, a switch tapped off and on, and closed; every level is still won.
TEST_F(BotDataFolder, ASeededRunVisitsTheLevelListAndTheSettings) {
    PlayerBot::Options o;
    o.maxSeconds = 300;
    o.levels = 12;
    o.seed = 1;
    bool won = false;
    std::vector<std::string> screens;
    std::vector<std::string> wins = PlayInFolder(folder, o, won, &screens);
    EXPECT_TRUE(won) << (wins.empty() ? std::string("no output") : wins.back());
    EXPECT_EQ(wins.size(), 12u);
    auto seen = [&screens](const char* step) {
        return std::any_of(screens.begin(), screens.end(),
                           [step](const std::string& l) { return l.find(step) != std::string::npos; });
    };
    for (const char* step : {"level list opened", "level list scrolled", "level list closed", "level list picks position",
                             "a locked bonus level", "settings opened", "switched off and on again", "settings closed"})
        EXPECT_TRUE(seen(step)) << step;
    // The switches are left as they were.
    engine::testing::TestWorld world;
    DataFolder::Set(folder);
    EXPECT_TRUE(SettingsDialog::SoundOn());
    EXPECT_TRUE(SettingsDialog::MusicOn());
    EXPECT_TRUE(SettingsDialog::VibrationOn());
}

}  // namespace

namespace {

// Runs the game's runner with the bot in a process of its own; its output lines and exit code.
struct BotRun {
    std::vector<std::string> wins;
    int exitCode = -1;
};

BotRun RunBot(const std::filesystem::path& folder, const std::string& options) {
    const std::string command = std::string("'") + LUMORA_APP + "' --autoplay " + options + " --content '" +
                                LUMORA_SOURCE_DIR + "/content' --data-dir '" + folder.string() + "' 2>/dev/null";
    BotRun run;
    FILE* out = popen(command.c_str(), "r");
    if (!out) return run;
    char line[512];
    while (std::fgets(line, sizeof line, out)) {
        std::string text(line);
        if (text.rfind("win position", 0) == 0) run.wins.push_back(text);
    }
    const int status = pclose(out);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

int PositionOf(const std::string& winLine) {
    int position = 0;
    return std::sscanf(winLine.c_str(), "win position %d", &position) == 1 ? position : 0;
}

TEST_F(BotDataFolder, ASecondProcessStartsAtTheFrontierTheFirstSaved) {
    const BotRun first = RunBot(folder, "--levels 3 --seed 11");
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_EQ(first.wins.size(), 3u);
    PreferencesStore saved(folder / PlayerPrefs::kFileName);
    (void)saved.Load();
    const int frontier = saved.GetInt("levelUnlockAmount", 1);
    EXPECT_GE(frontier, 2) << "the first win, at the frontier, moved it";

    const BotRun second = RunBot(folder, "--levels 1 --seed 12");
    ASSERT_EQ(second.exitCode, 0);
    ASSERT_EQ(second.wins.size(), 1u);
    EXPECT_EQ(PositionOf(second.wins[0]), frontier) << second.wins[0];
}

// The game's runner in a child process of its own, its output (stdout and stderr) on a pipe,
// so that a test can act on a line as it comes: kill the game there, say. With `fileSizeLimit`
// the child can write no file past that many bytes, as on a disk that is full.
class GameProcess {
public:
    GameProcess(const std::filesystem::path& folder, const std::vector<std::string>& options,
                rlim_t fileSizeLimit = RLIM_INFINITY) {
        std::vector<std::string> args{LUMORA_APP, "--autoplay", "--content", std::string(LUMORA_SOURCE_DIR) + "/content",
                                      "--data-dir", folder.string()};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], 1);
            ::dup2(fds[1], 2);
            ::close(fds[0]);
            ::close(fds[1]);
            if (fileSizeLimit != RLIM_INFINITY) {
                struct rlimit limit{fileSizeLimit, fileSizeLimit};
                ::setrlimit(RLIMIT_FSIZE, &limit);
                ::signal(SIGXFSZ, SIG_IGN);
            }
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        out_ = ::fdopen(fds[0], "r");
    }
    ~GameProcess() {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            (void)Wait();
        }
        if (out_) std::fclose(out_);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // The next line of output; false at its end.
    bool NextLine(std::string& line) {
        char buffer[1024];
        if (!out_ || !std::fgets(buffer, sizeof buffer, out_)) return false;
        line = buffer;
        return true;
    }
    void Kill() const { ::kill(pid_, SIGKILL); }
    // The exit code, or -signal when a signal ended it.
    int Wait() {
        int status = 0;
        if (::waitpid(pid_, &status, 0) != pid_) return -1000;
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    [[nodiscard]] bool started() const noexcept { return pid_ > 0 && out_; }

private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
    bool reaped_ = false;
};

// Temporaries a save or a download writes before it renames them into place.
std::vector<std::filesystem::path> TemporariesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.path().filename().string().find(".tmp.") != std::string::npos) found.push_back(e.path());
    return found;
}

// A win is on disk before anything else happens: the game killed the moment the bot reports
// the win (the win panel is up) loses nothing, and the next launch plays the new frontier.
TEST_F(BotDataFolder, AKillRightAfterAWinKeepsTheWinAndTheNextLaunchIsAtTheNewFrontier) {
    int won = 0;
    {
        GameProcess game(folder, {"--levels", "3", "--seed", "11"});
        ASSERT_TRUE(game.started());
        std::string line;
        while (game.NextLine(line))
            if (std::sscanf(line.c_str(), "win position %d", &won) == 1) break;
        game.Kill();
        EXPECT_EQ(game.Wait(), -SIGKILL);
    }
    ASSERT_EQ(won, 1) << "a fresh folder starts at the first position";
    PreferencesStore saved(folder / PlayerPrefs::kFileName);
    ASSERT_EQ(saved.Load(), PreferencesStore::LoadResult::Loaded);
    EXPECT_EQ(saved.GetInt("levelUnlockAmount", 1), won + 1) << "the win moved the frontier on disk";

    const BotRun next = RunBot(folder, "--levels 1 --seed 12");
    ASSERT_EQ(next.exitCode, 0);
    ASSERT_EQ(next.wins.size(), 1u);
    EXPECT_EQ(PositionOf(next.wins[0]), won + 1) << next.wins[0];
    EXPECT_TRUE(TemporariesIn(folder).empty()) << "what a kill left mid-write is swept at launch";
}

// A disk with no room: the bot still plays, but the run must not report success, and says why.
TEST_F(BotDataFolder, ARunWhoseProgressCouldNotBeSavedEndsWithAFailureCode) {
    GameProcess game(folder, {"--levels", "1", "--seed", "3"}, 64);
    ASSERT_TRUE(game.started());
    std::vector<std::string> lines;
    for (std::string line; game.NextLine(line);) lines.push_back(line);
    EXPECT_EQ(game.Wait(), 1);
    auto said = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(said("win position 1")) << "the level itself was played";
    EXPECT_TRUE(said("lumora: progress could not be saved: ")) << (lines.empty() ? "" : lines.back());
    EXPECT_TRUE(said("File too large"));
    EXPECT_TRUE(TemporariesIn(folder).empty()) << "a failed save takes its temporary back";
}

}  // namespace

namespace {

// Whether the profile's rewarded videos get shown: always, never, or now and then.
enum class Videos { Always, Never, Sometimes };

struct AdProfileCase {
    const char* name;
    const char* profile;
    Videos videos;
};
void PrintTo(const AdProfileCase& c, std::ostream* os) { *os << c.name; }

class BotWithAdProfile : public BotDataFolder, public ::testing::WithParamInterface<AdProfileCase> {
protected:
    void TearDown() override {
        sdk::AdProfile::Select(std::nullopt);
        ContentFolder::Set({});
        BotDataFolder::TearDown();
    }
};

// Six levels in a row through the level end (the bonus offer comes after the fifth), with the
// shipped ads on and the SDKs behaving as the profile says: every level is won within the bot's
// time limit, and where videos fill, the hint button and the bonus offer's video both get
// their reward.
TEST_P(BotWithAdProfile, WinsSixLevelsInARowThroughTheLevelEnd) {
    // The profile is read from the shipped content, as the runner's --ads reads it.
    ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
    std::string error;
    auto profile = sdk::AdProfile::Load(GetParam().profile, error);
    ASSERT_TRUE(profile) << error;
    sdk::AdProfile::Select(std::move(profile));

    constexpr int kLevels = 6;  // five levels, then the bonus level offered after them
    constexpr double kLimitSeconds = 240;
    std::vector<std::string> wins;
    int rewardedShows = 0, hints = 0;
    bool won = false;
    {
        engine::testing::TestWorld world;
        DataFolder::Set(folder);
        ContentFolder::Set(std::string(LUMORA_SOURCE_DIR) + "/content");
        ASSERT_TRUE(SceneDocuments::Install());
        StartupHooks::RunBeforeSceneLoad();
        SceneManager::LoadFirstScene();
        EXPECT_EQ(sdk::AdMediation::Current().profile().name, GetParam().profile);
        PlayerBot::Options o = Straight(kLevels);
        o.maxSeconds = kLimitSeconds;
        PlayerBot bot(o, [&wins](const std::string& l) {
            if (l.rfind("find", 0) != 0) wins.push_back(l);
        });
        bot.Begin();
        while (bot.BeforeFrame()) world.Step();
        won = bot.won();
        EXPECT_EQ(world.log().Count(LogLevel::Exception), 0);
        rewardedShows = sdk::AdMediation::Current().showsStarted(sdk::AdFormat::Rewarded);
        hints = static_cast<int>(sdk::analytics::AnalyticsService::Current().Events("click_hint").size());
        PlayerPrefs::Save();
        ContentFolder::Set({});
    }
    EXPECT_TRUE(won) << (wins.empty() ? std::string("no output") : wins.back());
    ASSERT_EQ(wins.size(), static_cast<size_t>(kLevels));
    for (const std::string& line : wins) EXPECT_EQ(line.rfind("win position", 0), 0u) << line;

    engine::testing::TestWorld world;
    DataFolder::Set(folder);
    const LevelBonusSaveData saved = DataManager::GetLevelBonusUnlockSave();
    // Every granted hint and every bonus level unlocked took a video of its own.
    EXPECT_LE(hints + static_cast<int>(saved.levelBonusUnlockedDatas.size()), rewardedShows);
    switch (GetParam().videos) {
        case Videos::Always:
            EXPECT_GE(hints, 1) << "a hint bought with a video";
            ASSERT_FALSE(saved.levelBonusUnlockedDatas.empty()) << "the bonus level unlocked by video";
            EXPECT_EQ(saved.levelBonusUnlockedDatas.front().level, 1001);
            EXPECT_EQ(wins.back().rfind(WinLine(6, 1001), 0), 0u) << "the bonus level played: " << wins.back();
            break;
        case Videos::Never:
            EXPECT_EQ(hints, 0);
            EXPECT_EQ(rewardedShows, 0);
            EXPECT_TRUE(saved.levelBonusUnlockedDatas.empty()) << "no video, no bonus level";
            break;
        case Videos::Sometimes: break;
    }
}

INSTANTIATE_TEST_SUITE_P(PlayerBot, BotWithAdProfile,
                         ::testing::Values(AdProfileCase{"Fill", "fill", Videos::Always},
                                           AdProfileCase{"NoFill", "no-fill", Videos::Never},
                                           AdProfileCase{"Flaky", "flaky", Videos::Sometimes}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
