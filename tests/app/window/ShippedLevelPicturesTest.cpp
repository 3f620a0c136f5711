// The shipped level pictures hide their items. Each level's picture is drawn offscreen whole, and
// every item is held to bounds a player would notice it by: it is no larger than the objects
// around it, its colour is close to theirs, it is not hidden past recognition by what stands in
// front of it, look-alikes of its kind in other colours stand near it, and no object takes the
// taps meant for it: in play, a tap where an object covers part of an item finds the item. The
// bounds are set below; a picture that gives an item away fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/content/Addressables.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneDocuments.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/input/Screen.h"
#include "engine/platform/Log.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/ItemFind.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/SpawnLevelManager.h"
#include "game/gameplay/Vistrel.h"
#include "game/services/FirebaseRemoteConfigManager.h"
#include "tests/support/ConsentAnswered.h"
#include "tests/support/OffscreenFrontend.h"
#include "tests/support/CaseName.h"
#include "tests/support/ShippedLevels.h"

using namespace engine;
using nlohmann::json;

namespace {

// An item's side against the median side of the objects within kNearby picture units of its
// centre, at most; and the fewest such objects an item is hidden among.
constexpr float kMaxSizeRatio = 1.0f;
constexpr float kNearby = 400;
constexpr int kFewestNeighbours = 6;
// How far (CIE76 colour difference) an item's mean colour may lie from the mean colour around
// it (a ring as wide as the item), and the widest lightness contrast (WCAG ratio) between them.
constexpr double kMaxColourDifference = 45;
constexpr double kMaxContrastRatio = 3.0;
// The share of its drawing an item shows at least, with what stands in front of it.
constexpr double kLeastShown = 0.6;
// Look-alikes of an item's kind in the level, at least, and within this many item sides.
constexpr int kFewestLookAlikes = 2;
constexpr float kLookAlikeReach = 8;
// The picture is drawn this many pixels across, whole.
constexpr int kDrawn = 1200;

std::filesystem::path Content() { return std::filesystem::path(LUMORA_SOURCE_DIR) / "content"; }

// "item/key-3" -> "key"; empty for a sprite that is no item variant.
std::string ItemKind(const std::string& sprite) {
    if (sprite.rfind("item/", 0) != 0) return {};
    std::string kind = sprite.substr(5);
    size_t dash = kind.find('-');
    return dash == std::string::npos ? kind : kind.substr(0, dash);
}

struct Placed {
    std::string name, sprite;
    float x = 0, y = 0, size = 0;
    bool takesTaps = true;
};

// The children of a level document's picture, as placed there.
std::vector<Placed> PictureOf(const json& doc) {
    std::vector<Placed> out;
    const json* picture = nullptr;
    std::vector<const json*> stack{&doc["objects"][0]};
    while (!stack.empty() && !picture) {
        const json* o = stack.back();
        stack.pop_back();
        if (o->value("id", "") == "content") picture = o;
        if (o->contains("children"))
            for (const json& c : o->at("children")) stack.push_back(&c);
    }
    if (!picture || !picture->contains("children")) return out;
    for (const json& c : picture->at("children")) {
        Placed p;
        p.name = c.value("name", "");
        const json& r = c["rect"];
        p.x = r["anchoredPosition"][0].get<float>();
        p.y = r["anchoredPosition"][1].get<float>();
        p.size = std::max(r["sizeDelta"][0].get<float>(), r["sizeDelta"][1].get<float>());
        for (const json& comp : c["components"]) {
            if (!comp.contains("fields")) continue;
            const json& f = comp["fields"];
            if (f.contains("sprite")) p.sprite = f["sprite"].value("asset", "");
            if (f.contains("raycastTarget")) p.takesTaps = f["raycastTarget"].get<bool>();
        }
        out.push_back(p);
    }
    return out;
}

bool IsItem(const Placed& p) { return p.name.rfind("Item ", 0) == 0; }
bool IsObject(const Placed& p) { return p.name.rfind("Object ", 0) == 0; }

struct Lab {
    double l, a, b;
};

double Linear(double c) {
    c /= 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Lab ToLab(double r, double g, double b) {
    double lr = Linear(r), lg = Linear(g), lb = Linear(b);
    double x = (0.4124 * lr + 0.3576 * lg + 0.1805 * lb) / 0.95047;
    double y = 0.2126 * lr + 0.7152 * lg + 0.0722 * lb;
    double z = (0.0193 * lr + 0.1192 * lg + 0.9505 * lb) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Luminance(double r, double g, double b) { return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b); }

struct Mean {
    double r = 0, g = 0, b = 0;
    int n = 0;
    void Add(Uint32 p) {
        r += (p >> 16) & 0xFF;
        g += (p >> 8) & 0xFF;
        b += p & 0xFF;
        ++n;
    }
    [[nodiscard]] Lab lab() const { return ToLab(r / n, g / n, b / n); }
    [[nodiscard]] double luminance() const { return Luminance(r / n, g / n, b / n); }
};

// One level's picture drawn offscreen, whole, with chosen parts hidden.
class DrawnPicture {
public:
    explicit DrawnPicture(const std::string& key) {
        Log::SetEnabled(false);
        ContentFolder::Set(Content());
        Screen::SetResolution(kDrawn, kDrawn);
        EXPECT_TRUE(SceneDocuments::Install());
        auto* canvas = GameObject::CreateUI("Canvas")->AddComponent<Canvas>();
        world.Step();
        auto handle = Addressables::LoadAssetAsync(key);
        EXPECT_TRUE(world.RunUntil([&] { return handle.IsDone(); }, 5));
        GameObject* level = handle.Result() ? Object::Instantiate(handle.Result(), canvas->transform()) : nullptr;
        EXPECT_NE(level, nullptr);
        if (!level) return;
        auto* manager = level->GetComponent<LevelManager>();
        EXPECT_TRUE(manager && manager->content);
        if (!manager || !manager->content) return;
        picture = manager->content.Get();
        // Only the picture, filling the drawing: the level's bars stay out of it.
        picture->transform()->SetParent(canvas->transform(), false);
        level->SetActive(false);
        const Rect r = picture->rect();
        const float scale = static_cast<float>(kDrawn) / std::max(r.width, r.height);
        picture->SetAnchoredPosition({0, 0});
        picture->SetLocalScale({scale, scale, 1});
        for (int i = 0; i < picture->childCount(); ++i) children.push_back(picture->GetChild(i)->gameObject());
        world.Step();
    }
    ~DrawnPicture() {
        ContentFolder::Set({});
        Screen::SetResolution(1080, 1920);
        Log::SetEnabled(true);
    }

    // Draws with the children for which `shown` holds, and keeps every pixel.
    template <typename Shown>
    std::vector<Uint32> Draw(Shown shown) {
        for (GameObject* c : children) c->SetActive(shown(*c));
        view.Draw();
        std::vector<Uint32> px(static_cast<size_t>(kDrawn) * kDrawn);
        for (int y = 0; y < kDrawn; ++y)
            for (int x = 0; x < kDrawn; ++x) px[static_cast<size_t>(y) * kDrawn + x] = view.target().PixelAt(x, y);
        return px;
    }
    // The target pixels (x right, y down) an object's rectangle covers.
    static SDL_Rect PixelsOf(GameObject& go) {
        Rect r = lumora_test::OffscreenFrontend::ScreenRectOf(go);
        int x0 = std::max(0, static_cast<int>(std::floor(r.x))), x1 = std::min(kDrawn, static_cast<int>(std::ceil(r.xMax())));
        int y0 = std::max(0, kDrawn - static_cast<int>(std::ceil(r.yMax())));
        int y1 = std::min(kDrawn, kDrawn - static_cast<int>(std::floor(r.y)));
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }

    engine::testing::TestWorld world;
    lumora_test::OffscreenFrontend view{world, kDrawn, kDrawn};
    RectTransform* picture = nullptr;
    std::vector<GameObject*> children;
};

// Two pixels alike but for the blend of an edge with what lies behind it.
bool Near(Uint32 a, Uint32 b) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 48) return false;
    return true;
}

