#pragma once
#include <functional>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/RectTransform.h"

// A burst of coins that fly from where they were released to a target on the interface. Every
// coin flies at the speed that takes it from its own start to the target in `pTime`, so they
// all arrive together. Space starts a burst of 50 from the screen's centre.
class ParticleControl : public engine::MonoBehaviour {
    LUMORA_OBJECT(ParticleControl, engine::MonoBehaviour)
public:
    using OnCoinAdded = std::function<void()>;
    using OnControlledParticlesEnded = std::function<void()>;

    static constexpr int kDebugBurst = 50;
    // A coin this close to the target (interface units) has arrived.
    static constexpr float kArrivedDistance = 0.05f;

    engine::Ref<engine::RectTransform> levelCompleteCoinRect;
    engine::Ref<engine::ParticleSystem> particleCoin;
    OnCoinAdded onCoinAdded;
    OnControlledParticlesEnded onControlledParticlesEnded;
    engine::Ref<engine::AudioSource> releaseCoinsSound;
    engine::Ref<engine::AudioSource> coinSound;
    // The arrival sound and emission timer of the burst started last.
    bool fountainSoundPlayed = false;
    float timer = 0;
    float pTime = 1;
    float waitBeforeMove = 1;

    // Positions in interface coordinates (screen pixels on an overlay canvas).
    void PlayControlledParticles(float posX, float posY, int particleCount, std::function<void()> actionComplete);
    [[nodiscard]] bool IsPlaying() const;
    void Update() override;

private:
    // Bursts started so far; a burst knows by it whether it is the last one started.
    int bursts_ = 0;
    engine::Routine Flight(engine::Ref<engine::ParticleSystem> system, engine::Ref<engine::RectTransform> target,
                           int particleCount, std::function<void()> actionComplete);
};
