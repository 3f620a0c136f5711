#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/LTDescr.h"

namespace engine {

class GameObject;
class Transform;

// The tween engine in the style of game code that writes LeanTween.scale(...).setEase(...) and
// keeps ids for LeanTween.cancel. Transform tweens are owned by the transform; the other forms
// by the game object given, if any.
struct LeanTween {
    static LTDescr move(GameObject* object, Vector3 to, float time);
    static LTDescr move(Transform* transform, Vector3 to, float time);
    static LTDescr moveLocal(GameObject* object, Vector3 to, float time);
    static LTDescr moveLocal(Transform* transform, Vector3 to, float time);
    static LTDescr scale(GameObject* object, Vector3 to, float time);
    static LTDescr scale(Transform* transform, Vector3 to, float time);
    // Euler angles in degrees; each axis turns the short way.
    static LTDescr rotate(GameObject* object, Vector3 to, float time);
    static LTDescr rotateLocal(GameObject* object, Vector3 to, float time);

    // From `from` to `to`; setOnUpdate receives each value.
    static LTDescr value(float from, float to, float time);
    static LTDescr value(Vector2 from, Vector2 to, float time);
    static LTDescr value(Vector3 from, Vector3 to, float time);
    static LTDescr value(Color from, Color to, float time);
    static LTDescr value(GameObject* owner, float from, float to, float time);
    static LTDescr value(GameObject* owner, Vector2 from, Vector2 to, float time);
    static LTDescr value(GameObject* owner, Vector3 from, Vector3 to, float time);
    static LTDescr value(GameObject* owner, Color from, Color to, float time);

    // Runs `callback` after `delay` seconds of game time (setIgnoreTimeScale for unscaled).
    static LTDescr delayedCall(float delay, std::function<void()> callback);
    static LTDescr delayedCall(GameObject* owner, float delay, std::function<void()> callback);

    // Stops the tween with this id where it is (or at its end, with its on-complete). An id
    // whose tween has already ended does nothing.
    static void cancel(int id, bool callOnComplete = false);
    // Stops every tween owned by the object or one of its components.
    static void cancel(GameObject* object, bool callOnComplete = false);
};

}  // namespace engine
