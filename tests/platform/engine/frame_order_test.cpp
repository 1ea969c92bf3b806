// The order of hooks, routines and systems inside one frame, which every timing in the game rests on.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/resources.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Records hooks, routine steps and system stages as strings in one shared trace, then compares it
// with the expected order. Recorder writes a tagged line from each hook and from two endless
// routines, and the fixture adds a line for the input, animation and render stages. A test usually
// builds nodes, clears the trace, steps frames and checks what was added. Other small components
// hide, destroy or disable themselves or others to see where an activation or a per-frame call
// stops.
std::vector<std::string> trace;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag(std::move(tag)) {}
    std::string tag;

protected:
    void Awake() override { trace.push_back(tag + ".Awake"); }
    void OnEnable() override { trace.push_back(tag + ".OnEnable"); }
    void Start() override {
        trace.push_back(tag + ".Start");
        // Inside this class Frames names the coroutine below, not the fixture method that steps
        // the engine.
        StartRoutine(Frames());
        StartRoutine(EndFrames());
    }
    void Update() override { trace.push_back(tag + ".Update"); }
    void LateUpdate() override { trace.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { trace.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { trace.push_back(tag + ".OnDestroy"); }

private:
    Routine Frames() {
        // The loop has no exit of its own: the routine lasts until its owner's node is deactivated
        // or destroyed. Waiting before writing keeps the starting frame free of a routine line.
        for (;;) {
            co_await Wait::NextFrame();
            trace.push_back(tag + ".routine");
        }
    }
    Routine EndFrames() {
        for (;;) {
            co_await Wait::EndOfFrame();
            trace.push_back(tag + ".endOfFrame");
        }
    }
};

class FrameOrderTest : public EngineTest {
protected:
    FrameOrderTest() {
        // The trace outlives each fixture, so lines left by the previous test must go before this
        // one records.
        trace.clear();
        // The three tickers mark where the engine's own stages fall between the component hooks.
        engine.AddTicker(Engine::Stage::Input, [] { trace.push_back("input"); });
        engine.AddTicker(Engine::Stage::Animation, [] { trace.push_back("animation"); });
        engine.AddTicker(Engine::Stage::Render, [] { trace.push_back("render"); });
    }
};

TEST_F(FrameOrderTest, HooksRoutinesAndSystemsRunInTheDocumentedOrder) {
    Node* node = Node::Create("A");
    node->AddComponent<Recorder>("a");
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));  // synchronous at creation

    trace.clear();
    Frames(1);
    // Start runs before the first Update; its routines began at once, so they wait for the next frame,
    // except the end-of-frame wait, which ends in this frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Start", "input", "a.Update", "animation", "a.LateUpdate", "render",
                                               "a.endOfFrame"}));

    trace.clear();
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"input", "a.Update", "a.routine", "animation", "a.LateUpdate", "render",
                                               "a.endOfFrame"}));

    trace.clear();
    Destroy(node);
    EXPECT_TRUE(trace.empty());  // deferred to the end of the frame
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"input", "a.Update", "a.routine", "animation", "a.LateUpdate", "render",
                                               "a.endOfFrame", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(FrameOrderTest, PostedWorkAndSceneActivationComeBeforeStart) {
    engine.Post([] { trace.push_back("posted"); });
    Node::Create("B")->AddComponent<Recorder>("b");
    // Drops b.Awake and b.OnEnable, which were written during AddComponent, so that index 0 is the
    // first line of the frame itself.
    trace.clear();
    Frames(1);
    // An assertion that ends the test here keeps the two index reads below within the vector.
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace[0], "posted");
    EXPECT_EQ(trace[1], "b.Start");
}

TEST_F(FrameOrderTest, InactiveNodeDefersAwakeUntilFirstActivation) {
    auto tree = std::make_unique<Node>("Hidden");
    // The tree is switched off before it gets its component and enters the scene, so Awake has no
    // active node to run on.
    tree->SetActive(false);
    tree->AddComponent<Recorder>("h");
    Node* node = Instantiate(std::move(tree));
    Frames(1);
    // Three ticker lines and nothing from h: an inactive node gets neither Awake, Start nor
    // Update.
    EXPECT_EQ(trace, (std::vector<std::string>{"input", "animation", "render"}));

    trace.clear();
    node->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
    node->SetActive(false);
    node->SetActive(true);
    // The second activation adds OnEnable but no second Awake.
    EXPECT_EQ(trace, (std::vector<std::string>{"h.Awake", "h.OnEnable", "h.OnDisable", "h.OnEnable"}));
}

