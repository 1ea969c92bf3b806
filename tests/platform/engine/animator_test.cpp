// The animator's state machine and the frames on which its events fire, which timers and order icons wait on.
#include "platform/engine/animator.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/resources.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Answers the named animation events and notes the frame of each, counted from a chosen origin.
class EventLog : public Component {
public:
    explicit EventLog(std::vector<std::string> names) {
        for (auto& name : names)
            OnMessage(name, [this, name] { heard.push_back({name, Time::FrameCount() - origin}); });
    }
    int64_t origin = 0;
    std::vector<std::pair<std::string, int64_t>> heard;
};

std::shared_ptr<const AnimationClip> Clip(std::string name, float length, bool loop,
                                          std::vector<AnimationEvent> events = {}) {
    return std::make_shared<AnimationClip>(std::move(name), length, loop, std::move(events));
}

class AnimatorTest : public EngineTest {
protected:
    // A node with an animator on a one-state controller and an event log for the given clip's events.
    Animator* Make(std::shared_ptr<const AnimationClip> clip) {
        auto controller = std::make_shared<AnimatorController>("Single");
        controller->AddState("Show", clip);
        Node* node = Node::Create("Icon");
        std::vector<std::string> names;
        for (auto& e : clip->events) names.push_back(e.message);
        events = node->AddComponent<EventLog>(names);
        return node->AddComponent<Animator>(controller);
    }
    // Frames are counted so that the next frame stepped is frame 1.
    void StartCounting() {
        events->origin = Time::FrameCount();
        events->heard.clear();
    }

    EventLog* events = nullptr;
};

TEST_F(AnimatorTest, EventsFireInTheFirstFrameWhoseEndReachesTheirTime) {
    Animator* animator = Make(
        Clip("scaleMenuProps_animation", 0.5f, false, {{0, "Begin"}, {0.25f, "EnableCheckAnimation"}, {0.5f, "End"}}));
    Frames(3);
    animator->Play("Show");
    StartCounting();
    Frames(40);
    // The entry frame counts: after frame n the state has played n / 60 s.
    using Heard = std::vector<std::pair<std::string, int64_t>>;
    EXPECT_EQ(events->heard, (Heard{{"Begin", 1}, {"EnableCheckAnimation", 15}, {"End", 30}}));
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 1.0f);  // holds its last frame
}

// A routine that plays a clip and waits its length finds its end event already fired.
class PlaysAndWaits : public Component {
public:
    Animator* animator = nullptr;
    int64_t resumed = 0;

protected:
    void Start() override { StartRoutine(Run()); }

private:
    Routine Run() {
        animator->Play("Show");
        co_await Wait::Seconds(animator->GetCurrentClipLength());
        resumed = Time::FrameCount();
    }
};

TEST_F(AnimatorTest, EndEventFiresTheFrameBeforeAWaitOfTheClipLengthEnds) {
    Animator* animator = Make(Clip("TimerOut", 0.5f, false, {{0.5f, "TimerDisable"}}));
    auto* waiter = animator->GetNode()->AddComponent<PlaysAndWaits>();
    waiter->animator = animator;
    Frames(40);
    ASSERT_EQ(events->heard.size(), 1u);
    EXPECT_EQ(events->heard[0].second + 1, waiter->resumed);
}

TEST_F(AnimatorTest, LoopingClipFiresEveryLoopEndBeforeTheNextStart) {
    Make(Clip("Idle", 0.2f, true, {{0, "LoopStart"}, {0.2f, "LoopEnd"}}));
    StartCounting();
    Frames(25);
    using Heard = std::vector<std::pair<std::string, int64_t>>;
    EXPECT_EQ(events->heard,
              (Heard{{"LoopStart", 1}, {"LoopEnd", 12}, {"LoopStart", 12}, {"LoopEnd", 24}, {"LoopStart", 24}}));
}

TEST_F(AnimatorTest, AtTimeScaleZeroOnlyAnUnscaledAnimatorMovesOn) {
    for (auto mode : {AnimationUpdateMode::Normal, AnimationUpdateMode::UnscaledTime}) {
        SCOPED_TRACE(mode == AnimationUpdateMode::Normal ? "scaled" : "unscaled");
        Animator* animator = Make(Clip("WindowOpen", 0.1f, false, {{0, "Opened"}, {0.1f, "Shown"}}));
        animator->updateMode = mode;
        Time::SetTimeScale(0);
        StartCounting();
        Frames(10);
        using Heard = std::vector<std::pair<std::string, int64_t>>;
        if (mode == AnimationUpdateMode::Normal) {
            EXPECT_EQ(events->heard, (Heard{{"Opened", 1}}));
            EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.0f);
        } else {
            EXPECT_EQ(events->heard, (Heard{{"Opened", 1}, {"Shown", 6}}));
        }
        Time::SetTimeScale(1);
        Destroy(animator->GetNode());
        Frames(1);
    }
}

