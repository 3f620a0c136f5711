/*
 * Runs SpawnLevelManager inside a small game scene and follows a level from the saved position to
 * the hand-over. Play order, templates and saved position are put in place before BuildGame, since
 * the spawner works from them as the scene comes up. The level comes from the app's own content or
 * from a bundle sent by a local test server, and goes to the pan and zoom views. The fixture
 * records ALLOW_SHOW_RATE, sent at the hand-over, and LOAD_LEVEL_COMPLETE, sent three seconds
 * later, with their game times. A failed template steps back one position; a failed bundle gives
 * way to the app's copy.
 */
#include "game/gameplay/SpawnLevelManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/content/Addressables.h"
#include "engine/content/AssetBundle.h"
#include "engine/content/Assets.h"
#include "engine/content/BundleDownload.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/testing/TestWorld.h"
#include "engine/time/Time.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/YarbBase/Observer.h"
#include "game/framework/YarbBase/ObserverName.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/ItemFind.h"
#include "game/gameplay/LevelDatabase.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/LoadLevelManager.h"
#include "game/gameplay/MultiTouchScrollRect.h"
#include "game/gameplay/Vistrel.h"
#include "game/services/FirebaseRemoteConfigManager.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempContent.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::SceneManager;
using lumora_test::LoopbackServer;
using YarbBase::DesignPattern::Observer;
using YarbBase::DesignPattern::ObserverName;
using Ids = std::vector<int>;

// A level template: a root with the level component, a view area and a picture inside it with
// one item to find (none with `items` 0).
std::string LevelTemplate(int number, bool withLevelManager = true, int items = 1) {
    // The object is named without a space, "Level2", while its address has one, "Level 2", so a
    // test can tell the instance's name from the key.
    std::string root = R"({"id": "root", "name": "Level)" + std::to_string(number) + R"(", "rect": {"sizeDelta": [1080, 1920]})";
    // The zoom maximum is number + 3 and so differs from level to level, which shows whose value
    // reached the zoom view. Without the component the root is an ordinary object.
    if (withLevelManager)
        root += R"(, "components": [{"type": "LevelManager", "fields": {"zoomMaxValue": )" + std::to_string(number + 3) +
                R"(, "content": {"ref": "picture"}, "viewTranform": {"ref": "view"}}}])";
    std::string children;
    // With items 0 the children list stays empty, which gives a well-formed level that has nothing
    // to find.
    for (int i = 0; i < items; ++i)
        children += std::string(i ? "," : "") + R"({"name": "Item )" + std::to_string(i + 1) +
                    R"(", "rect": {"sizeDelta": [100, 100]}, "components": [{"type": "Button"}, {"type": "ItemFind"}]})";
    // The ids view and picture are what the component's refs point at, so they must match the
    // names used there.
    root += R"(, "children": [{"id": "view", "name": "View", "rect": {"sizeDelta": [1080, 1920]},)"
            R"( "children": [{"id": "picture", "name": "Picture", "rect": {"sizeDelta": [4000, 3000]}, "children": [)" +
            children + "]}]}]}";
    return R"({"objects": [)" + root + "]}";
}

// One observed notice with the game time, in seconds, at which it arrived.
struct Notice {
    std::string topic;
    double time;
};

class SpawnLevelManagerTest : public ::testing::Test {
protected:
    SpawnLevelManagerTest() {
        for (std::string_view topic : {ObserverName::ALLOW_SHOW_RATE, ObserverName::LOAD_LEVEL_COMPLETE}) {
            // topic is captured by value because it changes with the loop; this is captured
            // because the notices are kept in the fixture.
            auto listener = Observer::CallBackObserver::From([this, topic](const std::any&) {
                notices.push_back({std::string(topic), engine::Time::timeAsDouble()});
            });
            Observer::Instance().AddObserver(topic, listener);
            listeners.emplace_back(topic, listener);
        }
    }
    // The listeners point at this fixture while Observer::Instance() outlives it, so they have to
    // go before the fixture does.
    ~SpawnLevelManagerTest() override {
        for (auto& [topic, listener] : listeners) Observer::Instance().RemoveObserver(topic, listener);
    }

    void WriteLevels(const Ids& numbers) {
        // The file name is the address the level is loaded by, so a level not written here is a
        // missing key.
        for (int n : numbers) content.Write("addressables/Level " + std::to_string(n) + ".json", LevelTemplate(n));
    }

    // A catalogue with one record per id, level number = id.
    LevelDatabase* Catalogue(const Ids& ids) {
        auto db = std::make_unique<LevelDatabase>();
        for (int id : ids) {
            LevelDataObject r;
            r.level = r.id = id;
            r.bonusLevel = id > 1000;
            db->levelDataObjects.push_back(r);
        }
        // Assets takes ownership of the database; the returned pointer is only borrowed by the
        // tests.
        return static_cast<LevelDatabase*>(engine::Assets::Add("LevelDatabase", std::move(db)));
    }

