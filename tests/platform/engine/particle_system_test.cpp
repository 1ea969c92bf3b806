// Particle effect stand-ins: playing, emitting, stopping by themselves, and following their node's visibility.
#include "platform/engine/particle_system.h"

#include "platform/engine/resources.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class ParticleSystemTest : public EngineTest {};

TEST_F(ParticleSystemTest, OneShotStopsAfterItsDurationWhileALoopGoesOn) {
    auto tree = std::make_unique<Node>("Cooker");
    auto* burst = tree->AddComponent<ParticleSystem>(0.5f, false);
    burst->playOnAwake = false;
    auto* smoke = tree->AddChild("Smoke")->AddComponent<ParticleSystem>(0.5f, true);
    Instantiate(std::move(tree));
    EXPECT_FALSE(burst->IsPlaying());
    EXPECT_TRUE(smoke->IsPlaying());  // plays when shown

    burst->Play(false);
    Frames(29);
    EXPECT_TRUE(burst->IsPlaying());
    Frames(1);
    EXPECT_FALSE(burst->IsPlaying());
    EXPECT_TRUE(burst->HasParticles());
    Frames(60);
    EXPECT_TRUE(smoke->IsPlaying());

    smoke->SetEmission(false);
    EXPECT_FALSE(smoke->IsEmitting());
    EXPECT_TRUE(smoke->IsPlaying());

    burst->Play();  // and the child, already playing, goes on
    burst->Stop();
    EXPECT_FALSE(smoke->IsPlaying());
    burst->Clear();
    EXPECT_FALSE(smoke->HasParticles());
}

TEST_F(ParticleSystemTest, HidingTheNodeEndsTheEffectAndShowingItReplays) {
    Node* hearts = Node::Create("HeartParticles");
    auto* system = hearts->AddComponent<ParticleSystem>(1.0f, false);
    Frames(30);
    hearts->SetActive(false);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_FALSE(system->HasParticles());
    Frames(120);
    hearts->SetActive(true);
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_FLOAT_EQ(system->Time(), 0);
    Time::SetTimeScale(0);
    Frames(120);
    EXPECT_TRUE(system->IsPlaying());  // game time stands still
    system->useUnscaledTime = true;
    Frames(60);
    EXPECT_FALSE(system->IsPlaying());
}

}  // namespace