// The station timer's machine: hidden until "TimerIn", out on "TimerOut" from anywhere, then done once the out
// clip has played.
std::shared_ptr<AnimatorController> TimerController() {
    auto c = std::make_shared<AnimatorController>("StationTimer");
    c->AddBool("TimerIn").AddTrigger("TimerOut").AddTrigger("Unused");
    c->AddState("Hidden", Clip("TimerHidden", 1, true))
        .AddState("In", Clip("TimerIn", 0.5f, false))
        .AddState("Out", Clip("TimerOut", 0.25f, false))
        .AddState("Done", nullptr);
    c->AddTransition("Hidden", "In").When("TimerIn");
    c->AddTransition(std::string(AnimatorController::kAnyState), "Out").When("TimerOut");
    c->AddTransition("Out", "Done").ExitTime(1);
    c->AddTransition("Done", "Hidden").When("Unused");
    return c;
}

TEST_F(AnimatorTest, TransitionsFollowBoolsTriggersAndExitTimes) {
    auto* animator = Node::Create("Timer")->AddComponent<Animator>(TimerController());
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Hidden"));
    Frames(5);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Hidden"));

    animator->SetBool("TimerIn", true);
    Frames(1);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Base Layer.In"));
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, kFrame / 0.5, 1e-5);  // the entry frame counts

    animator->SetTrigger("TimerOut");
    Frames(1);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Out"));
    EXPECT_FALSE(animator->GetBool("TimerOut"));  // consumed by the transition
    EXPECT_FLOAT_EQ(animator->GetCurrentClipLength(), 0.25f);

    // Out plays 0.25 s (15 frames, the entry frame included) and leaves on the advance after its end.
    Frames(14);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Out"));
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 1.0f);
    Frames(1);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Done"));

    // A trigger no transition of the current state uses stays set until one does.
    animator->SetBool("TimerIn", false);
    animator->SetTrigger("Unused");
    animator->Play("Out");
    Frames(3);
    EXPECT_TRUE(animator->GetBool("Unused"));
    Frames(20);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Hidden"));  // Out, Done, then Hidden on the old trigger
    EXPECT_FALSE(animator->GetBool("Unused"));
}

TEST_F(AnimatorTest, PlaySwitchesTheStateAtOnceAndRefusesUnknownStates) {
    auto* animator = Node::Create("Timer")->AddComponent<Animator>(TimerController());
    EXPECT_FLOAT_EQ(animator->GetCurrentClipLength(), 1.0f);
    animator->Play("Out", 0, 0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentClipLength(), 0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.5f);

    animator->Play("Missing");
    animator->Play("In", 1);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Out"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Missing' could not be found"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "layer 1"));

    animator->SetBool("Nope", true);
    animator->SetBool("TimerOut", true);  // a trigger is not a bool
    EXPECT_EQ(log.Count("cannot set bool"), 2);
}

TEST_F(AnimatorTest, DisabledAnimatorStandsStillAndStartsOverWhenEnabled) {
    auto* animator = Node::Create("Timer")->AddComponent<Animator>(TimerController());
    animator->SetBool("TimerIn", true);
    Frames(2);
    animator->SetEnabled(false);
    float before = animator->GetCurrentStateInfo().normalizedTime;
    Frames(10);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, before);

    animator->SetEnabled(true);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Hidden"));
    EXPECT_FALSE(animator->GetBool("TimerIn"));

    animator->GetNode()->SetActive(false);
    animator->keepStateOnDisable = true;
    animator->SetBool("TimerIn", true);
    Frames(1);
    animator->GetNode()->SetActive(true);
    EXPECT_TRUE(animator->GetBool("TimerIn"));
}

// An animator resting at the end of a clip with no way out is skipped by the stage until something changes it;
// each way of changing it plays on exactly as if it had ticked all along.
enum class Rouse {
    Play,
    PlayFromAnEarlierAnimatorsEvent,
    SetController,
    Rebind,
    TransitionAdded,
    TransitionAddedFromAnEarlierAnimatorsEvent
};

struct RouseCase {
    const char* name;
    Rouse rouse;
    std::vector<std::pair<std::string, int64_t>> heard;  // by frame, the first one stepped being 1
    const char* endState;
};

void PrintTo(const RouseCase& c, std::ostream* os) {
    *os << c.name;
}

class AnimatorRestTest : public AnimatorTest, public testing::WithParamInterface<RouseCase> {};

