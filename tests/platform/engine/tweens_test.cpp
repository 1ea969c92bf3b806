// Tweens and sequences: the frames they complete on, loops, kills, time scale and destroyed targets.
#include "platform/engine/tweens.h"

#include <string>
#include <vector>

#include "platform/engine/reset_registry.h"
#include "platform/engine/resources.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class TweensTest : public EngineTest {
protected:
    // What happened and in which frame, the frame of creation being frame 1.
    void Note(const std::string& what) { notes.push_back(what + "@" + std::to_string(Time::FrameCount() - origin)); }
    void StartCounting() { origin = Time::FrameCount(); }

    Tween FloatTo(float& value, float end, float duration) {
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }

    std::vector<std::string> notes;
    int64_t origin = 0;
};

TEST_F(TweensTest, TweenCountsItsCreationFrameAndCompletesWhenItsDurationIsReached) {
    float value = 0;
    StartCounting();
    Tween t = FloatTo(value, 10, 0.5f).OnComplete([&] { Note("complete"); }).OnKill([&] { Note("kill"); });
    Frames(1);
    EXPECT_NEAR(value, 10 * kFrame / 0.5, 1e-4);
    Frames(28);
    EXPECT_TRUE(t.IsPlaying());
    Frames(1);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(notes, (std::vector<std::string>{"complete@30", "kill@30"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    // A delay comes first; the start value is read when it has passed.
    value = 0;
    notes.clear();
    StartCounting();
    FloatTo(value, 1, 0.1f).SetDelay(0.1f).OnComplete([&] { Note("complete"); });
    Frames(5);
    value = 0.5f;  // changed during the delay: the tween starts from here
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Frames(6);
    EXPECT_EQ(notes, (std::vector<std::string>{"complete@12"}));
}

TEST_F(TweensTest, SequenceLaysOutAppendJoinInsertIntervalAndCallbacks) {
    float a = 0, b = 0, d = 0;
    StartCounting();
    Sequence s = Tweens::NewSequence();
    s.Append(FloatTo(a, 1, 0.1f).OnComplete([&] { Note("a"); }))
        .Join(FloatTo(b, 1, 0.2f).OnComplete([&] { Note("b"); }))
        .AppendInterval(0.1f)
        .AppendCallback([&] { Note("callback"); })
        .Insert(0.05f, FloatTo(d, 1, 0.05f).OnComplete([&] { Note("d"); }))
        .InsertCallback(0, [&] { Note("start"); });
    s.OnComplete([&] { Note("sequence"); });
    EXPECT_FLOAT_EQ(s.Duration(), 0.3f);
    Frames(3);
    EXPECT_EQ(d, 0.0f);  // not reached yet
    Frames(20);
    EXPECT_EQ(notes, (std::vector<std::string>{"start@1", "a@6", "d@6", "b@12", "callback@18", "sequence@18"}));
    EXPECT_EQ(a + b + d, 3.0f);

    s.Append(FloatTo(a, 0, 1));  // a dead sequence takes nothing
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Sequence late = Tweens::NewSequence();
    late.AppendInterval(1);
    Frames(1);
    late.Append(FloatTo(a, 0, 1));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sequence already playing"));
}

TEST_F(TweensTest, AppendedTweensOnOneValueStartWhereThePreviousEnded) {
    Node* bubble = Node::Create("Bubble");
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(bubble, 2, 0.1f).SetEase(Ease::Linear))
        .Append(Tweens::Scale(bubble, 1, 0.1f).SetEase(Ease::Linear));
    Frames(9);  // 0.15 s: halfway back from 2 to 1
    EXPECT_NEAR(bubble->LocalScale().x, 1.5f, 1e-4);
    Frames(3);
    EXPECT_EQ(bubble->LocalScale(), Vec3::One());
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweensTest, LoopsRestartOrPlayBackAndForth) {
    float value = 0;
    int completions = 0;
    FloatTo(value, 1, 0.2f).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++completions; });
    std::vector<float> seen;
    for (int i = 0; i < 7; ++i) {
        Frames(6);
        seen.push_back(value);
    }
    const std::vector<float> expected{0.5f, 1, 0.5f, 0, 0.5f, 1, 1};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-4) << "sample " << i;
    EXPECT_EQ(completions, 1);

    // A restarting sequence runs its callbacks again and replays its tweens from their start values.
    float x = 0;
    StartCounting();
    Sequence s = Tweens::NewSequence();
    s.AppendCallback([&] { Note("loop"); }).Append(FloatTo(x, 1, 0.1f));
    s.SetLoops(2);
    Frames(9);
    EXPECT_NEAR(x, 0.5f, 1e-4);
    Frames(3);
    EXPECT_EQ(notes, (std::vector<std::string>{"loop@1", "loop@6"}));
    EXPECT_EQ(x, 1.0f);

    // Endless loops never complete.
    Tween spin = Tweens::Rotate(Node::Create("LoadingIcon"), -360, 1).SetEase(Ease::Linear).SetLoops(-1);
    Frames(600);
    EXPECT_TRUE(spin.IsActive());
    EXPECT_FLOAT_EQ(spin.Duration(), -1);
}

