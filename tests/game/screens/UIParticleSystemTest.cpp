/*
 * Feeds hand-placed particles to a UI component and checks the quads it writes into a
 * VertexHelper. A ParticleSystem and the UI component share one game object; the tests place
 * particles, call OnPopulateMesh themselves and read positions, colours and texture coordinates
 * back. No frames are stepped, so the numbers depend on the particles' fields alone. The fixture's
 * system pointer has to be set before particles can be placed.
 */
#include "game/screens/UIParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

class UIParticleSystemTest : public ::testing::Test {
protected:
    // The object stays inactive until its components are on it, so the particle system is present
    // and configured when activation reaches the UI component.
    UIParticleSystem* Make(bool withSystem) {
        GameObject* go = GameObject::CreateUI("Particles");
        go->SetActive(false);
        if (withSystem) {
            system = go->AddComponent<ParticleSystem>();
            system->main.playOnAwake = false;
            system->main.startSpeed = 0;
            system->main.startLifetime = 1;
            system->main.startSize = 10;
            // With no emission and no play on awake, the particles handed to Place are the ones
            // drawn.
            system->emission.rateOverTime = 0;
        }
        auto* ui = go->AddComponent<UIParticleSystem>();
        go->SetActive(true);
        return ui;
    }
    void Place(std::vector<ParticleSystem::Particle> particles) {
        system->SetParticles(particles, static_cast<int>(particles.size()));
    }
    TestWorld world;
    ParticleSystem* system = nullptr;
};

TEST_F(UIParticleSystemTest, WithoutAParticleSystemItSwitchesItselfOff) {
    UIParticleSystem* ui = Make(false);
    EXPECT_FALSE(ui->enabled());
    VertexHelper mesh;
    ui->OnPopulateMesh(mesh);
    EXPECT_EQ(mesh.currentVertCount(), 0);
}

TEST_F(UIParticleSystemTest, EachParticleIsAQuadAroundIt) {
    UIParticleSystem* ui = Make(true);
    ParticleSystem::Particle p;
    // The depth of 7 must not reach the mesh: the corners below are expected at z 0.
    p.position = {100, 50, 7};
    p.startSize = 10;
    p.startLifetime = p.remainingLifetime = 1;
    p.startColor = {1, 0, 0, 0.5f};
    ParticleSystem::Particle turned = p;
    turned.position = {0, 0, 0};
    turned.rotation = 90;
    Place({p, turned});
    VertexHelper mesh;
    ui->OnPopulateMesh(mesh);
    ASSERT_EQ(mesh.quadCount(), 2);
    const auto& v = mesh.vertices();
    // Size 10 means 5 to each side of (100, 50). The corners run lower left, upper left, upper
    // right, lower right.
    EXPECT_EQ(v[0].position, (Vector3{95, 45, 0}));
    EXPECT_EQ(v[1].position, (Vector3{95, 55, 0}));
    EXPECT_EQ(v[2].position, (Vector3{105, 55, 0}));
    EXPECT_EQ(v[3].position, (Vector3{105, 45, 0}));
    EXPECT_EQ(v[0].color, p.startColor);
    // A quarter turn clockwise maps the first corner (-5, -5) onto (-5, 5).
    EXPECT_NEAR(v[4].position.x, -5, 1e-4);
    EXPECT_NEAR(v[4].position.y, 5, 1e-4);
}

TEST_F(UIParticleSystemTest, AWholeSheetOfFourByTwoShowsEveryFrameOverALife) {
    UIParticleSystem* ui = nullptr;
    {
        // Built by hand because the sheet is set before activation, and Make has no step for that.
        GameObject* go = GameObject::CreateUI("Particles");
        go->SetActive(false);
        system = go->AddComponent<ParticleSystem>();
        system->main.playOnAwake = false;
        system->textureSheetAnimation.enabled = true;
        system->textureSheetAnimation.numTilesX = 4;
        system->textureSheetAnimation.numTilesY = 2;
        system->textureSheetAnimation.cycleCount = 1;
        ui = go->AddComponent<UIParticleSystem>();
        go->SetActive(true);
    }
    std::vector<int> frames;
    for (int step = 0; step < 8; ++step) {
        ParticleSystem::Particle p;
        p.startLifetime = 8;
        // The half step puts the age mid-frame, away from rounding at a boundary: step 3 leaves
        // 4.5 of 8, an age of 3.5, which is frame 3.
        p.remainingLifetime = 8 - static_cast<float>(step) - 0.5f;
        Place({p});
        VertexHelper mesh;
        ui->OnPopulateMesh(mesh);
        ASSERT_EQ(mesh.quadCount(), 1);
        Vector2 uvMin = mesh.vertices()[0].uv0;
        EXPECT_NEAR(mesh.vertices()[2].uv0.x - uvMin.x, 0.25f, 1e-5);
        EXPECT_NEAR(mesh.vertices()[2].uv0.y - uvMin.y, 0.5f, 1e-5);
        // Turns the tile's corner back into a frame number, counting rows from v = 0. A corner at
        // (0.25, 0.5) gives column 1 and row 1, so 1 + 4 = 5.
        frames.push_back(static_cast<int>(std::lround(uvMin.x * 4)) + 4 * static_cast<int>(std::lround(uvMin.y * 2)));
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

}  // namespace
