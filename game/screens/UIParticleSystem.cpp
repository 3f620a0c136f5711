/*
 * Turns the live particles of a particle system into textured quads that the interface can draw.
 * Awake binds the system through Initialize, which also works out the texture area and the size of
 * one sheet tile. Each LateUpdate then clears the mesh and rebuilds it from the particles' present
 * position, colour, size and rotation. Without a particle system the component switches itself off
 * and its mesh stays empty.
 */
#include "game/screens/UIParticleSystem.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

LUMORA_DEFINE_TYPE(UIParticleSystem, "UIParticleSystem") {
    t.Field("particleTexture", &UIParticleSystem::particleTexture);
    t.Field("particleSprite", &UIParticleSystem::particleSprite);
}

engine::Texture2D* UIParticleSystem::mainTexture() const { return particleTexture.Get(); }

void UIParticleSystem::Awake() {
    if (!Initialize()) SetEnabled(false);
}

// Can be called again: the transform, particle system and buffer are bound only while missing, but
// the tile count and tile size are worked out on each call that finds a system.
bool UIParticleSystem::Initialize() {
    if (!_transform) _transform = transform();
    if (!_particleSystem) {
        _particleSystem = GetComponent<engine::ParticleSystem>();
        if (!_particleSystem) return false;
        _particleSystem->main.scalingMode = engine::ParticleSystemScalingMode::Hierarchy;
        _particles.clear();
        hasBuffer_ = false;
    }
    if (!hasBuffer_) {
        // A negative maximum would turn into a huge size_t, so it is raised to 0 first.
        _particles.reserve(static_cast<size_t>(std::max(_particleSystem->main.maxParticles, 0)));
        hasBuffer_ = true;
    }
    // A sprite here names an area, not a texture of its own, so it draws the whole texture too.
    if (particleTexture || particleSprite) _uv = {0, 0, 1, 1};
    const auto& sheet = _particleSystem->textureSheetAnimation;
    _textureSheetAnimationFrames = 0;
    _textureSheedAnimationFrameSize = {0, 0};
    // A sheet without columns or rows would divide by zero; its frame count stays 0, which makes
    // OnPopulateMesh draw with the plain _uv. A 4 by 2 sheet gives 8 frames of 0.25 by 0.5.
    if (sheet.enabled && sheet.numTilesX > 0 && sheet.numTilesY > 0) {
        _textureSheetAnimationFrames = sheet.numTilesX * sheet.numTilesY;
        _textureSheedAnimationFrameSize = {1.0f / static_cast<float>(sheet.numTilesX),
                                           1.0f / static_cast<float>(sheet.numTilesY)};
    }
    return true;
}

void UIParticleSystem::PlayParticleSystem() {
    if (_particleSystem) _particleSystem->Play(true);
}

void UIParticleSystem::LateUpdate() { OnPopulateMesh(mesh_); }

const engine::Sprite* UIParticleSystem::builtMeshSprite() const {
    // A texture of its own comes first; textures carry no picture here, so it draws plain quads.
    return particleTexture ? nullptr : particleSprite.Get();
}

void UIParticleSystem::OnPopulateMesh(engine::VertexHelper& mesh) {
    // Cleared before the early return, so a hidden object leaves no old quads behind.
    mesh.Clear();
    if (!gameObject()->activeInHierarchy() || !_particleSystem) return;
    const int count = _particleSystem->GetParticles(_particles);
    const auto& sheet = _particleSystem->textureSheetAnimation;
    const bool local = _particleSystem->main.simulationSpace == engine::ParticleSystemSimulationSpace::Local;
    for (int i = 0; i < count; ++i) {
        const auto& p = _particles[static_cast<size_t>(i)];
        engine::Vector3 pos = local || !_transform ? p.position : _transform->InverseTransformPoint(p.position);
        // Degrees to radians with the sign turned: 90 becomes -pi/2, a clockwise turn where y
        // points up.
        float rotation = -p.rotation * std::numbers::pi_v<float> / 180.0f;
        engine::Color color = p.GetCurrentColor(*_particleSystem);
        float half = p.GetCurrentSize(*_particleSystem) * 0.5f;

        engine::Vector4 uv = _uv;
        if (sheet.enabled && _textureSheetAnimationFrames > 0) {
            // With a start lifetime of 2, 0.5 remaining and 2 cycles, life is 0.75, cycles 1.5 and
            // progress 0.5, so a whole sheet of 8 shows frame 4.
            float life = p.startLifetime > 0 ? 1 - p.remainingLifetime / p.startLifetime : 0;
            float cycles = life * sheet.cycleCount;
            float progress = cycles - std::floor(cycles);
            int frame = 0;
            if (sheet.animation == engine::ParticleSystemAnimationType::SingleRow)
                frame = static_cast<int>(std::floor(progress * static_cast<float>(sheet.numTilesX))) +
                        sheet.rowIndex * sheet.numTilesX;
            else if (sheet.animation == engine::ParticleSystemAnimationType::WholeSheet)
                frame = static_cast<int>(std::floor(progress * static_cast<float>(_textureSheetAnimationFrames)));
            // Also brings a row index past the last row back into the sheet. Frame 5 of a 4 by 2
            // sheet is column 1, row 1: its area runs from (0.25, 0.5) to (0.5, 1).
            frame %= _textureSheetAnimationFrames;
            uv.x = static_cast<float>(frame % sheet.numTilesX) * _textureSheedAnimationFrameSize.x;
            uv.y = std::floor(static_cast<float>(frame / sheet.numTilesX)) * _textureSheedAnimationFrameSize.y;
            uv.z = uv.x + _textureSheedAnimationFrameSize.x;
            uv.w = uv.y + _textureSheedAnimationFrameSize.y;
        }
        // Must keep the order of `corners`, since both are paired by index below.
        const engine::Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
        engine::Vector3 corners[4];
        if (rotation == 0) {
            corners[0] = {pos.x - half, pos.y - half, 0};
            corners[1] = {pos.x - half, pos.y + half, 0};
            corners[2] = {pos.x + half, pos.y + half, 0};
            corners[3] = {pos.x + half, pos.y - half, 0};
        } else {
            // Half-length axes of the turned quad; each corner is the centre plus or minus both.
            engine::Vector2 right{half * std::cos(rotation), half * std::sin(rotation)};
            float up = rotation + std::numbers::pi_v<float> / 2;
            engine::Vector2 upv{half * std::cos(up), half * std::sin(up)};
            corners[0] = {pos.x - right.x - upv.x, pos.y - right.y - upv.y, 0};
            corners[1] = {pos.x - right.x + upv.x, pos.y - right.y + upv.y, 0};
            corners[2] = {pos.x + right.x + upv.x, pos.y + right.y + upv.y, 0};
            corners[3] = {pos.x + right.x - upv.x, pos.y + right.y - upv.y, 0};
        }
        for (int v = 0; v < 4; ++v) _quad[static_cast<size_t>(v)] = {corners[v], color, uvs[v]};
        mesh.AddUIVertexQuad(_quad);
    }
}
