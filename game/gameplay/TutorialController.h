#pragma once
#include <any>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

class ItemFind;
class LevelManager;

// The first-level tutorial: walks the player through its items one at a time with the hint
// hand, and allows zooming once the first item is found.
class TutorialController : public engine::MonoBehaviour {
    LUMORA_OBJECT(TutorialController, engine::MonoBehaviour)
public:
    engine::Ref<LevelManager> levelManager;
    // In teaching order; expected to hold every item of the level.
    std::vector<engine::Ref<ItemFind>> itemFinds;
    int currentIndex = 0;

    // Any completed find moves the tutorial on, whichever item it was.
    void ShowNextTutorial(const std::any& data);

    void Start() override;
    void OnDestroy() override;

private:
    void Teach(ItemFind* item);
};
