#pragma once
#include "engine/core/Component.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/media/ParticleSystem.h"

// A collectible coin: collecting hides it, bursts its particles and removes it a little later.
class Coin : public engine::MonoBehaviour {
    LUMORA_OBJECT(Coin, engine::MonoBehaviour)
public:
    static constexpr float kRemoveAfterSeconds = 3;

    // What draws the coin and what the player hits; both are switched off on collecting.
    engine::Ref<engine::Component> renderer;
    engine::Ref<engine::Component> collider;
    engine::Ref<engine::ParticleSystem> explodeParticles;

    void Collect();
};