TEST_F(TweensTest, KillsByTargetAndIdRunOnlyKillCallbacks) {
    Node* plate = Node::Create("Plate");
    Node* other = Node::Create("Other");
    float f = 0;
    Tweens::Scale(plate, 2, 1).OnKill([&] { Note("scale killed"); }).OnComplete([&] { Note("scale completed"); });
    Tweens::LocalMove(plate, Vec3(1, 1), 1);
    Tween kept = Tweens::Scale(other, 2, 1);
    Sequence tagged = Tweens::NewSequence();
    tagged.Append(FloatTo(f, 1, 1)).SetId(plate);
    FloatTo(f, 1, 1).SetId("bubble");
    FloatTo(f, 1, 1).SetId(7);
    Frames(2);
    EXPECT_TRUE(Tweens::IsTweening(plate));
    StartCounting();
    EXPECT_EQ(Tweens::Kill(plate), 3);  // two targeted at it, one identified by it
    EXPECT_EQ(Tweens::Kill("bubble"), 1);
    EXPECT_EQ(Tweens::Kill(7), 1);
    EXPECT_EQ(Tweens::Kill("nothing"), 0);
    EXPECT_EQ(notes, (std::vector<std::string>{"scale killed@0"}));
    EXPECT_FALSE(Tweens::IsTweening(plate));
    EXPECT_TRUE(kept.IsActive());

    // Completing on the way out jumps to the end and runs what lay ahead.
    float g = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(FloatTo(g, 4, 1)).AppendCallback([&] { Note("finish move"); }).SetId("flight");
    Frames(1);
    Tweens::Kill("flight", true);
    EXPECT_EQ(g, 4.0f);
    EXPECT_EQ(notes.back(), "finish move@1");
    Tweens::KillAll();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweensTest, UnscaledTweenRunsAtTimeScaleZeroWhileAScaledOneWaits) {
    float scaled = 0, unscaled = 0;
    Tween a = FloatTo(scaled, 1, 0.5f);
    Tween b = FloatTo(unscaled, 1, 0.5f).SetUpdate(true);
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_FALSE(b.IsActive());
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_TRUE(a.IsActive());
    Time::SetTimeScale(1);
    Frames(30);
    EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweensTest, TweenOfADestroyedNodeDiesQuietly) {
    Node* icon = Node::Create("Icon");
    Tweens::Scale(icon, 2, 1).OnKill([&] { Note("kill"); }).OnUpdate([&] { Note("update"); });
    Sequence flight = Tweens::NewSequence();
    flight.Append(Tweens::Move(icon, Vec3(5, 5), 1)).OnKill([&] { Note("flight kill"); });
    Frames(1);
    notes.clear();
    StartCounting();
    Destroy(icon);
    Frames(3);
    // The node goes at the end of the next frame; its tweens advance in that frame, then die without callbacks.
    EXPECT_EQ(notes, (std::vector<std::string>{"update@1"}));
    EXPECT_FALSE(flight.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// A sequence already seen with every link alive, then given a tween whose node is gone (from a callback earlier in
// the same pass, before that tween's own turn): it dies with that node all the same.
TEST_F(TweensTest, ASequenceGivenATweenOfAGoneNodeDiesQuietly) {
    Node* icon = Node::Create("Icon");
    Sequence flight = Tweens::NewSequence();
    flight.OnKill([&] { Note("flight kill"); });
    flight.Pause();
    Tween grow;
    bool placed = false;
    float placer = 0;
    FloatTo(placer, 1, 1).OnUpdate([&] {
        if (!placed) flight.Append(grow);
        placed = true;
    });
    grow = Tweens::Scale(icon, 2, 1);
    DestroyImmediate(icon);
    Frames(1);
    flight.Play();
    Frames(1);
    EXPECT_FALSE(flight.IsActive());
    EXPECT_TRUE(notes.empty());
}

// A restart from a callback ends the old world's tweens at once; the one advancing finishes its step first. No
// handle is kept, so nothing but the tween list holds the tweens.
TEST_F(TweensTest, ARestartFromACallbackEndsTheOldTweensAndTheAdvancingOneFinishesItsStep) {
    float first = 0, second = 0;
    StartCounting();
    FloatTo(first, 1, kFrame)
        .OnUpdate([&] {
            Note("update");
            ResetRegistry::ResetAll();
        })
        .OnComplete([&] { Note("complete"); })
        .OnKill([&] { Note("kill"); });
    FloatTo(second, 1, 1).OnUpdate([&] { Note("later"); });
    Frames(2);
    EXPECT_EQ(notes, (std::vector<std::string>{"update@1", "complete@1", "kill@1"}));
    EXPECT_EQ(first, 1.0f);
    EXPECT_EQ(second, 0.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweensTest, NodeHelpersMoveInWorldAndLocalSpaceAndPunchReturnsHome) {
    Node* parent = Node::Create("Holder");
    parent->SetLocalPosition(Vec3(10, 0));
    Node* child = parent->AddChild("Coin");
    Tweens::Move(child, Vec3(12, 4), 0.1f);
    Frames(6);
    EXPECT_EQ(child->Position(), Vec3(12, 4));
    EXPECT_EQ(child->LocalPosition(), Vec3(2, 4));

    Tweens::LocalMove(child, Vec3(0, 0), 0.1f).SetEase(Ease::OutBack);
    child->SetLocalRotation(90);
    Tweens::Rotate(child, -360, 0.1f).SetRelative();
    Frames(6);
    EXPECT_EQ(child->LocalPosition(), Vec3(0, 0));
    EXPECT_FLOAT_EQ(child->LocalRotation(), -270);

    child->SetLocalScale(Vec3::One());
    Tweens::PunchScale(child, Vec3(0.12f, 0.12f, 0.12f), 0.14f, 8, 0.8f);
    Frames(1);
    EXPECT_GT(child->LocalScale().x, 1.0f);  // first swing goes with the punch
    Frames(8);
    EXPECT_EQ(child->LocalScale(), Vec3::One());
}

}  // namespace
