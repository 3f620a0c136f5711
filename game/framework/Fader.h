#pragma once
#include <functional>
#include <string>

#include "engine/async/Routine.h"
#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

// The overlay of FadeLoadScene. It survives the scene change it covers: it fades in, fires the
// caller's callback once fully covering, and fades out after the next scene has loaded.
class Fader : public engine::MonoBehaviour {
    LUMORA_OBJECT(Fader, engine::MonoBehaviour)
public:
    bool start = false;
    float fadeDamp = 0;
    std::string fadeScene;
    float alpha = 0;
    engine::Color fadeColor = engine::Color::black();
    // False while covering, true once a scene has loaded and the overlay uncovers it.
    bool isFadeIn = false;
    engine::Ref<engine::CanvasGroup> myCanvas;
    engine::Ref<engine::Image> bg;
    float lastTime = 0;
    bool startedLoading = false;

    void InitiateFader(std::function<void()> actionComplete);
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine FadeRoutine(std::function<void()> actionComplete);
    int sceneLoadedId_ = 0;
};
