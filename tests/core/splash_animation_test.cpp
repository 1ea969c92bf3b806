// The splash chefs from the game's splash content: the timeline's cue, the clink on both chefs and the idle
// that follows it on the frame the clink's length has passed, and a second cue that restarts the clink.
#include "core/splash_animation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/animation_library.h"
#include "platform/engine/resources.h"
#include "platform/engine/skeleton_animation.h"
#include "support/engine_fixture.h"
#include "support/game_content_fixture.h"

namespace {

class SplashAnimationTest : public EngineTest {
protected:
    SplashAnimationTest() : previousRoot(engine::Resources::ContentRoot()) {
        engine::Resources::SetContentRoot(GameContentFolder());
        auto animations = std::make_shared<engine::AnimationLibrary>();
        loaded = LoadSplashAnimations(*animations);
        RegisterSplashTemplate(animations);
    }
    ~SplashAnimationTest() override { engine::Resources::SetContentRoot(previousRoot); }

    void Show() {
        splashNode = engine::Resources::Instantiate(kSplashTemplate);
        ASSERT_NE(splashNode, nullptr);
        splash = splashNode->GetComponent<SplashAnimation>();
        girl = splash->girl.Get();
        boy = splash->boy.Get();
    }
    // Both chefs play this animation, looping or not.
    void ExpectBoth(const std::string& animation, bool loop) const {
        for (const engine::SkeletonAnimation* chef : {girl, boy}) {
            EXPECT_EQ(chef->CurrentAnimationName(), animation) << chef->NodeName();
            EXPECT_EQ(chef->CurrentLoop(), loop) << chef->NodeName();
        }
    }
    float ChinLength() const { return girl->skeletonData->FindAnimation("ChinChin")->length; }

    std::filesystem::path previousRoot;
    bool loaded = false;
    engine::Node* splashNode = nullptr;
    SplashAnimation* splash = nullptr;
    engine::SkeletonAnimation* girl = nullptr;
    engine::SkeletonAnimation* boy = nullptr;
};

TEST_F(SplashAnimationTest, TheTimelineCuesTheClinkAndBothChefsFallIntoTheIdleWhenItEnds) {
    ASSERT_TRUE(loaded);
    Show();
    ExpectBoth("", false);
    Frames(29);
    EXPECT_FALSE(log.Contains("StartChinChin() en SplashAnimation"));
    Frames(1);  // the timeline's cue at 0.5 s
    EXPECT_TRUE(log.Contains(LogLevel::Info, "StartChinChin() en SplashAnimation"));
    ExpectBoth("ChinChin", false);

    int clinkFrames = static_cast<int>(ChinLength() * 60 + 0.5f);
    Frames(clinkFrames - 1);
    ExpectBoth("ChinChin", false);
    EXPECT_TRUE(girl->CurrentComplete()) << "the clink has played out and holds its last pose";
    Frames(1);
    ExpectBoth("Idle", true);
}

TEST_F(SplashAnimationTest, ASecondCueRestartsTheClinkAndEachCueEndsInTheIdleAfterItsOwnWait) {
    Show();
    int clinkFrames = static_cast<int>(ChinLength() * 60 + 0.5f);
    Frames(30);  // the timeline's cue
    Frames(36);
    splash->StartChinChin();
    Frames(1);
    ExpectBoth("ChinChin", false);
    EXPECT_LT(girl->CurrentTime(), 0.02f) << "restarted from its beginning";

    Frames(clinkFrames - 37);
    ExpectBoth("Idle", true);  // the first cue's wait is over
    Frames(36);
    ExpectBoth("Idle", true);
    EXPECT_LT(girl->CurrentTime(), 0.02f) << "the second cue's wait starts the idle again";
    EXPECT_EQ(log.Count("StartChinChin() en SplashAnimation"), 2);
}

}  // namespace
