// Particle effect stand-ins: playing, emitting, stopping by themselves, and following their node's visibility.
#include "platform/engine/particle_system.h"

#include "platform/engine/resources.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Plays particle effects on nodes and steps frames to see when they start, stop and replay. Parent
// and child systems are used together because Play and Stop on the parent reach the child. Frame
// counts stand for time at sixty frames a second, so a half-second effect lasts 30 frames.
class ParticleSystemTest : public EngineTest {};

TEST_F(ParticleSystemTest, OneShotStopsAfterItsDurationWhileALoopGoesOn) {
    auto tree = std::make_unique<Node>("Cooker");
    auto* burst = tree->AddComponent<ParticleSystem>(0.5f, false);
    // Cleared while the tree is still detached, since Instantiate shows the node and would start
    // the effect.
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
    // Stopping by itself ends playing but leaves the particles already out.
    EXPECT_TRUE(burst->HasParticles());
    Frames(60);
    EXPECT_TRUE(smoke->IsPlaying());

    // Emission is separate from playing: the system goes on running with nothing new coming out.
    smoke->SetEmission(false);
    EXPECT_FALSE(smoke->IsEmitting());
    EXPECT_TRUE(smoke->IsPlaying());

    burst->Play();  // and the child, already playing, goes on
    burst->Stop();
    EXPECT_FALSE(smoke->IsPlaying());
    burst->Clear();
    EXPECT_FALSE(smoke->HasParticles());
}

// A stopped system is left out of the frame's work until played: played again, it runs its duration once more.
TEST_F(ParticleSystemTest, AStoppedSystemPlaysAgainForItsWholeDuration) {
    enum class Stopping { ByItself, ByStop, ByItsParentsStop };
    for (auto stopping : {Stopping::ByItself, Stopping::ByStop, Stopping::ByItsParentsStop}) {
        SCOPED_TRACE(static_cast<int>(stopping));
        Node* cooker = Node::Create("Cooker");
        auto* parent = cooker->AddComponent<ParticleSystem>(5.0f, true);
        auto* burst = cooker->AddChild("Burst")->AddComponent<ParticleSystem>(0.5f, false);
        if (stopping == Stopping::ByStop) burst->Stop();
        if (stopping == Stopping::ByItsParentsStop) parent->Stop();
        // Ten frames more than the burst's 30, so it has stopped in each of the three cases.
        Frames(40);
        EXPECT_FALSE(burst->IsPlaying());
        if (stopping == Stopping::ByItsParentsStop) {
            parent->Play();
        } else {
            burst->Play();
        }
        Frames(10);
        EXPECT_TRUE(burst->IsPlaying());
        EXPECT_NEAR(burst->Time(), 10 / 60.0, 1e-5);
        // 10 + 20 makes the full 30 frames. Time kept from the earlier run would have failed the
        // check at 10/60 above.
        Frames(20);
        EXPECT_FALSE(burst->IsPlaying());
        // Removes this pass's nodes before the next one builds its own.
        Destroy(cooker);
        Frames(1);
    }
}

TEST_F(ParticleSystemTest, HidingTheNodeEndsTheEffectAndShowingItReplays) {
    Node* hearts = Node::Create("HeartParticles");
    auto* system = hearts->AddComponent<ParticleSystem>(1.0f, false);
    Frames(30);
    hearts->SetActive(false);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_FALSE(system->HasParticles());
    // Twice the one-second duration passes while hidden, yet showing the node starts again from
    // time 0.
    Frames(120);
    hearts->SetActive(true);
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_FLOAT_EQ(system->Time(), 0);
    Time::SetTimeScale(0);
    Frames(120);
    EXPECT_TRUE(system->IsPlaying());  // game time stands still
    system->useUnscaledTime = true;
    // One second of unscaled time ends the effect although the time scale is still 0.
    Frames(60);
    EXPECT_FALSE(system->IsPlaying());
}

}  // namespace