    // The game scene as the content lays it out: the zoom view waits disabled until the spawner
    // attaches a level. With `overLoadingScene` it is loaded beside a loading scene.
    void BuildGame(LevelDatabase* db, bool overLoadingScene = false) {
        SceneManager::RegisterBuilder("Loading", [](engine::Scene) {
            GameObject::Create("LoadingScreen");
            return true;
        });
        SceneManager::RegisterBuilder("Empty", [](engine::Scene) { return true; });
        // This runs at each load of Game, so after a reload the Refs below point at the new
        // scene's objects. db is captured as a plain pointer and must still exist at each of those
        // loads.
        SceneManager::RegisterBuilder("Game", [this, db](engine::Scene) {
            controller = GameObject::Create("GameController")->AddComponent<GameController>();
            controller->levelDatabase = db;
            GameObject* view = GameObject::CreateUI("ScrollView");
            scroll = view->AddComponent<MultiTouchScrollRect>();
            scroll->SetEnabled(false);
            zoom = view->AddComponent<Vistrel>();
            zoom->SetEnabled(false);
            // Differs from 1, so the reset to 1 at the first position can be told from an
            // untouched value.
            zoom->defaultZoom = 1.5f;
            map = GameObject::CreateUI("Map")->transform();
            GameObject* panel = GameObject::CreateUI("TestPanel");
            panel->SetActive(false);
            input = panel->AddComponent<engine::InputField>();

            GameObject* spawnerObject = GameObject::Create("SpawnLevelManager");
            // Kept inactive while its fields are filled, because adding the component to an active
            // object would wake it before the references are set.
            spawnerObject->SetActive(false);
            spawner = spawnerObject->AddComponent<SpawnLevelManager>();
            spawner->vistrel = zoom;
            spawner->multiTouchScrollRect = scroll;
            spawner->parentMap = map;
            spawner->inputLevel = input;
            spawner->isTestLevel = testPanel;
            spawnerObject->SetActive(true);
            return true;
        });
        if (overLoadingScene) {
            SceneManager::SetBuildList({"Loading", "Game", "Empty"});
            SceneManager::LoadFirstScene();
            SceneManager::LoadSceneAsync("Game", engine::LoadSceneMode::Additive);
            // The additive load takes frames; the spawner Ref is filled only when the Game builder
            // has run.
            ASSERT_TRUE(world.RunUntil([this] { return static_cast<bool>(spawner); }));
        } else {
            SceneManager::SetBuildList({"Game", "Empty"});
            SceneManager::LoadFirstScene();
        }
    }

    bool RunUntilHandOver() {
        // The notice alone is not enough after a reload, because earlier notices stay in the list.
        // A live spawner with a current level is required too.
        bool ok = world.RunUntil([this] { return spawner && spawner->CurrentLevel && Count(ObserverName::ALLOW_SHOW_RATE) > 0; });
        // On a timeout the whole log is added to the failure, which shows where the load stopped.
        if (!ok)
            for (const auto& e : world.log().Entries()) ADD_FAILURE() << engine::Log::LevelName(e.level) << ": " << e.message;
        return ok;
    }
    int Count(std::string_view topic) const {
        return static_cast<int>(std::count_if(notices.begin(), notices.end(), [&](const Notice& n) { return n.topic == topic; }));
    }
    // Gives the oldest notice of the topic, or nullptr. The pointer goes into notices and may
    // become invalid when another notice arrives, so copy what is needed from it.
    const Notice* Find(std::string_view topic) const {
        for (const auto& n : notices)
            if (n.topic == topic) return &n;
        return nullptr;
    }

    engine::testing::TestWorld world;
    lumora_test::TempContent content;
    std::vector<std::pair<std::string_view, Observer::CallBackObserver>> listeners;
    std::vector<Notice> notices;
    // Read by the Game builder, so it must be set before BuildGame.
    bool testPanel = false;
    engine::Ref<GameController> controller;
    engine::Ref<SpawnLevelManager> spawner;
    engine::Ref<Vistrel> zoom;
    engine::Ref<MultiTouchScrollRect> scroll;
    engine::Ref<engine::Transform> map;
    engine::Ref<engine::InputField> input;
};