TEST_P(AnimatorRestTest, ARestingAnimatorPlaysOnWhenChanged) {
    const RouseCase& c = GetParam();
    // An earlier animator whose clip cues a Play of the later one in the middle of the stage's pass.
    auto cues = std::make_shared<AnimatorController>("Cues");
    cues->AddState("Cue", Clip("Cue", 1, false, {{0.5f, "Cue"}}));
    Node* cueNode = Node::Create("Cue");
    Animator* animator = nullptr;
    auto controller = std::make_shared<AnimatorController>("Rest");
    if (c.rouse == Rouse::PlayFromAnEarlierAnimatorsEvent)
        cueNode->AddComponent<EventLog>(std::vector<std::string>{})->OnMessage("Cue", [&] { animator->Play("Show"); });
    if (c.rouse == Rouse::TransitionAddedFromAnEarlierAnimatorsEvent) {
        cueNode->AddComponent<EventLog>(std::vector<std::string>{})->OnMessage("Cue", [&] {
            controller->AddTransition("Show", "Idle").ExitTime(1);
        });
    }
    cueNode->AddComponent<Animator>(cues);

    controller->AddState("Show", Clip("Show", 0.1f, false, {{0, "Begin"}, {0.1f, "End"}}));
    controller->AddState("Idle", Clip("Idle", 0.2f, false, {{0, "IdleBegin"}}));
    Node* node = Node::Create("Icon");
    events = node->AddComponent<EventLog>(std::vector<std::string>{"Begin", "End", "IdleBegin"});
    animator = node->AddComponent<Animator>(controller);
    StartCounting();
    Frames(20);  // Show has ended in frame 6
    switch (c.rouse) {
        case Rouse::Play:
            animator->Play("Show");
            break;
        case Rouse::PlayFromAnEarlierAnimatorsEvent:
        case Rouse::TransitionAddedFromAnEarlierAnimatorsEvent:
            break;  // frame 30
        case Rouse::SetController: {
            auto idle = std::make_shared<AnimatorController>("IdleOnly");
            idle->AddState("Idle", Clip("Idle", 0.2f, false, {{0, "IdleBegin"}}));
            animator->SetController(idle);
            break;
        }
        case Rouse::Rebind:
            animator->Rebind();
            break;
        case Rouse::TransitionAdded:
            controller->AddTransition("Show", "Idle").ExitTime(1);
            break;
    }
    Frames(25);
    EXPECT_EQ(events->heard, c.heard);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName(c.endState));
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 1.0f);
}

using Heard = std::vector<std::pair<std::string, int64_t>>;
INSTANTIATE_TEST_SUITE_P(
    Rests, AnimatorRestTest,
    testing::Values(
        RouseCase{"Play", Rouse::Play, Heard{{"Begin", 1}, {"End", 6}, {"Begin", 21}, {"End", 26}}, "Show"},
        RouseCase{"PlayFromAnEarlierAnimatorsEvent", Rouse::PlayFromAnEarlierAnimatorsEvent,
                  Heard{{"Begin", 1}, {"End", 6}, {"Begin", 30}, {"End", 35}}, "Show"},
        RouseCase{"SetController", Rouse::SetController, Heard{{"Begin", 1}, {"End", 6}, {"IdleBegin", 21}}, "Idle"},
        RouseCase{"Rebind", Rouse::Rebind, Heard{{"Begin", 1}, {"End", 6}, {"Begin", 21}, {"End", 26}}, "Show"},
        RouseCase{"TransitionAdded", Rouse::TransitionAdded, Heard{{"Begin", 1}, {"End", 6}, {"IdleBegin", 21}},
                  "Idle"},
        // The edit wakes a sleeper later in the same pass, as Play does.
        RouseCase{"TransitionAddedFromAnEarlierAnimatorsEvent", Rouse::TransitionAddedFromAnEarlierAnimatorsEvent,
                  Heard{{"Begin", 1}, {"End", 6}, {"IdleBegin", 30}}, "Idle"}),
    [](const testing::TestParamInfo<RouseCase>& info) { return std::string(info.param.name); });

// An event handler that hides its node stops the rest of the frame's events.
TEST_F(AnimatorTest, HandlerThatHidesTheNodeEndsTheFramesEvents) {
    Animator* animator = Make(Clip("Pop", 0.1f, false, {{0, "DisableAnimation"}, {0, "Late"}}));
    animator->GetNode()->AddComponent<EventLog>(std::vector<std::string>{})->OnMessage("DisableAnimation", [animator] {
        animator->GetNode()->SetActive(false);
    });
    Frames(1);
    ASSERT_EQ(events->heard.size(), 1u);
    EXPECT_EQ(events->heard[0].first, "DisableAnimation");
}

}  // namespace
