/*
 * Collecting switches the coin off at once but delays destroying its object by
 * kRemoveAfterSeconds, leaving the burst time to play; references left unset are skipped.
 */
#include "game/screens/Coin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

LUMORA_DEFINE_TYPE(Coin, "Coin") {
    t.Field("renderer", &Coin::renderer);
    t.Field("collider", &Coin::collider);
    t.Field("explodeParticles", &Coin::explodeParticles);
    t.Method("Collect", &Coin::Collect);
}

void Coin::Collect() {
    if (renderer) renderer->SetEnabled(false);
    if (collider) collider->SetEnabled(false);
    if (explodeParticles) explodeParticles->Play();
    engine::Object::Destroy(gameObject(), kRemoveAfterSeconds);
}