TEST_F(SpawnLevelManagerTest, AddressedLevelIsHandedToTheViewsThenLoadCompletesThreeSecondsLater) {
    FirebaseRemoteConfigManager::levelConfig = {1, 2, 3};
    WriteLevels({1, 2, 3});
    DataManager::SetCurrentLevel(2);
    BuildGame(Catalogue({1, 2, 3}));

    ASSERT_TRUE(RunUntilHandOver());
    LevelManager* level = spawner->CurrentLevel.Get();
    EXPECT_EQ(level->gameObject()->GetName(), "Level2(Clone)");
    EXPECT_EQ(level->transform()->parent(), map.Get());
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "Level2"));
    EXPECT_EQ(scroll->content.Get(), level->content.Get());
    EXPECT_EQ(scroll->viewport.Get(), level->viewTranform.Get());
    EXPECT_TRUE(scroll->enabled());
    EXPECT_TRUE(zoom->enabled());
    EXPECT_FLOAT_EQ(zoom->minMaxZoom.min, 1);
    // Level 2 has a zoomMaxValue of 2 + 3 = 5.
    EXPECT_FLOAT_EQ(zoom->minMaxZoom.max, 5);
    EXPECT_FLOAT_EQ(zoom->defaultZoom, 1.5f) << "only the first position resets the default zoom";
    EXPECT_TRUE(spawner->isLoadNextLevelSuccess);
    EXPECT_EQ(SceneManager::sceneCount(), 1) << "a game scene loaded on its own unloads nothing";

    EXPECT_EQ(Count(ObserverName::LOAD_LEVEL_COMPLETE), 0);
    // The time is copied, because a notice arriving during RunFor may move the vector's contents.
    double handOver = Find(ObserverName::ALLOW_SHOW_RATE)->time;
    // 2.9 s is just short of the delay, and with the next 0.2 s the total of 3.1 s is just past
    // it.
    world.RunFor(2.9);
    EXPECT_EQ(Count(ObserverName::LOAD_LEVEL_COMPLETE), 0);
    world.RunFor(0.2);
    ASSERT_EQ(Count(ObserverName::LOAD_LEVEL_COMPLETE), 1);
    // The small margin absorbs rounding in the summed frame times.
    EXPECT_GE(Find(ObserverName::LOAD_LEVEL_COMPLETE)->time - handOver, 3.0 - 1e-6);
    EXPECT_EQ(Count(ObserverName::ALLOW_SHOW_RATE), 1);
}

TEST_F(SpawnLevelManagerTest, FirstPositionKeepsTheZoomViewDisabledUntilAllowZoom) {
    FirebaseRemoteConfigManager::levelConfig = {1, 2};
    WriteLevels({1, 2});
    BuildGame(Catalogue({1, 2}));
    zoom->SetEnabled(true);  // as if the scene had saved it enabled
    world.Step();
    // At the first position the spawner turns off a zoom view that came up enabled and sets its
    // default zoom to 1.
    EXPECT_FALSE(zoom->enabled());
    EXPECT_FLOAT_EQ(zoom->defaultZoom, 1);

    ASSERT_TRUE(RunUntilHandOver());
    EXPECT_FALSE(zoom->enabled());
    EXPECT_TRUE(scroll->enabled());
    EXPECT_FLOAT_EQ(zoom->minMaxZoom.max, 4);
    // The hand-over enabled panning but not zooming; this notice is what turns zooming on.
    Observer::Instance().Notify(ObserverName::ALLOW_ZOOM);
    EXPECT_TRUE(zoom->enabled());
}

TEST_F(SpawnLevelManagerTest, NormalIdsSkipBonusLevelsAndThePlayOrderIsTheSharedList) {
    FirebaseRemoteConfigManager::levelConfig = {1, 2, 3, 4, 5, 1001, 6};
    WriteLevels({1});
    BuildGame(Catalogue({1, 2, 3, 4, 5, 1001, 6}));
    EXPECT_EQ(spawner->levelIdsNoBonus, (Ids{1, 2, 3, 4, 5, 6}));
    // Addresses are compared here, not contents. LevelIds points at the shared list, so the 7
    // added next shows through it, while levelIdsNoBonus is a list of its own and keeps its 6
    // entries.
    ASSERT_EQ(spawner->LevelIds, &FirebaseRemoteConfigManager::levelConfig.Get());
    FirebaseRemoteConfigManager::levelConfig.push_back(7);
    EXPECT_EQ(spawner->LevelIds->back(), 7);
    EXPECT_EQ(spawner->levelIdsNoBonus.size(), 6u) << "built once, at wake-up";
}

// saved is the position before the start, played the position after it, and level the id that
// stands at that position in the play order.
struct FallbackCase {
    const char* label;
    int saved;
    int played;
    int level;
};

class SpawnLevelManagerFallbackTest : public SpawnLevelManagerTest, public ::testing::WithParamInterface<FallbackCase> {};

// Before remote values arrive the play order is empty: the built-in order takes its place, and
// a saved position outside it is brought inside.
TEST_P(SpawnLevelManagerFallbackTest, EmptyPlayOrderIsRefilledAndThePositionKeptInside) {
    const FallbackCase& c = GetParam();
    // The refill is reached only with an empty list, so a value left in this static list must stop
    // the test here.
    ASSERT_TRUE(FirebaseRemoteConfigManager::levelConfig.empty());
    // Only the expected level gets a template, so a wrong position would not find one of its own.
    WriteLevels({c.level});
    Ids all;
    for (int i = 1; i <= 35; ++i) all.push_back(i);
    for (int i = 1001; i <= 1005; ++i) all.push_back(i);
    DataManager::SetCurrentLevel(c.saved);
    BuildGame(Catalogue(all));

    EXPECT_EQ(spawner->LevelIds->size(), 40u);
    ASSERT_TRUE(RunUntilHandOver());
    EXPECT_EQ(DataManager::CurrentLevel(), c.played);
    EXPECT_EQ(spawner->CurrentLevel->gameObject()->GetName(), "Level" + std::to_string(c.level) + "(Clone)");
}

