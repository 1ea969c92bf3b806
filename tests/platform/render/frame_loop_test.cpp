// The desktop frame loop: waits for the target frame rate, stops on quit, and leaves through the pause hooks.
#include "platform/render/frame_loop.h"

#include <gtest/gtest.h>

#include "platform/device/device_info.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Checks the wait that holds a frame to its target rate, and that the loop ends on a frame limit
// or a quit request. A small component counts updates, asks to quit at a set frame and records the
// pause and focus calls.
TEST(FrameLoopWait, KeepsToTheTargetFrameRate) {
    struct Case {
        // At 60 fps a frame has 16.67 ms, so 4 ms of work leaves 12.67 ms to wait. After 20 ms the
        // frame is late and the wait is 0, not negative. A rate of 0 or below means no wait.
        int fps;
        double start, now, expected;
    } cases[] = {{60, 10, 10.004, 1.0 / 60 - 0.004},
                 {30, 10, 10.010, 1.0 / 30 - 0.010},
                 {60, 10, 10.020, 0},
                 {-1, 10, 10.001, 0},
                 {0, 10, 10.001, 0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(FrameLoop::WaitSeconds(c.fps, c.start, c.now), c.expected, 1e-9) << c.fps << " fps";
    }
}

class Quitter : public Component {
public:
    int quitAtFrame = 3;
    int frames = 0;
    bool paused = false;
    bool focused = true;

protected:
    void Update() override {
        if (++frames == quitAtFrame) Engine::Current().Quit();
    }
    void OnApplicationPause(bool p) override { paused = p; }
    void OnApplicationFocus(bool f) override { focused = f; }
};

TEST_F(EngineTest, TheLoopRunsUntilQuitOrItsFrameLimitAndLeavesThroughThePauseHooks) {
    auto* quitter = Node::Create("Quitter")->AddComponent<Quitter>();  // no frame cap: nothing waits
    FrameLoop loop(engine, nullptr);
    int64_t first = engine.Frame();
    loop.Run(2);
    EXPECT_EQ(engine.Frame() - first, 2);
    // The same loop goes on after its limit of 2, so the third update is the one that quits.
    loop.Run();
    EXPECT_EQ(quitter->frames, 3);
    EXPECT_TRUE(loop.Finished());
    EXPECT_FALSE(quitter->paused);
    // The loop does not pause the game when it ends; this separate step does, and also takes the
    // focus away.
    FrameLoop::Leave(engine);
    EXPECT_TRUE(quitter->paused);
    EXPECT_FALSE(quitter->focused);
}

}  // namespace
