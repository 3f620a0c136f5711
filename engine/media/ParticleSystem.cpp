/*
 * Simulates particles on the CPU as plain data, without drawing them. Play resets the clock and
 * the emission bookkeeping, and Update then advances everything through Simulate: live particles
 * age and move, the dead are removed, and bursts and the steady rate add new ones through EmitAt.
 * Stopping ends emission only, so the system counts as stopped once playing_ is false and the
 * buffer is empty, and at that point Update applies the stop action.
 */
#include "engine/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MathReflection.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace engine {

// Each name is paired with its enumerator explicitly, so reordering an enum does not shift the
// names.
LUMORA_ENUM_NAMES(ParticleSystemSimulationSpace, {ParticleSystemSimulationSpace::Local, "Local"},
                  {ParticleSystemSimulationSpace::World, "World"})
LUMORA_ENUM_NAMES(ParticleSystemScalingMode, {ParticleSystemScalingMode::Hierarchy, "Hierarchy"},
                  {ParticleSystemScalingMode::Local, "Local"}, {ParticleSystemScalingMode::Shape, "Shape"})
LUMORA_ENUM_NAMES(ParticleSystemStopAction, {ParticleSystemStopAction::None, "None"},
                  {ParticleSystemStopAction::Disable, "Disable"}, {ParticleSystemStopAction::Destroy, "Destroy"})
LUMORA_ENUM_NAMES(ParticleSystemShapeType, {ParticleSystemShapeType::Cone, "Cone"},
                  {ParticleSystemShapeType::Circle, "Circle"})
LUMORA_ENUM_NAMES(ParticleSystemAnimationType, {ParticleSystemAnimationType::WholeSheet, "WholeSheet"},
                  {ParticleSystemAnimationType::SingleRow, "SingleRow"})

void ParticleSystem::Burst::LumoraFields(StructBuilder<Burst>& b) { b.Field("time", &Burst::time).Field("count", &Burst::count); }

void ParticleSystem::MainModule::LumoraFields(StructBuilder<MainModule>& b) {
    using M = MainModule;
    b.Field("duration", &M::duration).Field("loop", &M::loop).Field("playOnAwake", &M::playOnAwake);
    b.Field("startLifetime", &M::startLifetime).Field("startSpeed", &M::startSpeed).Field("startSize", &M::startSize);
    b.Field("startColor", &M::startColor).Field("maxParticles", &M::maxParticles);
    b.Field("simulationSpace", &M::simulationSpace).Field("scalingMode", &M::scalingMode);
    b.Field("stopAction", &M::stopAction);
}

void ParticleSystem::EmissionModule::LumoraFields(StructBuilder<EmissionModule>& b) {
    b.Field("enabled", &EmissionModule::enabled).Field("rateOverTime", &EmissionModule::rateOverTime);
    b.Field("bursts", &EmissionModule::bursts);
}

void ParticleSystem::TextureSheetAnimationModule::LumoraFields(StructBuilder<TextureSheetAnimationModule>& b) {
    using M = TextureSheetAnimationModule;
    b.Field("enabled", &M::enabled).Field("numTilesX", &M::numTilesX).Field("numTilesY", &M::numTilesY);
    b.Field("animation", &M::animation).Field("rowIndex", &M::rowIndex).Field("cycleCount", &M::cycleCount);
}

void ParticleSystem::ShapeModule::LumoraFields(StructBuilder<ShapeModule>& b) {
    b.Field("enabled", &ShapeModule::enabled).Field("shapeType", &ShapeModule::shapeType);
    b.Field("angle", &ShapeModule::angle).Field("radius", &ShapeModule::radius);
}

// Only the settings modules are registered; running state such as playing_, time_ and the
// particles is not.
LUMORA_DEFINE_TYPE(ParticleSystem, "engine.ParticleSystem") {
    t.Field("main", &ParticleSystem::main);
    t.Field("emission", &ParticleSystem::emission);
    t.Field("shape", &ParticleSystem::shape);
    t.Field("textureSheetAnimation", &ParticleSystem::textureSheetAnimation);
}

// A negative index is ignored. Gaps are filled with default bursts, which emit nothing: setting
// index 2 on an empty list leaves two bursts of count 0 before it.
void ParticleSystem::EmissionModule::SetBurst(int index, Burst burst) {
    if (index < 0) return;
    if (static_cast<size_t>(index) >= bursts.size()) bursts.resize(static_cast<size_t>(index) + 1);
    bursts[static_cast<size_t>(index)] = burst;
}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    if (!withChildren || !gameObject()) return {this};
    return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Targets(withChildren)) {
        // A system that is still emitting is left alone, so repeated calls do not restart its
        // cycle. One that has finished emitting but still has live particles does start again, and
        // keeps those particles.
        if (ps->playing_ && ps->emitting_) continue;
        ps->playing_ = true;
        ps->emitting_ = true;
        ps->time_ = 0;
        ps->rateCarry_ = 0;
        ps->burstDone_.assign(ps->emission.bursts.size(), false);
        ps->autoPlayed_ = true;
        ps->stopActionDue_ = true;
    }
}

// stopActionDue_ stays set, so the stop action still follows once the remaining particles have
// died.
void ParticleSystem::Stop(bool withChildren) {
    for (ParticleSystem* ps : Targets(withChildren)) {
        ps->playing_ = false;
        ps->emitting_ = false;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Targets(withChildren)) ps->particles_.clear();
}

void ParticleSystem::Emit(int count) { EmitAt(count); }

