#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/AnimationClip.h"

namespace engine {

// The legacy animation player: clips registered under names, one played at a time by name, on
// game time. A non-looping clip stops once its length has passed.
class Animation final : public Component {
    LUMORA_OBJECT(Animation, Component)
public:
    // The default clip and the clips known from content (registered under their asset names).
    Ref<AnimationClip> clip;
    std::vector<Ref<AnimationClip>> clips;
    bool playAutomatically = true;

    void AddClip(AnimationClip* clip, std::string name);
    // False when no clip has that name.
    bool Play(std::string_view name);
    bool Play();
    void Stop();
    [[nodiscard]] bool isPlaying() const noexcept { return !playing_.empty(); }
    [[nodiscard]] bool IsPlaying(std::string_view name) const noexcept { return !playing_.empty() && playing_ == name; }
    [[nodiscard]] int GetClipCount() const;
    [[nodiscard]] AnimationClip* GetClip(std::string_view name) const;
    // Seconds into the clip that plays.
    [[nodiscard]] float time() const noexcept { return time_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Named {
        std::string name;
        Ref<AnimationClip> clip;
    };
    std::vector<Named> named_;
    std::string playing_;
    float time_ = 0;
};

}  // namespace engine
