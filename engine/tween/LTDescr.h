#pragma once
#include <functional>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

// A LeanTween tween being set up: chain the setters, keep `id` to cancel it later.
class LTDescr {
public:
    LTDescr() noexcept = default;

    // For LeanTween::cancel; 0 when no tween was made.
    int id = 0;

    [[nodiscard]] const Tween& tween() const noexcept { return tween_; }

    LTDescr& setEase(Ease ease);
    LTDescr& setDelay(float seconds);
    LTDescr& setIgnoreTimeScale(bool ignore);
    LTDescr& setOnComplete(std::function<void()> callback);
    // The value of a value tween, every update; the callback takes the tween's value type.
    template <class F>
    LTDescr& setOnUpdate(F callback);

private:
    friend struct LeanTween;
    enum class Value { None, Float, Vector2, Vector3, Color };
    LTDescr(Tween tween, Value value) noexcept : id(tween.id()), tween_(tween), value_(value) {}
    LTDescr& OnValue(std::function<void(float)> callback);
    LTDescr& OnValue(std::function<void(Vector2)> callback);
    LTDescr& OnValue(std::function<void(Vector3)> callback);
    LTDescr& OnValue(std::function<void(Color)> callback);
    LTDescr& Mismatch();

    Tween tween_;
    Value value_ = Value::None;
};

template <class F>
LTDescr& LTDescr::setOnUpdate(F callback) {
    switch (value_) {
        case Value::Float:
            if constexpr (std::is_invocable_v<F&, float>) return OnValue(std::function<void(float)>(std::move(callback)));
            break;
        case Value::Vector2:
            if constexpr (std::is_invocable_v<F&, Vector2>)
                return OnValue(std::function<void(Vector2)>(std::move(callback)));
            break;
        case Value::Vector3:
            if constexpr (std::is_invocable_v<F&, Vector3>)
                return OnValue(std::function<void(Vector3)>(std::move(callback)));
            break;
        case Value::Color:
            if constexpr (std::is_invocable_v<F&, Color>) return OnValue(std::function<void(Color)>(std::move(callback)));
            break;
        case Value::None: break;
    }
    return Mismatch();
}

}  // namespace engine
