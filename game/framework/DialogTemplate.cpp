/*
 * Finds or makes the one object behind a template-made dialog, and animates its panel. Instance
 * runs every check on the loaded template before it instantiates, so a failed call leaves the
 * caller's reference as it was. A successful call stores the copy in that reference, and later
 * calls return it without loading again.
 */
#include "game/framework/DialogTemplate.h"

#include <string>

#include "engine/content/Resources.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

engine::GameObject* DialogTemplate::Instance(engine::Ref<engine::GameObject>& instance, std::string_view path,
                                             const engine::TypeInfo& type, bool needsCanvas) {
    // An object already marked for destruction can still be referenced, so it counts as absent and
    // gets replaced.
    if (instance && !instance->IsDestroyRequested()) return instance.Get();
    const std::string what = type.FullName() + ".Setup: ";
    engine::GameObject* original = engine::Resources::Load(path);
    if (!original) {
        engine::Log::Error(what + "no template at \"" + std::string(path) + "\"");
        return nullptr;
    }
    if (!original->GetComponent(type)) {
        engine::Log::Error(what + "the template \"" + std::string(path) + "\" has no " + type.FullName() +
                           " on its root");
        return nullptr;
    }
    if (needsCanvas && !original->GetComponent<engine::Canvas>()) {
        engine::Log::Error(what + "the template \"" + std::string(path) + "\" has no canvas on its root");
        return nullptr;
    }
    instance = engine::Object::Instantiate(original);
    return instance.Get();
}

// The old tween is killed before the scale is reset, so it cannot write over the zero.
void DialogTemplate::PopIn(engine::RectTransform* panel, engine::Tween& running, std::function<void()> onDone) {
    running.Kill();
    panel->SetLocalScale(engine::Vector3::zero());
    running = engine::DOScale(panel, 1.0f, 0.5f)
                  .SetEase(engine::Ease::OutBack)
                  .SetUpdate(true)
                  .OnComplete(std::move(onDone));
}