void ParticleSystem::EmitAt(int count) {
    // World particles start at the emitter's position and do not follow it afterwards; local ones
    // are stored relative to the emitter, so their origin is zero.
    Vector3 origin = main.simulationSpace == ParticleSystemSimulationSpace::World && transform()
                         ? transform()->position()
                         : Vector3{};
    // Particles beyond maxParticles are dropped, not queued for later. A zero or negative count
    // emits nothing.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < main.maxParticles; ++i) {
        Particle p;
        p.position = origin;
        p.velocity = {0, main.startSpeed, 0};
        if (shape.enabled && shape.shapeType == ParticleSystemShapeType::Circle) {
            const float turn = NextShapeRandom() * 2 * Mathf::PI;
            // The square root spreads the starts evenly over the disc's area; without it they
            // would crowd the centre. A draw of 0.25 lands at half the radius, which encloses a
            // quarter of the area.
            const float reach = shape.radius * std::sqrt(NextShapeRandom());
            const Vector3 out{std::cos(turn), std::sin(turn), 0};
            p.position = origin + out * reach;
            p.velocity = out * main.startSpeed;
        } else if (shape.enabled) {
            // Maps a draw from 0 to 1 onto minus to plus the angle, measured from straight up. At
            // 25 degrees, a draw of 0.5 goes straight up and a draw of 0 leans 25 degrees towards
            // positive x.
            const float turn = (NextShapeRandom() * 2 - 1) * shape.angle * Mathf::Deg2Rad;
            p.position = origin + Vector3{(NextShapeRandom() * 2 - 1) * shape.radius, 0, 0};
            p.velocity = Vector3{-std::sin(turn), std::cos(turn), 0} * main.startSpeed;
        }
        p.startSize = main.startSize;
        p.startColor = main.startColor;
        p.startLifetime = main.startLifetime;
        p.remainingLifetime = main.startLifetime;
        particles_.push_back(p);
    }
}

float ParticleSystem::NextShapeRandom() noexcept {
    // xorshift32: plenty for scattering particles, and the same burst every run.
    shapeRandom_ ^= shapeRandom_ << 13;
    // The state must never be zero, because these shifts and xors would then return zero forever.
    // A nonzero state cannot become zero.
    shapeRandom_ ^= shapeRandom_ >> 17;
    shapeRandom_ ^= shapeRandom_ << 5;
    // Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and always
    // below 1.
    return static_cast<float>(shapeRandom_ >> 8) / static_cast<float>(1u << 24);
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out.assign(particles_.begin(), particles_.end());
    return static_cast<int>(particles_.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int count) {
    // The clamp keeps the end iterator below within the input, whatever count is passed.
    count = std::clamp(count, 0, static_cast<int>(in.size()));
    particles_.assign(in.begin(), in.begin() + count);
}

void ParticleSystem::OnEnable() {
    // autoPlayed_ is set by any Play and not cleared here, so disabling and enabling the object
    // again does not replay the system.
    if (main.playOnAwake && !autoPlayed_) Play(false);
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
    if (stopActionDue_ && isStopped()) {
        // Cleared before acting, so the action runs once until the next Play sets the flag again.
        stopActionDue_ = false;
        ApplyStopAction();
    }
}

void ParticleSystem::ApplyStopAction() {
    GameObject* go = gameObject();
    if (!go) return;
    switch (main.stopAction) {
        case ParticleSystemStopAction::None: break;
        case ParticleSystemStopAction::Disable: go->SetActive(false); break;
        case ParticleSystemStopAction::Destroy: Object::Destroy(go); break;
    }
}

void ParticleSystem::Simulate(float dt) {
    // Ageing comes before the playing_ check so that particles keep moving and dying after Stop.
    // It also comes before emission, so new particles are first aged in the next step.
    for (auto& p : particles_) {
        p.remainingLifetime -= dt;
        p.position = p.position + p.velocity * dt;
    }
    // The small tolerance absorbs rounding left by repeated subtraction, which could otherwise
    // keep a particle alive one step too long.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.remainingLifetime <= 1e-5f; }),
                     particles_.end());
    if (!playing_) return;
    float before = time_;
    time_ += dt;
    if (emitting_ && emission.enabled) {
        // Bursts may be added while playing; their new flags start as not done.
        burstDone_.resize(emission.bursts.size(), false);
        for (size_t i = 0; i < emission.bursts.size(); ++i)
            if (!burstDone_[i] && emission.bursts[i].time <= time_) {
                burstDone_[i] = true;
                EmitAt(emission.bursts[i].count);
            }
        // The carry holds the fraction of a particle still owed. At rate 10 and steps of 0.016 s,
        // each step adds 0.16; the seventh reaches 1.12, emits one and keeps 0.12. Time past the
        // duration is not counted: with a duration of 5, a step from 4.99 to 5.02 counts 0.01 s.
        rateCarry_ += emission.rateOverTime * (std::min(time_, main.duration) - std::min(before, main.duration));
        int whole = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(whole);
        EmitAt(whole);
    }
    if (time_ + 1e-5f >= main.duration) {
        if (main.loop) {
            // Keeps the overshoot so cycles do not drift: 5.02 with a duration of 5 becomes 0.02.
            // The lower bound avoids a NaN clock when the duration is zero.
            time_ = std::fmod(time_, std::max(main.duration, 1e-3f));
            burstDone_.assign(emission.bursts.size(), false);
        } else {
            emitting_ = false;
            // A finished system stops playing once its last particle has died.
            if (particles_.empty()) playing_ = false;
        }
    }
}

}  // namespace engine
