// Every item of every shipped level can be shown whole and tapped: at the zoom that makes it
// tappable, some pan of the picture puts its rect on screen and clear of what covers the
// picture (the level's slot bar and header, the game scene's buttons).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/CaseName.h"
#include "tests/support/ShippedLevels.h"

namespace {

using nlohmann::json;

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct ScreenSize {
    float width, height;
};

const ScreenSize kScreens[] = {{1080, 1920}, {1920, 1080}, {1080, 2340}, {2340, 1080}};

json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

std::filesystem::path Content() { return std::filesystem::path(LUMORA_SOURCE_DIR) / "content"; }

float At(const json& rect, const char* key, int i, float fallback) {
    if (!rect.contains(key)) return fallback;
    return rect[key][i].get<float>();
}

// The rect an object's rect transform takes inside its parent's rect (y up).
Box Place(const json& object, const Box& parent) {
    if (!object.contains("rect")) return parent;
    const json& r = object["rect"];
    float pw = parent.x1 - parent.x0, ph = parent.y1 - parent.y0;
    float ax0 = parent.x0 + At(r, "anchorMin", 0, 0.5f) * pw, ay0 = parent.y0 + At(r, "anchorMin", 1, 0.5f) * ph;
    float ax1 = parent.x0 + At(r, "anchorMax", 0, 0.5f) * pw, ay1 = parent.y0 + At(r, "anchorMax", 1, 0.5f) * ph;
    float w = ax1 - ax0 + At(r, "sizeDelta", 0, 100), h = ay1 - ay0 + At(r, "sizeDelta", 1, 100);
    float px = At(r, "pivot", 0, 0.5f), py = At(r, "pivot", 1, 0.5f);
    float cx = ax0 + (ax1 - ax0) * px + At(r, "anchoredPosition", 0, 0);
    float cy = ay0 + (ay1 - ay0) * py + At(r, "anchoredPosition", 1, 0);
    return {cx - px * w, cy - py * h, cx + (1 - px) * w, cy + (1 - py) * h};
}

bool Has(const json& object, const std::string& type) {
    if (!object.contains("components")) return false;
    return std::any_of(object["components"].begin(), object["components"].end(),
                       [&](const json& c) { return c.value("type", "") == type; });
}

bool Active(const json& object) { return object.value("active", true); }

// The game scene's buttons on a screen of the given size; the zoom view and what it holds are
// the picture, not a cover.
std::vector<Box> SceneButtons(const json& scene, ScreenSize screen) {
    std::vector<Box> out;
    std::function<void(const json&, const Box&)> walk = [&](const json& o, const Box& parent) {
        if (!Active(o) || Has(o, "Vistrel")) return;
        Box box = Place(o, parent);
        if (Has(o, "Button")) out.push_back(box);
        if (o.contains("children"))
            for (const json& child : o["children"]) walk(child, box);
    };
    const Box full{0, 0, screen.width, screen.height};
    for (const json& root : scene["objects"]) {
        // A root canvas covers the screen, whatever size its document gives it.
        if (!Active(root) || !Has(root, "Canvas")) continue;
        if (root.contains("children"))
            for (const json& child : root["children"]) walk(child, full);
    }
    return out;
}

const json* FindId(const json& object, const std::string& id) {
    if (object.value("id", "") == id) return &object;
    if (object.contains("children"))
        for (const json& child : object["children"])
            if (const json* hit = FindId(child, id)) return hit;
    return nullptr;
}

struct Item {
    std::string name;
    float x, y, size, zoomValue;
    float turn = 0;  // degrees

