#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
struct StructBuilder;

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemScalingMode { Hierarchy, Local, Shape };
enum class ParticleSystemAnimationType { WholeSheet, SingleRow };
// What a system does to its object once it has stopped and its last particle has died.
enum class ParticleSystemStopAction { None, Disable, Destroy };
enum class ParticleSystemShapeType { Cone, Circle };

// A particle system's state and timing, without drawing: emission by rate and bursts, particles
// that age and move, play and stop (with children), and the particle buffer the game reads and
// writes back. Runs on game time.
class ParticleSystem final : public Component {
    LUMORA_OBJECT(ParticleSystem, Component)
public:
    struct Particle {
        Vector3 position{};
        Vector3 velocity{};
        float rotation = 0;  // degrees
        float startSize = 1;
        Color startColor{1, 1, 1, 1};
        float remainingLifetime = 0;
        float startLifetime = 0;
        [[nodiscard]] float GetCurrentSize(const ParticleSystem&) const noexcept { return startSize; }
        [[nodiscard]] Color GetCurrentColor(const ParticleSystem&) const noexcept { return startColor; }
    };
    struct Burst {
        float time = 0;
        int count = 0;
        static void LumoraFields(StructBuilder<Burst>& b);
    };
    struct MainModule {
        float duration = 5;
        bool loop = true;
        bool playOnAwake = true;
        float startLifetime = 5;
        float startSpeed = 5;
        float startSize = 1;
        Color startColor{1, 1, 1, 1};
        int maxParticles = 1000;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Local;
        ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
        static void LumoraFields(StructBuilder<MainModule>& b);
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;
        std::vector<Burst> bursts;
        [[nodiscard]] int burstCount() const noexcept { return static_cast<int>(bursts.size()); }
        // Replaces the burst at `index`, growing the list when needed.
        void SetBurst(int index, Burst burst);
        static void LumoraFields(StructBuilder<EmissionModule>& b);
    };
    struct TextureSheetAnimationModule {
        bool enabled = false;
        int numTilesX = 1;
        int numTilesY = 1;
        ParticleSystemAnimationType animation = ParticleSystemAnimationType::WholeSheet;
        int rowIndex = 0;
        float cycleCount = 1;
        static void LumoraFields(StructBuilder<TextureSheetAnimationModule>& b);
    };

    // Where particles start and which way they go. Off: all from the emitter's centre, straight
    // up at the start speed. A cone spreads them over a base of twice `radius` and turns each
    // within `angle` degrees of up; a circle starts them inside `radius`, each going outward.
    struct ShapeModule {
        bool enabled = false;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float angle = 25;
        float radius = 1;
        static void LumoraFields(StructBuilder<ShapeModule>& b);
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    TextureSheetAnimationModule textureSheetAnimation;

    void Play(bool withChildren = true);
    // Stops emitting; live particles live out their lifetime.
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);

    [[nodiscard]] bool isPlaying() const noexcept { return playing_; }
    [[nodiscard]] bool isStopped() const noexcept { return !playing_ && particles_.empty(); }
    [[nodiscard]] bool isEmitting() const noexcept { return playing_ && emitting_; }
    [[nodiscard]] int particleCount() const noexcept { return static_cast<int>(particles_.size()); }
    // Seconds since Play, within the current cycle.
    [[nodiscard]] float time() const noexcept { return time_; }

    // Copies the live particles into `out` (resized to fit); returns how many.
    int GetParticles(std::vector<Particle>& out) const;
    // Replaces the live particles with the first `count` of `in`.
    void SetParticles(const std::vector<Particle>& in, int count);

    void OnEnable() override;
    void Update() override;

private:
    void Simulate(float dt);
    void ApplyStopAction();
    void EmitAt(int count);
    std::vector<ParticleSystem*> Targets(bool withChildren);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float rateCarry_ = 0;
    // The shape's own generator, so a burst draws nothing from the game's random sequence.
    std::uint32_t shapeRandom_ = 0x9E3779B9u;
    float NextShapeRandom() noexcept;
    std::vector<bool> burstDone_;
    bool autoPlayed_ = false;
    // Set by Play; the stop action runs once per play, when the system has ended.
    bool stopActionDue_ = false;
};

}  // namespace engine
