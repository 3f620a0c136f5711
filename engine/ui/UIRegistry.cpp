/*
 * Holds plain pointers that it never deletes, and has the runtime call FitCanvases from
 * construction until the destructor removes the hook, whose lambda captures this.
 */
#include "engine/ui/UIRegistry.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace engine {

UIRegistry::UIRegistry(Runtime& runtime) : runtime_(runtime) {
    hook_ = runtime_.AddHook(FramePhase::EventSystem, [this] { FitCanvases(); }, -100);
}

UIRegistry::~UIRegistry() { runtime_.RemoveHook(hook_); }

void UIRegistry::Add(Camera* camera) {
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.push_back(camera);
}
void UIRegistry::Remove(Camera* camera) { std::erase(cameras_, camera); }

void UIRegistry::Add(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
    // Counts calls, not changes: adding a canvas already listed still raises it, so an equal
    // version means an unchanged list.
    ++version_;
}
void UIRegistry::Remove(Canvas* canvas) {
    std::erase(canvases_, canvas);
    ++version_;
}

void UIRegistry::FitCanvases() {
    for (Canvas* c : canvases_)
        if (c->isRootCanvas()) c->FitToScreen();
}

}  // namespace engine