class HidesItself : public Component {
public:
    int enables = 0;

protected:
    // Runs inside AddComponent, before OnEnable would be called, so the node is already inactive
    // when that call is due.
    void Awake() override { GetNode()->SetActive(false); }
    void OnEnable() override { ++enables; }
};

TEST_F(FrameOrderTest, AwakeThatHidesItsNodeSkipsOnEnable) {
    Node* node = Node::Create("Timer");
    auto* c = node->AddComponent<HidesItself>();
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_EQ(c->enables, 0);
    node->SetActive(true);
    // Awake is not repeated here. If it were, it would hide the node again and the count would
    // stay 0.
    EXPECT_EQ(c->enables, 1);
}

TEST_F(FrameOrderTest, DestroyedObjectReadsAsGoneAfterTheFrame) {
    Node* node = Node::Create("Gone");
    auto* c = node->AddComponent<Recorder>("g");
    // The references are what may be read after the frame; the raw pointers node and c dangle by
    // then and must not be followed.
    Ref<Node> nodeRef(node);
    Ref<Recorder> compRef(c);
    Destroy(node);
    EXPECT_TRUE(nodeRef);  // still there during the frame
    EXPECT_TRUE(node->IsDestroying());
    Frames(1);
    EXPECT_FALSE(nodeRef);
    EXPECT_FALSE(compRef);
}

TEST_F(FrameOrderTest, ClocksFollowTimeScaleAndCountFrames) {
    Frames(1);
    double scaled = Time::NowDouble();
    int64_t frame = Time::FrameCount();
    // With scale 0 the three frames add nothing to the scaled clock, while the unscaled step and
    // the frame count carry on.
    Time::SetTimeScale(0);
    Frames(3);
    EXPECT_DOUBLE_EQ(Time::NowDouble(), scaled);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_NEAR(Time::UnscaledDeltaTime(), kFrame, 1e-7);
    EXPECT_EQ(Time::FrameCount(), frame + 3);
    Time::SetTimeScale(2);
    Frames(1);
    // One frame at scale 2 moves the scaled clock by two frame lengths. The three frozen frames
    // added nothing, so the value saved before them still serves as the base.
    EXPECT_NEAR(Time::NowDouble() - scaled, 2 * kFrame, 1e-9);
    EXPECT_GT(Time::Now(), 999.0f);  // the test clock starts well above 0
}

TEST_F(FrameOrderTest, ScaledStepIsCappedAfterAStall) {
    // One step of five seconds: the scaled delta stops at the maximum, while the unscaled one
    // reports the full 5.
    engine.Step(5.0);
    EXPECT_NEAR(Time::DeltaTime(), Time::kMaximumDeltaTime, 1e-6);
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 5.0, 1e-6);
}

}  // namespace

namespace {

// Each overrides one per-frame hook only; the other stays the base one.
class UpdatesOnly : public Component {
protected:
    void Update() override { trace.push_back("u"); }
};
class LateUpdatesOnly : public Component {
protected:
    void LateUpdate() override { trace.push_back("l"); }
};
class NoFrameHooks : public Component {};

}  // namespace

TEST_F(FrameOrderTest, AComponentWithOneFrameHookGetsItEveryFrameAcrossDisabling) {
    Node* node = Node::Create("Hooks");
    node->AddComponent<NoFrameHooks>();
    node->AddComponent<UpdatesOnly>();
    node->AddComponent<LateUpdatesOnly>();
    Frames(3);
    node->SetActive(false);
    Frames(1);
    node->SetActive(true);
    Frames(2);
    std::vector<std::string> hooks;
    for (const auto& t : trace) {
        // The fixture's tickers write to the same trace, so their lines are filtered out first.
        if (t == "u" || t == "l") hooks.push_back(t);
    }
    // Three frames, none while hidden, then two more give five pairs, each with Update ahead of
    // LateUpdate.
    EXPECT_EQ(hooks, (std::vector<std::string>{"u", "l", "u", "l", "u", "l", "u", "l", "u", "l"}));
}

