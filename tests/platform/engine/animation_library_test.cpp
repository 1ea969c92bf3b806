// Animation content read from JSON: clips, controllers and skeletons, and how bad entries are refused.
#include "platform/engine/animation_library.h"

#include "platform/engine/animator.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Loads clips, controllers and skeletons from JSON text and checks both what they drive and how
// bad entries are refused. This sample holds one controller whose states name a listed clip,
// define one inline or have none. The first test loads it into a library, hands the controller to
// an animator and steps frames while changing parameters. The second loads one small broken text
// at a time and looks for the reason in the log.
constexpr const char* kContent = R"({
  "clips": [
    {"name": "TimerIn", "length": 0.5, "events": [{"time": 0, "message": "TimerStart"}]},
    {"name": "TimerIdle", "length": 1, "loop": true}
  ],
  "controllers": [{
    "name": "StationTimer",
    "parameters": [{"name": "TimerIn", "type": "bool"}, {"name": "TimerOut", "type": "trigger"},
                   {"name": "Level", "type": "int", "default": 2}, {"name": "Heat", "type": "float", "default": 0.5}],
    "states": [{"name": "Hidden", "clip": "TimerIdle"}, {"name": "In", "clip": "TimerIn", "speed": 2},
               {"name": "Out", "clip": {"name": "TimerOutInline", "length": 0.25}}, {"name": "Hot"}],
    "defaultState": "Hidden",
    "transitions": [
      {"from": "Hidden", "to": "In", "conditions": [{"parameter": "TimerIn", "mode": "If"}]},
      {"from": "*", "to": "Out", "conditions": [{"parameter": "TimerOut"}]},
      {"from": "Out", "to": "Hot", "conditions": [{"parameter": "Level", "mode": "Greater", "threshold": 2},
                                                  {"parameter": "Heat", "mode": "Less", "threshold": 1}]},
      {"from": "Out", "to": "Nowhere", "exitTime": 1},
      {"from": "Out", "to": "Hidden"}
    ]
  }],
  "skeletons": [{"name": "Customer", "animations": [{"name": "Walk", "length": 0.8}, {"name": "Happy", "length": 1.2}]}]
})";

class AnimationLibraryTest : public EngineTest {};

TEST_F(AnimationLibraryTest, ContentFileDrivesAnAnimator) {
    AnimationLibrary library;
    EXPECT_TRUE(library.LoadJson(kContent, "timers.json"));  // two transitions are refused, the rest loads
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Out' -> 'Nowhere'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "neither conditions nor an exit time"));

    auto controller = library.Controller("StationTimer");
    ASSERT_TRUE(controller);
    // Five are listed. The one to an unknown state and the one with neither conditions nor an exit
    // time are dropped.
    EXPECT_EQ(controller->Transitions().size(), 3u);
    ASSERT_TRUE(library.Skeleton("Customer"));
    EXPECT_FLOAT_EQ(library.Skeleton("Customer")->FindAnimation("Happy")->length, 1.2f);

    auto* animator = Node::Create("Timer")->AddComponent<Animator>(controller);
    // Parameters start at the defaults from the JSON, before any frame has run.
    EXPECT_EQ(animator->GetInteger("Level"), 2);
    EXPECT_FLOAT_EQ(animator->GetFloat("Heat"), 0.5f);
    animator->SetBool("TimerIn", true);
    Frames(1);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("In"));
    // The change to In and the first step of its clip share one frame: 2 * (1/60) / 0.5 is about
    // 0.067 of the clip.
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 2 * kFrame / 0.5, 1e-5);  // state speed 2
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'TimerStart'"));                         // nobody answers it

    // The transition from "*" applies in whatever state the animator is, here In. The clip written
    // inside the state gives the length of 0.25.
    animator->SetTrigger("TimerOut");
    Frames(1);
    EXPECT_FLOAT_EQ(animator->GetCurrentClipLength(), 0.25f);
    Frames(1);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Out"));  // Level is not above 2 yet
    // The way to Hot needs both conditions. Heat is 0.5 and was below 1 all along, but Greater is
    // strict, so a Level of 2 did not pass and 3 does.
    animator->SetInteger("Level", 3);
    Frames(1);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Hot"));
    EXPECT_FLOAT_EQ(animator->GetCurrentClipLength(), 0.0f);  // a state without a clip
}

TEST_F(AnimationLibraryTest, MalformedEntriesAreSkippedWithAReason) {
    struct Case {
        const char* text;
        const char* reason;
        // What LoadJson returns. A bad clip, controller or skeleton makes it false, while a
        // refused transition leaves its controller usable and the result true.
        bool loads = false;  // only a transition was refused
    };
    // Each text breaks one rule and is otherwise well formed, apart from the first, so the logged
    // reason points at that rule. In the transition case, Greater compares numbers and cannot test
    // a bool.
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {R"({"clips": {"name": "A"}})", "'clips' is not a list"},
        {R"({"clips": [{"name": "A"}]})", "no valid length"},
        {R"({"clips": [{"name": "A", "length": 1, "events": [{"time": 0}]}]})", "without time or message"},
        {R"({"controllers": [{"name": "C", "states": []}]})", "no states"},
        {R"({"controllers": [{"name": "C", "states": [{"name": "S", "clip": "Missing"}]}]})", "unknown clip"},
        {R"({"controllers": [{"name": "C", "parameters": [{"name": "P", "type": "colour"}],
             "states": [{"name": "S"}]}]})",
         "unknown type"},
        {R"({"controllers": [{"name": "C", "parameters": [{"name": "P", "type": "bool"}], "states": [{"name": "S"}],
             "transitions": [{"from": "S", "to": "S", "conditions": [{"parameter": "P", "mode": "Greater"}]}]}]})",
         "does not fit its type", true},
        {R"({"skeletons": [{"name": "K"}]})", "list of animations"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared for each case so that a reason logged by an earlier text cannot satisfy this
        // one. The new library does the same for loaded entries, as names like A and C repeat.
        log.Clear();
        AnimationLibrary library;
        EXPECT_EQ(library.LoadJson(c.text, "bad.json"), c.loads);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason));
    }
}

}  // namespace