// In the built-in order position 6 is bonus level 1001. A saved 99 is cut to the last position,
// 40, which is level 35, and -3 is raised to position 1.
INSTANTIATE_TEST_SUITE_P(Table, SpawnLevelManagerFallbackTest,
                         ::testing::Values(FallbackCase{"inside", 6, 6, 1001}, FallbackCase{"beyond_the_end", 99, 40, 35},
                                           FallbackCase{"below_one", -3, 1, 1}),
                         [](const ::testing::TestParamInfo<FallbackCase>& info) { return std::string(info.param.label); });

TEST_F(SpawnLevelManagerTest, LoadedBesideTheLoadingSceneItUnloadsItAtTheHandOver) {
    FirebaseRemoteConfigManager::levelConfig = {1, 2};
    WriteLevels({2});
    DataManager::SetCurrentLevel(2);
    BuildGame(Catalogue({1, 2}), true);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    ASSERT_TRUE(RunUntilHandOver());
    // The unload begun at the hand-over is given one step to finish.
    world.Step();
    ASSERT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetSceneAt(0).name(), "Game");
}

TEST_F(SpawnLevelManagerTest, AReloadWithinThreeSecondsDropsThePendingLoadComplete) {
    FirebaseRemoteConfigManager::levelConfig = {1, 2};
    WriteLevels({2});
    DataManager::SetCurrentLevel(2);
    BuildGame(Catalogue({1, 2}));
    ASSERT_TRUE(RunUntilHandOver());
    world.RunFor(1.0);
    double reload = engine::Time::timeAsDouble();
    // The first level's completion was due 3 s after its hand-over, about 2 s after this reload.
    // If it still came, there would be two completions, and the first would be too early for the
    // time check below.
    SceneManager::LoadScene("Game");
    world.RunFor(6.0);
    ASSERT_EQ(Count(ObserverName::ALLOW_SHOW_RATE), 2);
    ASSERT_EQ(Count(ObserverName::LOAD_LEVEL_COMPLETE), 1);
    EXPECT_GT(Find(ObserverName::LOAD_LEVEL_COMPLETE)->time, reload + 3.0);
}

struct FailureCase {
    const char* label;
    int saved;
    Ids present;       // templates in the app's content
    Ids withoutLevel;  // templates whose root lacks the level component
    int played;        // position saved afterwards
    const char* handedOver;  // level handed over; empty when none
    const char* logged;
    // It stands last and has a default, so the rows that do not need it can leave it out.
    Ids withoutItems = {};   // templates whose picture holds no item, so they could never be won
};

class SpawnLevelManagerFailureTest : public SpawnLevelManagerTest, public ::testing::WithParamInterface<FailureCase> {};

// One step back is tried and no more. From position 3 with only level 1 present, 3 fails, then 2
// fails, and the saved position stays 2 with no level handed over, although level 1 exists.
TEST_P(SpawnLevelManagerFailureTest, FailedTemplateStepsBackOnceAndNeverLeavesTheLoadPending) {
    const FailureCase& c = GetParam();
    FirebaseRemoteConfigManager::levelConfig = {1, 2, 3};
    WriteLevels(c.present);
    for (int n : c.withoutLevel)
        content.Write("addressables/Level " + std::to_string(n) + ".json", LevelTemplate(n, false));
    for (int n : c.withoutItems)
        content.Write("addressables/Level " + std::to_string(n) + ".json", LevelTemplate(n, true, 0));
    DataManager::SetCurrentLevel(c.saved);
    BuildGame(Catalogue({1, 2, 3}));

    // A fixed time is used because some rows never hand over a level, and RunUntilHandOver would
    // fail there. It is longer than the three-second delay, and the completion notice must come
    // exactly once in each row.
    world.RunFor(5.0);
    EXPECT_TRUE(world.log().Contains(c.logged)) << c.logged;
    EXPECT_EQ(DataManager::CurrentLevel(), c.played);
    EXPECT_EQ(Count(ObserverName::LOAD_LEVEL_COMPLETE), 1);
    EXPECT_FALSE(engine::Application::Failures().empty()) << "a run that could not play its level says so at its end";
    // An empty string marks the rows that end without a level.
    if (*c.handedOver) {
        ASSERT_TRUE(spawner->CurrentLevel);
        EXPECT_EQ(spawner->CurrentLevel->gameObject()->GetName(), c.handedOver);
        EXPECT_EQ(Count(ObserverName::ALLOW_SHOW_RATE), 1);
    } else {
        EXPECT_FALSE(spawner->CurrentLevel);
        EXPECT_EQ(map->childCount(), 0) << "a failed instance does not stay";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpawnLevelManagerFailureTest,
    ::testing::Values(FailureCase{"missing_key_steps_back", 3, {2}, {}, 2, "Level2(Clone)", "levelLoader.Status Failed"},
                      FailureCase{"previous_missing_too", 3, {1}, {}, 2, "", "No level could be loaded at position 2"},
                      FailureCase{"first_position_has_no_previous", 1, {}, {}, 1, "", "levelLoader.Status Failed"},
                      FailureCase{"template_without_level_component", 2, {1}, {2}, 1, "Level1(Clone)",
                                  "Something wrong =)), init level fail"},
                      FailureCase{"template_without_items", 2, {1}, {}, 1, "Level1(Clone)",
                                  "addressables/Level 2.json: the level has no items to find", {2}}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.label); });