namespace {

// Destroys a node from its own activation, as a pooled object that finds itself surplus might.
class DestroysOnActivation : public Component {
public:
    // The victim may be the component's own node or an ancestor; the flag picks which of the two
    // hooks destroys it.
    DestroysOnActivation(Node* victim, bool inAwake) : victim(victim), inAwake(inAwake) {}

protected:
    void Awake() override {
        if (inAwake) DestroyImmediate(victim);
    }
    void OnEnable() override {
        if (!inAwake) DestroyImmediate(victim);
    }

private:
    Node* victim;
    bool inAwake;
};

struct DestroyedMidActivation {
    const char* name;
    int depth;         // nodes from the activated root down to the destroying one; past 64 the walk keeps handles
    bool inAwake;      // else in OnEnable
    bool destroyRoot;  // else the destroying node itself
};

class DestroyedMidActivationTest : public FrameOrderTest,
                                   public ::testing::WithParamInterface<DestroyedMidActivation> {};

}  // namespace

TEST_P(DestroyedMidActivationTest, TheActivationStopsAtTheDestroyedNodeAndGoesOnAboveIt) {
    const auto& c = GetParam();
    Node* root = Node::Create("Root");
    // Switched off before the tree is built, so no hook runs until the single activation below
    // walks all of it.
    root->SetActive(false);
    Node* deepest = root;
    // Starts at 1 because the root counts as a level: depth 3 gives Root, Level1 and Level2, and
    // depth 1 leaves deepest equal to root.
    for (int i = 1; i < c.depth; ++i) deepest = deepest->AddChild("Level" + std::to_string(i));
    root->AddChild("Sibling")->AddComponent<Recorder>("sibling");
    // The destroying component is added before the recorder on the same node, and the child sits
    // below it. Neither recorder may therefore write anything once the node has gone.
    deepest->AddComponent<DestroysOnActivation>(c.destroyRoot ? root : deepest, c.inAwake);
    deepest->AddComponent<Recorder>("after");
    deepest->AddChild("Child")->AddComponent<Recorder>("child");
    trace.clear();

    root->SetActive(true);
    std::vector<std::string> expected;
    // The sibling hangs from the root, outside the destroyed branch, so it wakes if the root
    // survives. At depth 1 the destroying node is the root itself, which takes the sibling with it
    // although destroyRoot is false.
    if (!c.destroyRoot && c.depth > 1) expected = {"sibling.Awake", "sibling.OnEnable"};
    EXPECT_EQ(trace, expected);
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveScene().Find("Root") != nullptr, !c.destroyRoot && c.depth > 1);
}

// Depths 3 and 70 lie on either side of the 64 levels at which the walk changes its way of
// working.
INSTANTIATE_TEST_SUITE_P(Hooks, DestroyedMidActivationTest,
                         ::testing::Values(DestroyedMidActivation{"RootItselfInAwake", 1, true, false},
                                           DestroyedMidActivation{"LeafInAwake", 3, true, false},
                                           DestroyedMidActivation{"LeafInOnEnable", 3, false, false},
                                           DestroyedMidActivation{"RootFromLeafInOnEnable", 3, false, true},
                                           DestroyedMidActivation{"DeepLeafInOnEnable", 70, false, false},
                                           DestroyedMidActivation{"RootFromDeepLeafInAwake", 70, true, true}),
                         [](const ::testing::TestParamInfo<DestroyedMidActivation>& info) {
                             // The text becomes part of the test's name, for which GoogleTest
                             // accepts letters, digits and underscores but no spaces.
                             return std::string(info.param.name);
                         });

namespace {

class PauseProbe : public Component {
public:
    explicit PauseProbe(int index) : index(index) {}

protected:
    // Writes the bare index, so the trace shows the order of the calls directly.
    void OnApplicationPause(bool) override { trace.push_back(std::to_string(index)); }

private:
    int index;
};

}  // namespace

TEST_F(FrameOrderTest, PauseReachesEachEnabledComponentOnceInEnableOrderAsManyAreDisabled) {
    std::vector<PauseProbe*> probes;
    for (int i = 0; i < 8; ++i) probes.push_back(Node::Create("P" + std::to_string(i))->AddComponent<PauseProbe>(i));
    // A few go, then most: the list of enabled components closes up after the second frame.
    for (int i : {1, 3}) probes[i]->SetEnabled(false);
    Frames(1);
    for (int i : {0, 2, 4}) probes[i]->SetEnabled(false);
    Frames(1);
    probes[5]->SetEnabled(false);
    // Enabling again puts the probe at the end of the order, not back in its old place between 0
    // and 2.
    probes[1]->SetEnabled(true);
    Frames(1);
    // The frames stepped above left ticker lines in the trace.
    trace.clear();
    engine.SetApplicationPause(true);
    // Probes 0 to 5 were switched off in three rounds, which leaves 6 and 7; probe 1 then came
    // back behind them.
    EXPECT_EQ(trace, (std::vector<std::string>{"6", "7", "1"}));
}
