// The order of hooks, routines and systems inside one frame, which every timing in the game rests on.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/resources.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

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
        StartRoutine(Frames());
        StartRoutine(EndFrames());
    }
    void Update() override { trace.push_back(tag + ".Update"); }
    void LateUpdate() override { trace.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { trace.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { trace.push_back(tag + ".OnDestroy"); }

private:
    Routine Frames() {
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
        trace.clear();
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
    trace.clear();
    Frames(1);
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace[0], "posted");
    EXPECT_EQ(trace[1], "b.Start");
}

TEST_F(FrameOrderTest, InactiveNodeDefersAwakeUntilFirstActivation) {
    auto tree = std::make_unique<Node>("Hidden");
    tree->SetActive(false);
    tree->AddComponent<Recorder>("h");
    Node* node = Instantiate(std::move(tree));
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"input", "animation", "render"}));

    trace.clear();
    node->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
    node->SetActive(false);
    node->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"h.Awake", "h.OnEnable", "h.OnDisable", "h.OnEnable"}));
}

class HidesItself : public Component {
public:
    int enables = 0;

protected:
    void Awake() override { GetNode()->SetActive(false); }
    void OnEnable() override { ++enables; }
};

TEST_F(FrameOrderTest, AwakeThatHidesItsNodeSkipsOnEnable) {
    Node* node = Node::Create("Timer");
    auto* c = node->AddComponent<HidesItself>();
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_EQ(c->enables, 0);
    node->SetActive(true);
    EXPECT_EQ(c->enables, 1);
}

TEST_F(FrameOrderTest, DestroyedObjectReadsAsGoneAfterTheFrame) {
    Node* node = Node::Create("Gone");
    auto* c = node->AddComponent<Recorder>("g");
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
    Time::SetTimeScale(0);
    Frames(3);
    EXPECT_DOUBLE_EQ(Time::NowDouble(), scaled);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_NEAR(Time::UnscaledDeltaTime(), kFrame, 1e-7);
    EXPECT_EQ(Time::FrameCount(), frame + 3);
    Time::SetTimeScale(2);
    Frames(1);
    EXPECT_NEAR(Time::NowDouble() - scaled, 2 * kFrame, 1e-9);
    EXPECT_GT(Time::Now(), 999.0f);  // the test clock starts well above 0
}

TEST_F(FrameOrderTest, ScaledStepIsCappedAfterAStall) {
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
        if (t == "u" || t == "l") hooks.push_back(t);
    }
    EXPECT_EQ(hooks, (std::vector<std::string>{"u", "l", "u", "l", "u", "l", "u", "l", "u", "l"}));
}