    // The side of the upright square the item's turned square fills on screen.
    [[nodiscard]] float Upright() const {
        const float a = turn * 3.14159265f / 180.0f;
        return size * (std::abs(std::cos(a)) + std::abs(std::sin(a)));
    }
};

struct Level {
    float width = 0, height = 0;
    std::vector<Item> items;
    std::vector<const json*> covers;  // the level's own bars, inside the document read
};

Level ReadLevel(const json& doc) {
    Level level;
    const json& root = doc["objects"][0];
    std::string contentId, viewId;
    for (const json& c : root["components"])
        if (c.value("type", "") == "LevelManager") {
            contentId = c["fields"]["content"]["ref"].get<std::string>();
            viewId = c["fields"]["viewTranform"]["ref"].get<std::string>();
        }
    const json* picture = FindId(root, contentId);
    if (!picture) return level;
    level.width = picture->at("rect").at("sizeDelta")[0].get<float>();
    level.height = picture->at("rect").at("sizeDelta")[1].get<float>();
    for (const json& child : picture->value("children", json::array())) {
        if (!Active(child) || !Has(child, "ItemFind")) continue;
        Item item{child.value("name", ""), At(child["rect"], "anchoredPosition", 0, 0),
                  At(child["rect"], "anchoredPosition", 1, 0), At(child["rect"], "sizeDelta", 0, 100), 0};
        for (const json& c : child["components"])
            if (c.value("type", "") == "ItemFind") item.zoomValue = c["fields"].value("zoomValueAllowSeeItem", 0.0f);
        if (child["rect"].contains("localRotation") && child["rect"]["localRotation"].is_number())
            item.turn = child["rect"]["localRotation"].get<float>();
        level.items.push_back(item);
    }
    if (root.contains("children"))
        for (const json& child : root["children"])
            if (Active(child) && child.value("id", "") != viewId) level.covers.push_back(&child);
    return level;
}

bool Overlaps(const Box& a, const Box& b) { return a.x1 > b.x0 && a.x0 < b.x1 && a.y1 > b.y0 && a.y0 < b.y1; }

// At the item's threshold zoom the picture (which always covers the screen) can rest anywhere
// between its edges and the screen's; a free place, when there is one, can be slid against an
// edge of that range or of a cover on each axis, so only those positions need trying.
bool Reachable(const Level& level, const Item& item, ScreenSize screen, const std::vector<Box>& covers) {
    float s = item.zoomValue / 3, half = s * item.Upright() / 2;
    float loX = std::max(screen.width - s * level.width / 2 + s * item.x, half);
    float hiX = std::min(s * level.width / 2 + s * item.x, screen.width - half);
    float loY = std::max(screen.height - s * level.height / 2 + s * item.y, half);
    float hiY = std::min(s * level.height / 2 + s * item.y, screen.height - half);
    if (loX > hiX || loY > hiY) return false;
    std::vector<float> xs{loX, hiX}, ys{loY, hiY};
    for (const Box& b : covers) {
        xs.insert(xs.end(), {b.x0 - half, b.x1 + half});
        ys.insert(ys.end(), {b.y0 - half, b.y1 + half});
    }
    for (float cx : xs) {
        if (cx < loX || cx > hiX) continue;
        for (float cy : ys) {
            if (cy < loY || cy > hiY) continue;
            Box at{cx - half, cy - half, cx + half, cy + half};
            if (std::none_of(covers.begin(), covers.end(), [&](const Box& b) { return Overlaps(at, b); })) return true;
        }
    }
    return false;
}

class ShippedLevelReachability : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedLevelReachability, EveryItemCanBeShownWholeAndClearOfTheBarsAndButtons) {
    const json scene = ReadJson(Content() / "scenes" / "Main.json");
    const json doc = ReadJson(Content() / "addressables" / (GetParam() + ".json"));
    const Level level = ReadLevel(doc);
    ASSERT_FALSE(level.items.empty());
    for (ScreenSize screen : kScreens) {
        std::vector<Box> covers = SceneButtons(scene, screen);
        ASSERT_FALSE(covers.empty()) << "the pick-item button covers the picture";
        const Box full{0, 0, screen.width, screen.height};
        for (const json* bar : level.covers) covers.push_back(Place(*bar, full));
        for (const Item& item : level.items) {
            EXPECT_LE(item.zoomValue / 3, 5.0f) << item.name;
            EXPECT_TRUE(Reachable(level, item, screen, covers))
                << GetParam() << ": " << item.name << " cannot be shown whole on " << screen.width << " x "
                << screen.height;
        }
    }
}

// A fingertip covers 48 dp, and the game's 1080 design units span a 420 dpi phone's 1080 pixels:
// at the zoom that makes an item tappable, its square spans at least that much of the screen.
constexpr float kFingertipUnits = 48.0f * 420.0f / 160.0f;

TEST_P(ShippedLevelReachability, EveryItemIsAFingertipWideOnScreenOnceItCanBeTapped) {
    const Level level = ReadLevel(ReadJson(Content() / "addressables" / (GetParam() + ".json")));
    ASSERT_FALSE(level.items.empty());
    for (const Item& item : level.items)
        EXPECT_GE(item.size * item.zoomValue / 3, kFingertipUnits)
            << GetParam() << ": " << item.name << " is " << item.size << " units wide and tappable from zoom "
            << item.zoomValue / 3;
}

// A cover in the way is caught: the same check fails for an item tucked into the picture's
// bottom corner, under the slot bar at every pan.
TEST(ShippedLevelReachabilityCheck, AnItemUnderTheSlotBarAtEveryPanIsCaught) {
    Level level;
    level.width = level.height = 3000;
    Item corner{"corner", -1400, -1420, 100, 4.5f};  // 1.5 x: 150 px wide, 120 px above the edge
    std::vector<Box> bar{{0, 0, 1080, 220}};
    EXPECT_FALSE(Reachable(level, corner, {1080, 1920}, bar));
    Item middle{"middle", 0, 0, 100, 4.5f};
    EXPECT_TRUE(Reachable(level, middle, {1080, 1920}, bar));
}


INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevelReachability, ::testing::ValuesIn(lumora_test::ShippedLevelNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return lumora_test::CaseName(info.param); });

}  // namespace
