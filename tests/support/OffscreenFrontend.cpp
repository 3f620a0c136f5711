/*
 * Draws a test world into a memory surface and reads pixels back, so that tests can check what is
 * visible. Callers work in screen pixels with y up, and At maps those to surface pixels.
 * ChangedWhenHidden ties the parts together: it samples the rectangle from ScreenRectOf, draws
 * with the object shown and then hidden, and compares the colours.
 */
#include "tests/support/OffscreenFrontend.h"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace lumora_test {

OffscreenFrontend::OffscreenFrontend(engine::testing::TestWorld& world, int width, int height)
    : world_(world), target_(width, height) {
    frontend_ = std::make_unique<lumora::window::Frontend>(world.runtime(), target_.renderer(),
                                                           std::string(LUMORA_SOURCE_DIR) + "/content/art");
    frontend_->SetDrawEachFrame(false);
}

Uint32 OffscreenFrontend::At(engine::Vector2 screen) const {
    float sx = static_cast<float>(target_.surface()->w) / static_cast<float>(engine::Screen::width());
    float sy = static_cast<float>(target_.surface()->h) / static_cast<float>(engine::Screen::height());
    int x = static_cast<int>(screen.x * sx);
    // Surface rows count down from the top, so y is flipped. On a 1080 x 1920 screen with a 270 x
    // 480 target, (540, 960) lands on column 135, row 479 - 240 = 239.
    int y = target_.surface()->h - 1 - static_cast<int>(screen.y * sy);
    return target_.PixelAt(x, y);
}

int OffscreenFrontend::DistinctColours(int step) const {
    std::set<Uint32> seen;
    for (int y = 0; y < target_.surface()->h; y += step)
        for (int x = 0; x < target_.surface()->w; x += step) seen.insert(target_.PixelAt(x, y));
    return static_cast<int>(seen.size());
}

engine::Rect OffscreenFrontend::ScreenRectOf(engine::GameObject& go) {
    auto* rt = dynamic_cast<engine::RectTransform*>(go.transform());
    if (!rt) return {};
    engine::Vector3 corners[4];
    rt->GetWorldCorners(corners);
    auto* canvas = go.GetComponentInParent<engine::Canvas>();
    if (canvas) canvas = canvas->rootCanvas();
    // Without an event camera the world corners are taken as screen points already.
    engine::Camera* camera = canvas ? canvas->eventCamera() : nullptr;
    // The limits start inverted so that the first corner replaces them; taking the min and max
    // also covers rotated rects.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& c : corners) {
        engine::Vector3 s = camera ? camera->WorldToScreenPoint(c) : c;
        x0 = std::min(x0, s.x); y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x); y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

int OffscreenFrontend::ChangedWhenHidden(engine::GameObject& go, int step) {
    engine::Rect r = ScreenRectOf(go);
    std::vector<engine::Vector2> points;
    // Screen pixels per target pixel: 1080 / 270 = 4, so a step of 2 samples every 8 screen
    // pixels.
    float sx = static_cast<float>(engine::Screen::width()) / static_cast<float>(target_.surface()->w);
    for (float y = r.y + 1; y < r.yMax() - 1; y += step * sx)
        for (float x = r.x + 1; x < r.xMax() - 1; x += step * sx) points.push_back({x, y});
    Draw();
    std::vector<Uint32> shown;
    for (auto p : points) shown.push_back(At(p));
    bool was = go.activeSelf();
    go.SetActive(false);
    Draw();
    int changed = 0;
    for (size_t i = 0; i < points.size(); ++i) changed += At(points[i]) != shown[i];
    // Nothing is redrawn here, so the target keeps the picture without the object until the next
    // Draw.
    go.SetActive(was);
    return changed;
}

}  // namespace lumora_test
