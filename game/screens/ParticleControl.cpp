/*
 * Releases a burst of coins at a point and steers them to a target by rewriting particle
 * positions. PlayControlledParticles clones the coin template, sets the burst's size and hands the
 * clone to the Flight coroutine, which waits, records where the coins are, then reads, moves and
 * writes them back pass by pass until the burst ends. Overlapping bursts run as separate
 * coroutines and share only the burst counter and the two public fields that show the newest
 * burst.
 */
#include "game/screens/ParticleControl.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

LUMORA_DEFINE_TYPE(ParticleControl, "ParticleControl") {
    t.Field("levelCompleteCoinRect", &ParticleControl::levelCompleteCoinRect);
    t.Field("particleCoin", &ParticleControl::particleCoin);
    t.Field("releaseCoinsSound", &ParticleControl::releaseCoinsSound);
    t.Field("coinSound", &ParticleControl::coinSound);
    t.Field("pTime", &ParticleControl::pTime);
    t.Field("waitBeforeMove", &ParticleControl::waitBeforeMove);
}

void ParticleControl::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Space))
        PlayControlledParticles(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f, kDebugBurst, {});
}

// Looks at a particle system on this very object, not at the clones that bursts run on; false when
// there is none.
bool ParticleControl::IsPlaying() const {
    auto* own = GetComponent<engine::ParticleSystem>();
    return own && own->isPlaying();
}

// The action runs only at the end of a flight, so neither early return calls it.
void ParticleControl::PlayControlledParticles(float posX, float posY, int particleCount,
                                              std::function<void()> actionComplete) {
    if (!particleCoin) {
        engine::Log::Error(ToString() + " has no coin template", this);
        return;
    }
    auto* system = engine::Object::Instantiate(particleCoin.Get(), transform());
    if (!system) return;
    system->emission.SetBurst(0, {0, std::max(particleCount, 0)});
    // The clone is a child of this object, so moving the object carries the clone along.
    transform()->SetPosition({posX, posY, 0});
    StartCoroutine(Flight(system, levelCompleteCoinRect, particleCount, std::move(actionComplete)));
}

// The parameters are held by value because the coroutine outlives the call; changing
// levelCompleteCoinRect later does not redirect a burst already flying.
engine::Routine ParticleControl::Flight(engine::Ref<engine::ParticleSystem> system,
                                        engine::Ref<engine::RectTransform> target, int particleCount,
                                        std::function<void()> actionComplete) {
    // Each burst keeps its own emission timer and sound flag, so bursts that overlap neither
    // cut each other short nor share one arrival sound; the fields show the burst started last.
    const int burst = ++bursts_;
    float burstTimer = 0;
    bool soundPlayed = false;
    auto mirror = [this, burst, &burstTimer, &soundPlayed] {
        if (burst != bursts_) return;
        timer = burstTimer;
        fountainSoundPlayed = soundPlayed;
    };
    mirror();
    const size_t slots = static_cast<size_t>(std::max(particleCount, 0));
    std::vector<engine::Vector3> starts(slots);
    std::vector<bool> arrived(slots, false);
    if (releaseCoinsSound) releaseCoinsSound->Play();
    if (system) system->Play();
    co_await engine::WaitForSeconds{waitBeforeMove};

    std::vector<engine::ParticleSystem::Particle> particles;
    int live = system ? system->GetParticles(particles) : 0;
    // A coin beyond the burst's count has no slot, so it is left where it is rather than overrun.
    for (int i = 0; i < live && static_cast<size_t>(i) < slots; ++i) starts[i] = particles[i].position;
    engine::Log::Info("Live coins: " + std::to_string(live), this);
    engine::Log::Info("Coins in the burst: " + std::to_string(particleCount), this);

    for (;;) {
        live = system ? system->GetParticles(particles) : 0;
        bool inFlight = false;
        // Arrivals are marked further down, so the pass after the last arrival is the first that
        // can see the burst as finished.
        for (int i = 0; i < live && static_cast<size_t>(i) < slots; ++i) inFlight = inFlight || !arrived[i];
        // The emission stops after half a second, but the flight takes `pTime`: the burst ends once
        // nothing is emitted any more and no coin is still on its way (or none is left alive).
        if (!system || (!system->isPlaying() && !inFlight)) {
            // The order is fixed: this callback first, the caller's action one frame later, and
            // the clone destroyed last.
            if (onControlledParticlesEnded) onControlledParticlesEnded();
            burstTimer = 0;
            mirror();
            co_await engine::NextFrame{};
            if (actionComplete) actionComplete();
            if (system) engine::Object::Destroy(system->gameObject());
            co_return;
        }
        // Read anew in each pass, so the coins follow a target that moves.
        engine::Vector3 goal = target ? target->position() : transform()->position();
        float dt = engine::Time::deltaTime();
        for (int i = 0; i < live && static_cast<size_t>(i) < slots; ++i) {
            auto& p = particles[i];
            engine::Vector2 gap{goal.x - p.position.x, goal.y - p.position.y};
            float total = engine::Vector2{goal.x - starts[i].x, goal.y - starts[i].y}.magnitude();
            // With 300 units to cover, a pTime of 1 and a frame of 0.02 s, the step is 6 units; a
            // pTime of zero or less covers the whole distance at once.
            float step = pTime > 0 ? total / pTime * dt : total;
            float gapLength = gap.magnitude();
            // Landing exactly on the goal prevents overshooting and keeps a zero length out of the
            // division below.
            if (gapLength <= step || gapLength == 0) {
                p.position = {goal.x, goal.y, 0};
            } else {
                p.position = {p.position.x + gap.x / gapLength * step, p.position.y + gap.y / gapLength * step, 0};
            }
            // The gap was measured before this pass's move: a coin 4 units away with a step of 6
            // lands now but counts as arrived in the next pass.
            if (gapLength < kArrivedDistance) {
                p.startColor = {0, 0, 0, 0};
                if (!arrived[i]) {
                    arrived[i] = true;
                    if (onCoinAdded) onCoinAdded();
                    if (coinSound && !soundPlayed) {
                        coinSound->Play();
                        soundPlayed = true;
                    }
                }
            }
        }
        system->SetParticles(particles, live);
        const bool emitting = system->isPlaying();
        // Grows by half the frame time per pass: at 0.02 s it gains 0.01, so passing 0.5 takes
        // about 50 passes.
        burstTimer += dt * 0.5f;
        mirror();
        if (emitting && burstTimer > 0.5f) {
            system->Stop();
            co_await engine::NextFrame{};
        }
        co_await engine::WaitForSeconds{dt * 0.5f};
    }
}