// A level template whose picture holds `items` items.
std::string LevelTemplateWithItems(int number, int items, bool withLevelManager) {
    std::string children;
    for (int i = 0; i < items; ++i) {
        if (i) children += ",";
        children += R"({"name": "Item )" + std::to_string(i + 1) + R"(", "rect": {"sizeDelta": [100, 100]},)"
                    R"( "components": [{"type": "Button"}, {"type": "ItemFind"}]})";
    }
    std::string root = R"({"id": "root", "name": "Level)" + std::to_string(number) + R"(", "rect": {"sizeDelta": [1080, 1920]})";
    if (withLevelManager)
        root += R"(, "components": [{"type": "LevelManager", "fields": {"zoomMaxValue": 4,)"
                R"( "content": {"ref": "picture"}, "viewTranform": {"ref": "view"}}}])";
    root += R"(, "children": [{"id": "view", "name": "View", "rect": {"sizeDelta": [1080, 1920]},)"
            R"( "children": [{"id": "picture", "name": "Picture", "rect": {"sizeDelta": [4000, 3000]}, "children": [)" +
            children + "]}]}]}";
    return R"({"objects": [)" + root + "]}";
}

// The retry after a template without a level component plays the previous level with only
// that level's items: the broken template's items go with it.
TEST_F(SpawnLevelManagerTest, ABrokenTemplatesItemsLeaveTheLiveListWithIt) {
    FirebaseRemoteConfigManager::levelConfig = {1, 2, 3};
    // The different counts show whose items are in the static list: 2 is level 1 alone, while 6
    // would mean that the 4 of the broken template had stayed.
    content.Write("addressables/Level 1.json", LevelTemplateWithItems(1, 2, true));
    content.Write("addressables/Level 2.json", LevelTemplateWithItems(2, 4, false));
    DataManager::SetCurrentLevel(2);
    BuildGame(Catalogue({1, 2, 3}));
    ASSERT_TRUE(RunUntilHandOver());
    world.RunFor(0.5);
    EXPECT_EQ(DataManager::CurrentLevel(), 1);
    EXPECT_EQ(LevelManager::ItemAmount(), 2);
    for (const auto& item : LevelManager::itemFinds) {
        ASSERT_TRUE(item);
        EXPECT_TRUE(item->transform()->IsChildOf(spawner->CurrentLevel->transform())) << item->gameObject()->GetName();
    }
}

class SpawnLevelManagerBundleTest : public SpawnLevelManagerTest {
protected:
    // The shipped catalogue, with one bonus level made a download from this test's server.
    LevelDatabase* ShippedCatalogue(const std::string& path, LevelDataObject** downloaded) {
        // The catalogue comes from the repository's content. The folder then goes back to the
        // temporary one, so templates are looked for among those the test writes.
        engine::ContentFolder::Set(std::filesystem::path(LUMORA_SOURCE_DIR) / "content");
        auto* db = engine::Assets::Load<LevelDatabase>("LevelDatabase");
        engine::ContentFolder::Set(content.root());
        // Only level 1003 is redirected to the test server. downloaded points into the database's
        // list and holds as long as that list is not resized; it is left untouched if no such
        // record exists, so callers start with nullptr.
        for (auto& r : db->levelDataObjects)
            if (r.id == 1003) {
                r.url = server.Url(path);
                *downloaded = &r;
            }
        return db;
    }
    // Lets the download's worker finish its transfer; the frames then complete it.
    void FinishTransfer() {
        // The step lets the spawner start its download.
        world.Step();
        ASSERT_TRUE(spawner->download());
        // This waits in real time, up to 10 s, because the transfer does not follow the test's
        // game clock. The caller runs the frames that take the result in.
        ASSERT_TRUE(spawner->download()->WaitForTransfer(std::chrono::seconds(10)));
    }
    int PositionOf(int id) {
        auto& order = FirebaseRemoteConfigManager::PlayOrder();
        // Positions count from 1, so index 5 is position 6. An id that is not in the order would
        // give one past its end.
        return static_cast<int>(std::find(order.begin(), order.end(), id) - order.begin()) + 1;
    }

