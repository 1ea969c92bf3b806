// The skeletal character stand-in: animations by name on track 0, completion and named events.
#include "platform/engine/skeleton_animation.h"

#include "platform/engine/resources.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Plays a looping Walk and a single-run Happy on one skeleton and checks in which frame
// completions and named events arrive. The fixture builds the node tree with its starting
// animation and hands it to the engine; tests then change animations, step frames and compare what
// the handlers heard with the frame counter.
class SkeletonAnimationTest : public EngineTest {
protected:
    SkeletonAnimationTest() {
        auto data = std::make_shared<SkeletonData>();
        data->name = "Customer";
        data->animations = {
            std::make_shared<AnimationClip>("Walk", 0.2f, true),
            std::make_shared<AnimationClip>("Happy", 0.5f, false, std::vector<AnimationEvent>{{0.25f, "ShineRate"}}),
        };
        auto tree = std::make_unique<Node>("Customer");
        skeleton = tree->AddComponent<SkeletonAnimation>(data);
        // Set before Instantiate, so that the starting animation is already known when the
        // component comes to life.
        skeleton->startingAnimation = "Walk";
        skeleton->startingLoop = true;
        Instantiate(std::move(tree));
    }
    SkeletonAnimation* skeleton = nullptr;
};

TEST_F(SkeletonAnimationTest, CompletionAndEventsFireOnTheirFrames) {
    EXPECT_EQ(skeleton->CurrentAnimationName(), "Walk");
    std::vector<std::pair<std::string, int64_t>> heard;
    auto onComplete = skeleton->OnComplete.Add([&](const std::string& n) { heard.push_back({n, Time::FrameCount()}); });
    auto onEvent = skeleton->OnEvent.Add([&](const std::string& n) { heard.push_back({n, Time::FrameCount()}); });
    int64_t start = Time::FrameCount();
    Frames(24);
    using Heard = std::vector<std::pair<std::string, int64_t>>;
    // A frame is 1/60 s, so the 0.2 s clip ends every 12 frames.
    EXPECT_EQ(heard, (Heard{{"Walk", start + 12}, {"Walk", start + 24}}));  // each loop completes

    // A happy delivery, then back to walking from the completion handler.
    heard.clear();
    auto chain = skeleton->OnComplete.Add([&](const std::string& n) {
        // Starts a new animation from inside the completion call of the old one, which must not be
        // undone when that call returns.
        if (n == "Happy") skeleton->SetAnimation(0, "Walk", true);
    });
    EXPECT_TRUE(skeleton->SetAnimation(0, "Happy", false));
    EXPECT_FLOAT_EQ(skeleton->CurrentAnimationLength(), 0.5f);
    start = Time::FrameCount();
    Frames(30);
    // The event at 0.25 s falls on frame 15 and the end at 0.5 s on frame 30.
    EXPECT_EQ(heard, (Heard{{"ShineRate", start + 15}, {"Happy", start + 30}}));
    EXPECT_EQ(skeleton->CurrentAnimationName(), "Walk");
    EXPECT_TRUE(skeleton->CurrentLoop());
}

TEST_F(SkeletonAnimationTest, NonLoopingAnimationHoldsItsLastPoseAndTimeScaleApplies) {
    skeleton->timeScale = 2;
    skeleton->SetAnimation(0, "Happy", false);
    int completions = 0;
    auto s = skeleton->OnComplete.Add([&](const std::string&) { ++completions; });
    // At double speed the 0.5 s clip needs only 0.25 s, which is 15 frames.
    Frames(15);
    EXPECT_TRUE(skeleton->CurrentComplete());
    Frames(30);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(skeleton->CurrentAnimationName(), "Happy");
    EXPECT_FLOAT_EQ(skeleton->CurrentTime(), 0.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'ShineRate'"));  // an event nobody hears

    // Both a track other than 0 and an unknown name are refused, and a refusal leaves the current
    // animation alone.
    EXPECT_FALSE(skeleton->SetAnimation(1, "Walk", true));
    EXPECT_FALSE(skeleton->SetAnimation(0, "Fly", true));
    EXPECT_EQ(skeleton->CurrentAnimationName(), "Happy");
}

}  // namespace
