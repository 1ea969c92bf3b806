// The animation systems' shared ticker: fixed order of systems, one run per frame, members that go away.
#include "platform/engine/animation_stage.h"

#include <string>
#include <vector>

#include "platform/engine/reset_registry.h"
#include "platform/engine/resources.h"
#include "support/engine_fixture.h"

using namespace engine;
using System = AnimationStage::System;

namespace {

class Member : public Component {};

class AnimationStageTest : public EngineTest {
protected:
    std::vector<std::string> trace;
};

TEST_F(AnimationStageTest, SystemsRunInTheirOrderWhateverTheOrderTheyJoined) {
    AnimationStage::Join(System::Audio, nullptr, [&] { trace.push_back("audio"); });
    AnimationStage::Join(System::Tweens, nullptr, [&] { trace.push_back("tweens"); });
    AnimationStage::Join(System::Animators, nullptr, [&] {
        trace.push_back("animator");
        // Joining a later system during the pass runs in this frame; an earlier one waits for the next.
        if (trace.size() == 1) {
            AnimationStage::Join(System::Particles, nullptr, [&] { trace.push_back("particles"); });
            AnimationStage::Join(System::Animators, nullptr, [&] { trace.push_back("late animator"); });
        }
    });
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"animator", "late animator", "particles", "tweens", "audio"}));
}

TEST_F(AnimationStageTest, MembersLeaveByTokenOrByBeingDestroyed) {
    Node* node = Node::Create("Timer");
    auto* member = node->AddComponent<Member>();
    int ticks = 0;
    int kept = 0;
    AnimationStage::Join(System::Animators, member, [&] { ++ticks; });
    int token = AnimationStage::Join(System::Animators, nullptr, [&] { ++kept; });
    Frames(2);
    Destroy(node);
    Frames(3);  // ticks in the frame it is destroyed at the end of, then no more
    EXPECT_EQ(ticks, 3);
    AnimationStage::Leave(token);
    Frames(2);
    EXPECT_EQ(kept, 5);
}

// Animators and skeletons join with a plain function of themselves: it gets the member and stops with it.
TEST_F(AnimationStageTest, AMembersOwnTickGetsItAndStopsWhenItIsDestroyed) {
    struct Counter : Component {
        int* ticks = nullptr;
    };
    int ticks = 0;
    Node* node = Node::Create("Animated");
    auto* member = node->AddComponent<Counter>();
    member->ticks = &ticks;
    AnimationStage::Join(
        System::Skeletons, member, [](void* self) { ++*static_cast<Counter*>(self)->ticks; }, member);
    Frames(2);
    Destroy(node);
    Frames(3);  // ticks in the frame it is destroyed at the end of, then no more
    EXPECT_EQ(ticks, 3);
}

// A tick may destroy another member outright: that member is not ticked again, in this pass or later ones.
TEST_F(AnimationStageTest, AMemberDestroyedByAnEarlierTickIsNotTicked) {
    Node* victim = Node::Create("Victim");
    auto* member = victim->AddComponent<Member>();
    int victimTicks = 0;
    int frames = 0;
    AnimationStage::Join(System::Animators, nullptr, [&] {
        if (++frames == 3) DestroyImmediate(victim);
    });
    AnimationStage::Join(System::Skeletons, member, [&] { ++victimTicks; });
    Frames(5);
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(victimTicks, 2);
}

// Every member asks for the frame's step: inside the pass and out of it (an Update before the pass, after the time
// scale changed) it is the engine's step of that frame.
TEST_F(AnimationStageTest, TheStepAskedForIsThisFramesInAndOutOfThePass) {
    struct Asker : Component {
        std::vector<double>* steps = nullptr;
        void Update() override { steps->push_back(AnimationStage::Delta(AnimationUpdateMode::Normal)); }
    };
    std::vector<double> steps;
    Node::Create("Asker")->AddComponent<Asker>()->steps = &steps;
    AnimationStage::Join(System::Animators, nullptr, [&] {
        steps.push_back(AnimationStage::Delta(AnimationUpdateMode::Normal));
        steps.push_back(AnimationStage::Delta(AnimationUpdateMode::UnscaledTime));
    });
    Frames(1);
    Time::SetTimeScale(0.5f);
    Frames(1);
    EXPECT_EQ(steps, (std::vector<double>{kFrame, kFrame, kFrame, kFrame / 2, kFrame / 2, kFrame}));
}

TEST_F(AnimationStageTest, ARestartLeavesOneTickerRunning) {
    int ticks = 0;
    AnimationStage::Join(System::Tweens, nullptr, [&] { ++ticks; });
    Frames(1);
    ResetRegistry::ResetAll();  // the game restarts on the same engine: the old members are gone
    AnimationStage::Join(System::Tweens, nullptr, [&] { ticks += 10; });
    Frames(2);
    EXPECT_EQ(ticks, 21);
}

// A tick may leave the stage and make others join while it runs: what it captured stays whole until it returns.
TEST_F(AnimationStageTest, ATickThatLeavesAndMakesOthersJoinKeepsItsOwnState) {
    int token = 0;
    int joinedTicks = 0;
    std::string name = "a name too long for the small-string buffer of the library";
    token = AnimationStage::Join(System::Animators, nullptr, [&, name] {
        AnimationStage::Leave(token);
        for (int i = 0; i < 200; ++i) AnimationStage::Join(System::Animators, nullptr, [&] { ++joinedTicks; });
        trace.push_back(name);
    });
    Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{name}));
    EXPECT_EQ(joinedTicks, 400);
}

}  // namespace