    // Each path answers with one kind of bundle: a playable level, no templates at all, a level
    // without its component, one without items, and one nested 30000 deep. A path not listed here,
    // such as "/missing.bundle", gives a 404.
    LoopbackServer server{{{"/level.bundle", {LoopbackServer::Ok(R"({"templates": {"Level 1003": )" + LevelTemplate(1003) + "}}")}},
                           {"/empty.bundle", {LoopbackServer::Ok(R"({"templates": {}})")}},
                           {"/no-level-component.bundle",
                            {LoopbackServer::Ok(R"({"templates": {"Level 1003": )" + LevelTemplate(1003, false) + "}}")}},
                           {"/no-items.bundle",
                            {LoopbackServer::Ok(R"({"templates": {"Level 1003": )" + LevelTemplate(1003, true, 0) + "}}")}},
                           {"/deep.bundle", {LoopbackServer::Ok(R"({"templates": {"Level 1003": {"objects": [)" +
                                                                Nested(30000) + "]}}}")}}}};

    // Objects each the only child of the one before, as a hostile server could send.
    static std::string Nested(int depth) {
        std::string out;
        // Built by repetition and not by recursion, so a large depth costs no stack here. Depth 2
        // gives {"children": [{"children": [{}]}]}.
        for (int i = 0; i < depth; ++i) out += R"({"children": [)";
        out += "{}";
        for (int i = 0; i < depth; ++i) out += "]}";
        return out;
    }
};

TEST_F(SpawnLevelManagerBundleTest, DownloadedLevelComesFromTheBundleAndGoesWithTheScene) {
    LevelDataObject* record = nullptr;
    LevelDatabase* db = ShippedCatalogue("/level.bundle", &record);
    ASSERT_NE(record, nullptr);
    DataManager::SetCurrentLevel(PositionOf(record->id));
    BuildGame(db);
    FinishTransfer();

    ASSERT_TRUE(RunUntilHandOver());
    EXPECT_EQ(spawner->url, record->url);
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, record->url));
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "Level 1003"));
    EXPECT_EQ(spawner->CurrentLevel->gameObject()->GetName(), "Level1003(Clone)");
    EXPECT_EQ(spawner->CurrentLevel->transform()->parent(), map.Get());
    EXPECT_TRUE(zoom->enabled());
    // 1003 + 3, from the template inside the bundle.
    EXPECT_FLOAT_EQ(zoom->minMaxZoom.max, 1006);
    ASSERT_TRUE(spawner->bundle);
    world.RunFor(3.1);
    EXPECT_EQ(Count(ObserverName::LOAD_LEVEL_COMPLETE), 1);

    // Leaving the game scene must unload the bundle as well, so the list of loaded bundles is
    // empty one step later.
    SceneManager::LoadScene("Empty");
    world.Step();
    EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(SpawnLevelManagerBundleTest, ShippedCatalogueAndTemplatesPlayTheFirstPosition) {
    LevelDataObject* record = nullptr;
    LevelDatabase* db = ShippedCatalogue("/level.bundle", &record);
    // The shipped templates are needed here as well as the catalogue, so the folder is switched
    // once more. It is put back right after the wait and before the assertion, which could leave
    // the test early.
    engine::ContentFolder::Set(std::filesystem::path(LUMORA_SOURCE_DIR) / "content");
    BuildGame(db);
    bool handedOver = RunUntilHandOver();
    engine::ContentFolder::Set(content.root());
    ASSERT_TRUE(handedOver);
    // The shipped template is named with a space, unlike the ones LevelTemplate writes.
    EXPECT_EQ(spawner->CurrentLevel->gameObject()->GetName(), "Level 1(Clone)");
    EXPECT_FLOAT_EQ(zoom->minMaxZoom.max, static_cast<float>(spawner->CurrentLevel->zoomMaxValue));
    EXPECT_FALSE(zoom->enabled());
}

TEST_F(SpawnLevelManagerBundleTest, FailedDownloadFallsBackToTheAppsOwnCopy) {
    LevelDataObject* record = nullptr;
    LevelDatabase* db = ShippedCatalogue("/missing.bundle", &record);
    // This is the app's own copy; without it the failed download would have nothing to fall back
    // to.
    WriteLevels({record->level});
    DataManager::SetCurrentLevel(PositionOf(record->id));
    BuildGame(db);
    FinishTransfer();

    ASSERT_TRUE(RunUntilHandOver());
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "HTTP error 404"));
    EXPECT_EQ(spawner->CurrentLevel->gameObject()->GetName(), "Level" + std::to_string(record->level) + "(Clone)");
    EXPECT_FALSE(spawner->bundle);
}