bool Named(const GameObject& go, const char* prefix) { return go.GetName().rfind(prefix, 0) == 0; }


class ShippedLevelPictures : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedLevelPictures, ItemsAreNoLargerThanTheObjectsAroundThemAndHaveLookAlikesNearby) {
    std::ifstream in(Content() / "addressables" / (GetParam() + ".json"));
    const std::vector<Placed> placed = PictureOf(json::parse(in));
    std::vector<const Placed*> items, objects;
    for (const Placed& p : placed) {
        if (IsItem(p)) items.push_back(&p);
        else if (IsObject(p)) objects.push_back(&p);
        if (!IsItem(p)) {
            EXPECT_FALSE(p.takesTaps) << p.name << " would take the taps meant for an item behind it";
        }
    }
    ASSERT_FALSE(items.empty());
    ASSERT_GT(objects.size(), items.size() * 10) << "the items have little to hide among";
    for (const Placed* item : items) {
        SCOPED_TRACE(GetParam() + ": " + item->name + " (" + item->sprite + ")");
        std::vector<float> around;
        int lookAlikes = 0, nearLookAlikes = 0;
        for (const Placed* o : objects) {
            const float d = std::hypot(o->x - item->x, o->y - item->y);
            if (d <= kNearby) around.push_back(o->size);
            EXPECT_NE(o->sprite, item->sprite) << o->name << " is the very item again";
            if (ItemKind(o->sprite) == ItemKind(item->sprite)) {
                ++lookAlikes;
                nearLookAlikes += d <= kLookAlikeReach * item->size;
            }
        }
        ASSERT_GE(static_cast<int>(around.size()), kFewestNeighbours) << "the item stands almost alone";
        std::nth_element(around.begin(), around.begin() + static_cast<long>(around.size() / 2), around.end());
        const float median = around[around.size() / 2];
        EXPECT_LE(item->size / median, kMaxSizeRatio) << "side " << item->size << " among objects of median side " << median;
        EXPECT_GE(lookAlikes, kFewestLookAlikes);
        EXPECT_GE(nearLookAlikes, 1);
    }
}

