#pragma once
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/VertexHelper.h"

// Draws the particles of the particle system on its own object as quads of the interface, so
// a burst can sit between interface elements.
class UIParticleSystem : public engine::Graphic {
    LUMORA_OBJECT(UIParticleSystem, engine::Graphic)
public:
    engine::Ref<engine::Texture2D> particleTexture;
    engine::Ref<engine::Sprite> particleSprite;

    // The texture drawn: `particleTexture` when set, else none (a sprite here names its picture
    // by itself rather than through a texture: see builtMeshSprite).
    [[nodiscard]] engine::Texture2D* mainTexture() const;
    // Binds the particle system of the object; false when it has none.
    bool Initialize();
    void PlayParticleSystem();
    // One quad per live particle, in the particle system's order.
    void OnPopulateMesh(engine::VertexHelper& mesh);
    // The mesh as rebuilt this frame, and the particle sprite the window draws it with.
    [[nodiscard]] const engine::VertexHelper* builtMesh() const override { return &mesh_; }
    [[nodiscard]] const engine::Sprite* builtMeshSprite() const override;

    void Awake() override;
    // Rebuilt after the frame's particle moves (the coin flight runs after Update), before drawing.
    void LateUpdate() override;

private:
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    std::vector<engine::ParticleSystem::Particle> _particles;
    bool hasBuffer_ = false;
    std::array<engine::UIVertex, 4> _quad{};
    engine::Vector4 _uv{};
    int _textureSheetAnimationFrames = 0;
    engine::Vector2 _textureSheedAnimationFrameSize{};
    engine::VertexHelper mesh_;
};
