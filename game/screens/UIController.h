#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/SingletonSceneObject.h"
#include "game/screens/TargetIndicator.h"

// Makes an indicator for every target of the scene, keeps their list and places them each frame.
class UIController : public SingletonSceneObject<UIController> {
    LUMORA_OBJECT(UIController, SingletonSceneObject<UIController>)
public:
    engine::Ref<engine::RectTransform> canvas;
    std::vector<engine::Ref<TargetIndicator>> targetIndicators;
    engine::Ref<engine::Camera> MainCamera;
    engine::Ref<engine::GameObject> TargetIndicatorTemplate;

    void AddTargetIndicator(engine::GameObject* target);
    void DisabledTarget(engine::Transform* trans);
    void EnabledAllTarget();
    void DisabledAllTarget();

    // Indicators registered by targets built with the scene start hidden.
    void Start() override;
    void Update() override;
};