TEST_P(ShippedLevelPictures, ItemsShareTheColoursAroundThemAndShowEnoughOfThemselves) {
    DrawnPicture drawn(GetParam());
    ASSERT_NE(drawn.picture, nullptr);
    auto item = [](const GameObject& go) { return Named(go, "Item "); };
    const auto all = drawn.Draw([](const GameObject&) { return true; });
    const auto onlyItems = drawn.Draw(item);
    const auto bare = drawn.Draw([](const GameObject&) { return false; });
    for (GameObject* c : drawn.children) c->SetActive(true);

    int checked = 0;
    for (GameObject* go : drawn.children) {
        if (!item(*go)) continue;
        SCOPED_TRACE(GetParam() + ": " + go->GetName());
        const SDL_Rect r = DrawnPicture::PixelsOf(*go);
        ASSERT_GT(r.w * r.h, 100) << "the item is drawn too small to measure";
        Mean itemColour, around;
        int own = 0, shown = 0;
        const int ring = std::max(r.w, r.h);
        for (int y = std::max(0, r.y - ring); y < std::min(kDrawn, r.y + r.h + ring); ++y)
            for (int x = std::max(0, r.x - ring); x < std::min(kDrawn, r.x + r.w + ring); ++x) {
                const size_t i = static_cast<size_t>(y) * kDrawn + x;
                const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
                if (!inside) {
                    around.Add(all[i]);
                    continue;
                }
                if (onlyItems[i] == bare[i]) continue;
                // A pixel of the item's own drawing shows where the whole picture has it too.
                ++own;
                if (Near(all[i], onlyItems[i])) {
                    ++shown;
                    itemColour.Add(all[i]);
                }
            }
        ASSERT_GT(own, 0);
        ASSERT_GT(itemColour.n, 0) << "nothing of the item shows";
        const double share = static_cast<double>(shown) / own;
        const Lab a = itemColour.lab(), b = around.lab();
        const double difference = std::sqrt((a.l - b.l) * (a.l - b.l) + (a.a - b.a) * (a.a - b.a) + (a.b - b.b) * (a.b - b.b));
        const double la = itemColour.luminance(), lb = around.luminance();
        const double contrast = (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
        EXPECT_GE(share, kLeastShown) << "too much of the item is covered";
        EXPECT_LE(difference, kMaxColourDifference) << "the item's colour stands out";
        EXPECT_LE(contrast, kMaxContrastRatio) << "the item is much lighter or darker than what is around it";
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// The part of a shipped item that an object drawn in front of it hides: its level, the item's
// name and the point (picture units) in the middle of what is hidden.
struct Hidden {
    int level = 0;
    std::string item;
    float x = 0, y = 0;
};

Hidden FirstItemPartlyBehindAnObject(const std::vector<std::int32_t>& playOrder) {
    for (std::int32_t id : playOrder) {
        std::ifstream in(Content() / "addressables" / ("Level " + std::to_string(id) + ".json"));
        if (!in) continue;
        const std::vector<Placed> placed = PictureOf(json::parse(in));
        for (size_t i = 0; i < placed.size(); ++i) {
            if (!IsItem(placed[i])) continue;
            const Placed& item = placed[i];
            for (size_t j = i + 1; j < placed.size(); ++j) {
                const Placed& o = placed[j];
                const float x0 = std::max(item.x - item.size / 2, o.x - o.size / 2), x1 = std::min(item.x + item.size / 2, o.x + o.size / 2);
                const float y0 = std::max(item.y - item.size / 2, o.y - o.size / 2), y1 = std::min(item.y + item.size / 2, o.y + o.size / 2);
                // Well inside both squares, where the object's drawing lies over the item's.
                if (IsObject(o) && x1 - x0 > item.size * 0.25f && y1 - y0 > item.size * 0.5f)
                    return {id, item.name, (x0 + x1) / 2, (y0 + y1) / 2};
            }
        }
    }
    return {};
}

// In the shipped game, zoomed in just far enough, a tap on the part of an item that an object in
// front of it covers finds the item: what the pictures are filled with never takes an item's tap.
TEST(ShippedLevelPicturesInPlay, ATapWhereAnObjectCoversPartOfAnItemFindsTheItem) {
    engine::testing::TestWorld world{1.0 / 30};
    engine::testing::TestInput input{world};
    ContentFolder::Set(Content());
    ASSERT_TRUE(SceneDocuments::Install());
    lumora_test::AnswerConsent();
    StartupHooks::RunBeforeSceneLoad();
    SceneManager::LoadFirstScene();
    world.StepFrames(2);
    const std::vector<std::int32_t> order = FirebaseRemoteConfigManager::PlayOrder();
    // The tutorial's level holds its zoom until the first find: a later one.
    const Hidden hidden = FirstItemPartlyBehindAnObject(std::vector<std::int32_t>(order.begin() + 1, order.end()));
    ASSERT_GT(hidden.level, 0) << "no item stands partly behind an object";
    const auto at = std::find(order.begin(), order.end(), hidden.level);
    DataManager::SetCurrentLevel(static_cast<int>(at - order.begin()) + 1);
    SpawnLevelManager* spawner = nullptr;
    ASSERT_TRUE(world.RunUntil(
        [&spawner] {
            spawner = Object::FindObjectOfType<SpawnLevelManager>();
            return spawner && spawner->CurrentLevel;
        },
        15));
    world.RunFor(3.5);
    auto* view = Object::FindObjectOfType<Vistrel>();
    ASSERT_TRUE(view && view->enabled());
    auto* picture = dynamic_cast<RectTransform*>(spawner->CurrentLevel->content.Get());
    ASSERT_NE(picture, nullptr);
    ItemFind* item = nullptr;
    for (const auto& ref : LevelManager::itemFinds)
        if (ref && ref->gameObject()->GetName() == hidden.item) item = ref.Get();
    ASSERT_NE(item, nullptr);

    // Zoomed to the item's threshold, the covered point brought to the middle of the screen.
    view->SetZoom(item->zoomValueAllowSeeItem / 3 + 0.01f, 0);
    world.RunFor(0.5);
    ASSERT_TRUE(item->CanSeeItem());
    auto* canvas = picture->GetComponentInParent<Canvas>();
    if (canvas) canvas = canvas->rootCanvas();
    Camera* camera = canvas ? canvas->eventCamera() : nullptr;
    auto onScreen = [&] {
        const Vector3 point = picture->TransformPoint({hidden.x, hidden.y, 0});
        return camera ? Vector2(camera->WorldToScreenPoint(point)) : Vector2(point);
    };
    // Screen pixels are canvas units on the game's screen.
    picture->SetAnchoredPosition(picture->anchoredPosition() + (Vector2{540, 960} - onScreen()));
    world.RunFor(0.5);
    const Vector2 screen = onScreen();
    ASSERT_GT(screen.x, 100);
    ASSERT_LT(screen.x, 980);
    ASSERT_GT(screen.y, 400);
    ASSERT_LT(screen.y, 1500);
    ASSERT_TRUE(item->button->interactable);
    input.Tap(screen);
    world.StepFrames(2);
    EXPECT_TRUE(item->wasFound) << hidden.item << " of level " << hidden.level << " at " << hidden.x << ", " << hidden.y;
    ContentFolder::Set({});
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevelPictures, ::testing::ValuesIn(lumora_test::ShippedLevelNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return lumora_test::CaseName(info.param); });

}  // namespace
