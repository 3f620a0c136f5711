/*
 * Counts a wait down frame by frame and shows the remaining share as the circle's fill.
 * SetTimeDelay arms it, and Update does the rest.
 */
#include "game/gameplay/BlockRaycastIcon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

LUMORA_DEFINE_TYPE(BlockRaycastIcon, "BlockRaycastIcon") {
    t.Field("circle", &BlockRaycastIcon::circle);
    t.Field("timeDelay", &BlockRaycastIcon::timeDelay);
    t.Field("totalTime", &BlockRaycastIcon::totalTime);
}

// The time must be positive: with 0, Update returns at once and the completion is not called.
void BlockRaycastIcon::SetTimeDelay(float time, std::function<void()> complete) {
    actionComplete = std::move(complete);
    timeDelay = totalTime = time;
}

void BlockRaycastIcon::Update() {
    if (!(timeDelay > 0)) return;
    timeDelay -= engine::Time::deltaTime();
    // With 3 seconds in total and 1.5 left, the fill is 0.5.
    if (circle && totalTime > 0) circle->SetFillAmount(timeDelay / totalTime);
    if (timeDelay <= 0) {
        if (actionComplete) actionComplete();
        Destroy(gameObject());
    }
}
