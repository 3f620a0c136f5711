// Every tappable control of the shipped scenes and dialog templates takes a finger: its area that
// takes the pointer is at least 48 x 48 dp on the design screen (1080 x 1920 on a 420 dpi phone,
// 126 pixels), whatever the size of its drawing. The hidden items of the levels are gated by zoom
// and are checked with the level content.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/ContentFolder.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/gameplay/ItemFind.h"
#include "tests/support/CaseName.h"
#include "tests/support/ShippedScene.h"

using namespace engine;
using engine::testing::TestWorld;
using lumora_test::ShippedScene;

namespace {

// 48 dp at 420 dpi (a dp is 1/160 inch).
constexpr float kMinTargetPixels = 48.0f * 420.0f / 160.0f;

// What the pointer can land on for one control, in screen pixels.
struct Target {
    std::string path;
    Vector2 size;
};

std::string PathOf(const GameObject& go) {
    std::string path = go.GetName();
    for (const GameObject* p = go.parent(); p; p = p->parent()) path = p->GetName() + "/" + path;
    return path;
}

// A rectangle of `rt`'s local space measured in its root canvas's units, which are screen pixels.
Vector2 CanvasSize(const RectTransform& rt, const Rect& local) {
    const Canvas* canvas = rt.gameObject()->GetComponentInParent<Canvas>();
    const Transform* root = canvas ? canvas->rootCanvas()->transform() : nullptr;
    auto at = [&](float x, float y) {
        Vector3 world = rt.TransformPoint({x, y, 0});
        return root ? root->InverseTransformPoint(world) : world;
    };
    Vector3 a = at(local.x, local.y), b = at(local.xMax(), local.y), c = at(local.x, local.yMax());
    return {std::hypot(b.x - a.x, b.y - a.y), std::hypot(c.x - a.x, c.y - a.y)};
}

// The largest raycast area whose presses reach `control`: a graphic on its own object or under
// it, with no other control in between (a press goes to the first control up the hierarchy).
void CollectAreas(const GameObject& go, Vector2& best) {
    auto* rt = dynamic_cast<RectTransform*>(go.transform());
    if (!rt) return;
    for (const Graphic* g : go.GetComponents<Graphic>()) {
        if (!g->enabled() || !g->raycastTarget) continue;
        Vector2 s = CanvasSize(*rt, g->RaycastArea(rt->rect()));
        if (s.x * s.y > best.x * best.y) best = s;
    }
    for (const auto& child : go.Children()) {
        if (!child->activeSelf()) continue;
        if (child->GetComponent<Selectable>()) continue;
        CollectAreas(*child, best);
    }
}

// Every control in the loaded scenes and the persistent one, inactive ones included (a dialog's
// optional close button is saved inactive), that anything can tap at all; the level's items
// are left to the level content's own check.
std::vector<Target> TargetsInWorld() {
    std::vector<Target> out;
    detail::ForEachGameObject(
        [&](GameObject& go) {
            if (!go.GetComponent<Selectable>() || go.GetComponent<ItemFind>()) return true;
            Vector2 best{};
            CollectAreas(go, best);
            if (best.x * best.y > 0) out.push_back({PathOf(go), best});
            return true;
        },
        true);
    return out;
}

struct Document {
    const char* scene;     // a scene of the build list, or
    const char* resource;  // a template of the resources folder
};

void PrintTo(const Document& d, std::ostream* os) {
    *os << (d.scene ? std::string("Scene ") + d.scene : std::string("Template ") + d.resource);
}

class TouchTargets : public ::testing::TestWithParam<Document> {};

TEST_P(TouchTargets, EveryControlTakesAFingerAtTheDesignSize) {
    TestWorld world;
    ShippedScene shipped(world);
    const Document& doc = GetParam();
    if (doc.scene) {
        ASSERT_TRUE(shipped.Load(doc.scene));
    } else {
        GameObject* made = Resources::Load(doc.resource);
        ASSERT_NE(made, nullptr) << doc.resource;
        GameObject* copy = Object::Instantiate(made);
        ASSERT_NE(copy, nullptr);
        copy->SetActive(true);
    }
    // Dialogs pop in by scale; the measure is taken once they stand at full size.
    world.RunFor(1.0);
    for (const Target& t : TargetsInWorld()) {
        EXPECT_GE(std::round(t.size.x), kMinTargetPixels) << t.path << ": " << t.size.x << " x " << t.size.y;
        EXPECT_GE(std::round(t.size.y), kMinTargetPixels) << t.path << ": " << t.size.x << " x " << t.size.y;
    }
}

// The scenes of the build list and every dialog and box template.
INSTANTIATE_TEST_SUITE_P(
    Shipped, TouchTargets,
    ::testing::Values(Document{"Preload", nullptr}, Document{"Main", nullptr}, Document{"Menu", nullptr},
                      Document{"AdsSample", nullptr}, Document{"UiKit", nullptr}, Document{"Rewards", nullptr},
                      Document{"Indicators", nullptr}, Document{nullptr, "UI/ConfirmBox"},
                      Document{nullptr, "UI/ConsentDialog"}, Document{nullptr, "UI/RateGameDialog"},
                      Document{nullptr, "UI/SettingDialog"}, Document{nullptr, "UI/UnlockLevelBonus"},
                      Document{nullptr, "UI/AdsNotAvailable"}, Document{nullptr, "UI/LoadingAds"},
                      Document{nullptr, "UI/LoadingBox"}, Document{nullptr, "UI/NoInternet"},
                      Document{nullptr, "UI/WaitingBox"}),
    lumora_test::PrintedName{});

// Every template of the UI folder is in the table above, so a new dialog is checked too; the
// target indicator is a marker that holds no control.
TEST(TouchTargetTable, CoversEveryDialogTemplate) {
    const std::filesystem::path folder = std::filesystem::path(LUMORA_SOURCE_DIR) / "content/resources/UI";
    std::vector<std::string> listed = {"ConfirmBox", "ConsentDialog",  "RateGameDialog", "SettingDialog",
                                       "UnlockLevelBonus", "AdsNotAvailable", "LoadingAds", "LoadingBox",
                                       "NoInternet", "WaitingBox", "TargetIndicator"};
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << name << " is not checked";
    }
}

}  // namespace