// A hostile bundle is refused before it reaches the cache, the level comes from the app's own
// copy, and nothing is kept that would fail the next launch.
TEST_F(SpawnLevelManagerBundleTest, HostileDownloadFallsBackToTheAppsOwnCopyAndIsNotCached) {
    LevelDataObject* record = nullptr;
    LevelDatabase* db = ShippedCatalogue("/deep.bundle", &record);
    WriteLevels({record->level});
    DataManager::SetCurrentLevel(PositionOf(record->id));
    BuildGame(db);
    FinishTransfer();

    ASSERT_TRUE(RunUntilHandOver());
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "nested deeper than"));
    EXPECT_EQ(spawner->CurrentLevel->gameObject()->GetName(), "Level" + std::to_string(record->level) + "(Clone)");
    EXPECT_FALSE(spawner->bundle);
    // The cache path is derived from the address, so no file at that path means nothing was kept
    // for this level.
    EXPECT_FALSE(std::filesystem::exists(engine::BundleDownload::CachePathFor(record->url)));
    EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(SpawnLevelManagerBundleTest, OfflineSendsNoRequestAndPlaysTheAppsOwnCopy) {
    LevelDataObject* record = nullptr;
    LevelDatabase* db = ShippedCatalogue("/level.bundle", &record);
    WriteLevels({record->level});
    DataManager::SetCurrentLevel(PositionOf(record->id));
    // Set before the scene is built, so that it already holds when the spawner starts.
    // FinishTransfer is not called, since no transfer may begin.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    BuildGame(db);

    ASSERT_TRUE(RunUntilHandOver());
    EXPECT_EQ(server.connections(), 0);
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "no internet connection"));
    EXPECT_EQ(spawner->CurrentLevel->gameObject()->GetName(), "Level" + std::to_string(record->level) + "(Clone)");
    EXPECT_FALSE(spawner->bundle);
}

// A bundle that reads but builds no playable level would, once cached, fail every later launch
// and, above the first position, step the player back for good. It is not kept: the app's own
// copy of the level plays at the same position, and the next launch asks the server again.
struct UselessBundleCase {
    const char* name;
    const char* path;
    const char* logged;
};
void PrintTo(const UselessBundleCase& c, std::ostream* os) { *os << c.name; }

class SpawnLevelManagerUselessBundleTest : public SpawnLevelManagerBundleTest,
                                           public ::testing::WithParamInterface<UselessBundleCase> {};

TEST_P(SpawnLevelManagerUselessBundleTest, PlaysTheAppsOwnCopyAndFetchesAgainNextLaunch) {
    const UselessBundleCase& c = GetParam();
    LevelDataObject* record = nullptr;
    LevelDatabase* db = ShippedCatalogue(c.path, &record);
    const int position = PositionOf(record->id);
    // At position 1 there is nothing to step back to, so the check for no step back would prove
    // nothing.
    ASSERT_GT(position, 1);
    WriteLevels({record->level});
    DataManager::SetCurrentLevel(position);
    for (int launch = 1; launch <= 2; ++launch) {
        // Notices of the first launch would otherwise count for the second.
        notices.clear();
        BuildGame(db);
        FinishTransfer();
        ASSERT_TRUE(RunUntilHandOver()) << "launch " << launch;
        EXPECT_FALSE(spawner->download()->fromCache()) << "launch " << launch;
        // One connection for each launch, 1 after the first and 2 after the second, because the
        // bundle was not kept.
        EXPECT_EQ(server.connections(), launch);
        EXPECT_EQ(DataManager::CurrentLevel(), position) << "no step back";
        EXPECT_FALSE(spawner->bundle);
        EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
        EXPECT_FALSE(std::filesystem::exists(engine::BundleDownload::CachePathFor(record->url)));
        EXPECT_TRUE(world.log().Contains(LogLevel::Error, c.logged)) << c.logged;
        EXPECT_TRUE(world.log().Contains(LogLevel::Error, "playing the level from the app's own content"));
        // Ends the launch: the game scene goes, and the next BuildGame makes a new spawner.
        SceneManager::LoadScene("Empty");
        world.Step();
    }
    // A failed template of the app is recorded as a failure of the run; a bundle replaced by the
    // app's copy is not, because the level was still played.
    EXPECT_TRUE(engine::Application::Failures().empty()) << "the app's own copy is no failure";
}

// Each row gets one stage further than the one before: no template, then a template without its
// component, then one without items.
INSTANTIATE_TEST_SUITE_P(
    Table, SpawnLevelManagerUselessBundleTest,
    ::testing::Values(UselessBundleCase{"NoTemplates", "/empty.bundle", "holds no \"Level 1003\""},
                      UselessBundleCase{"NoLevelComponent", "/no-level-component.bundle",
                                        "\"Level 1003\" has no level component"},
                      UselessBundleCase{"NoItems", "/no-items.bundle", "\"Level 1003\" has no items to find"}),
    [](const auto& info) { return std::string(info.param.name); });

