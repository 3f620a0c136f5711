/*
 * Filters drag events before the base scroll view sees them. Update records how many fingers began
 * the gesture, and PassesGate compares the live count with that record for begin and drag events.
 * On handheld devices an accepted event has its position replaced by the touch average before it
 * is passed on, while desktop events go through unchanged. Other device types are ignored.
 */
#include "game/gameplay/MultiTouchScrollRect.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/input/DeviceType.h"
#include "engine/input/Input.h"
#include "engine/input/SystemInfo.h"
#include "engine/ui/PointerEventData.h"

LUMORA_DEFINE_TYPE(MultiTouchScrollRect, "MultiTouchScrollRect") {
    t.Field("allowDrag", &MultiTouchScrollRect::allowDrag);
    t.Field("minimumTouchCount", &MultiTouchScrollRect::minimumTouchCount);
    t.Field("maximumTouchCount", &MultiTouchScrollRect::maximumTouchCount);
}

engine::Vector2 MultiTouchScrollRect::MultiTouchPosition() const {
    int count = std::min(engine::Input::touchCount(), maximumTouchCount);
    // Also keeps the division below from running with a count of zero.
    if (count <= 0) return {};
    engine::Vector2 sum{};
    for (int i = 0; i < count; ++i) sum += engine::Input::GetTouch(i).position;
    return sum / static_cast<float>(count);
}

void MultiTouchScrollRect::Update() {
    if (engine::SystemInfo::deviceType() != engine::DeviceType::Handheld) return;
    int touches = engine::Input::touchCount();
    // The count is taken on the first frame with touches and held until all fingers lift. A second
    // finger landing a frame later leaves it at 1, so two touches then fail the gate.
    if (touches == 0) initialTouchCount = 0;
    else if (initialTouchCount == 0) initialTouchCount = touches;
}

bool MultiTouchScrollRect::PassesGate(engine::PointerEventData& eventData) const {
    if (!allowDrag) return false;
    switch (engine::SystemInfo::deviceType()) {
        case engine::DeviceType::Handheld: {
            int touches = engine::Input::touchCount();
            if (touches < minimumTouchCount || touches != initialTouchCount) return false;
            eventData.position = MultiTouchPosition();
            return true;
        }
        case engine::DeviceType::Desktop: return true;
        default: return false;
    }
}

void MultiTouchScrollRect::OnBeginDrag(engine::PointerEventData& eventData) {
    if (PassesGate(eventData)) ScrollRect::OnBeginDrag(eventData);
}

void MultiTouchScrollRect::OnDrag(engine::PointerEventData& eventData) {
    if (PassesGate(eventData)) ScrollRect::OnDrag(eventData);
}

void MultiTouchScrollRect::OnEndDrag(engine::PointerEventData& eventData) {
    if (!allowDrag) return;
    switch (engine::SystemInfo::deviceType()) {
        case engine::DeviceType::Handheld:
            // Only the minimum is checked here, not the starting count, so a drag can still be
            // ended after a finger was added.
            if (engine::Input::touchCount() < minimumTouchCount) return;
            eventData.position = MultiTouchPosition();
            break;
        case engine::DeviceType::Desktop: break;
        default: return;
    }
    ScrollRect::OnEndDrag(eventData);
}