// A bundle enters the cache once its level is in place, and the next launch plays it from there.
TEST_F(SpawnLevelManagerBundleTest, AWorkingBundleIsCachedAtTheHandOverAndReadFromThereNextLaunch) {
    LevelDataObject* record = nullptr;
    LevelDatabase* db = ShippedCatalogue("/level.bundle", &record);
    DataManager::SetCurrentLevel(PositionOf(record->id));
    for (int launch = 1; launch <= 2; ++launch) {
        BuildGame(db);
        // Needed for the second launch too, since reading from the cache goes through the same
        // download object.
        FinishTransfer();
        ASSERT_TRUE(RunUntilHandOver()) << "launch " << launch;
        ASSERT_TRUE(spawner->bundle) << "launch " << launch;
        // The first launch fetches from the server and the second reads the kept file, so the
        // server sees one connection in all.
        EXPECT_EQ(spawner->download()->fromCache(), launch == 2);
        EXPECT_TRUE(std::filesystem::exists(engine::BundleDownload::CachePathFor(record->url)));
        SceneManager::LoadScene("Empty");
        world.Step();
    }
    EXPECT_EQ(server.connections(), 1);
}

// A cached bundle whose level turns out useless (kept by an older build) is dropped as well.
TEST_F(SpawnLevelManagerBundleTest, ACachedBundleWithoutAPlayableLevelIsDropped) {
    LevelDataObject* record = nullptr;
    LevelDatabase* db = ShippedCatalogue("/level.bundle", &record);
    WriteLevels({record->level});
    const auto cached = engine::BundleDownload::CachePathFor(record->url);
    std::filesystem::create_directories(cached.parent_path());
    // Placed by hand where a download would be kept, with a level that has no items. The stream is
    // a temporary, so the file is closed and complete at the end of this statement.
    std::ofstream(cached, std::ios::binary) << R"({"templates": {"Level 1003": )" << LevelTemplate(1003, true, 0) << "}}";
    DataManager::SetCurrentLevel(PositionOf(record->id));
    BuildGame(db);
    FinishTransfer();
    ASSERT_TRUE(RunUntilHandOver());
    EXPECT_TRUE(spawner->download()->fromCache());
    EXPECT_FALSE(spawner->bundle);
    EXPECT_FALSE(std::filesystem::exists(cached));
    // The kept file is tried and then dropped, and the app's own copy plays without a request to
    // the server in this launch.
    EXPECT_EQ(server.connections(), 0);
}

// text is typed into the panel's field; reloads tells whether it is accepted as a position and the
// scene is loaded again.
struct PanelCase {
    const char* label;
    const char* text;
    bool reloads;
};

class SpawnLevelManagerPanelTest : public SpawnLevelManagerTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(SpawnLevelManagerPanelTest, TypedPositionInsideThePlayOrderBecomesPositionAndFrontier) {
    const PanelCase& c = GetParam();
    testPanel = true;
    // Level 1 plays first, at the starting position, and 12 is the one typed target that is
    // accepted.
    WriteLevels({1, 12});
    Ids all;
    for (int i = 1; i <= 35; ++i) all.push_back(i);
    FirebaseRemoteConfigManager::levelConfig = all;
    BuildGame(Catalogue(all));
    EXPECT_TRUE(input->gameObject()->activeSelf()) << "the panel shows when the flag is set";
    ASSERT_TRUE(RunUntilHandOver());

    // A second Ref to the same spawner. It turns empty when a reload destroys that object, while
    // the builder sets spawner to the new one.
    engine::Ref<SpawnLevelManager> before = spawner;
    input->SetText(c.text);
    spawner->OnClickNextLevel();
    world.Step();
    EXPECT_EQ(static_cast<bool>(before), !c.reloads);
    if (c.reloads) {
        // One typed value moves both the position and the unlocked frontier, so level 12 is played
        // as a first play and not as a replay.
        EXPECT_EQ(SpawnLevelManager::LevelTest(), 12);
        EXPECT_EQ(DataManager::CurrentLevel(), 12);
        EXPECT_EQ(DataManager::levelUnlockAmount(), 12);
        ASSERT_TRUE(RunUntilHandOver());
        EXPECT_EQ(spawner->CurrentLevel->gameObject()->GetName(), "Level12(Clone)");
    } else {
        // Refused text changes nothing: the spawner stays, and position and frontier are still 1.
        EXPECT_EQ(DataManager::CurrentLevel(), 1);
        EXPECT_EQ(DataManager::levelUnlockAmount(), 1);
    }
}

// The order has 35 entries, so 0 lies just before it and 36 just past it. For "12a" the leading 12
// must not be taken as the position.
INSTANTIATE_TEST_SUITE_P(Table, SpawnLevelManagerPanelTest,
                         ::testing::Values(PanelCase{"whole_number", "12", true}, PanelCase{"not_a_number", "12a", false},
                                           PanelCase{"empty", "", false}, PanelCase{"zero", "0", false},
                                           PanelCase{"past_the_order", "36", false}),
                         [](const ::testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.label); });

}  // namespace
