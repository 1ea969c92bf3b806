// The squeezing button: its click actions wait for the squeeze, on real time, with the click sound at the press;
// a second press runs them again.
#include "core/widgets/animated_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "platform/engine/audio/audio_recorder.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "support/ui_fixture.h"

namespace {

// A button is built with an action, a click sound and the squeeze, and the action notes the frame
// it runs on. The tests then count frames from a tap, at 60 frames per second, to see when the
// action comes and what was played.
class AnimatedButtonTest : public UiTest {
protected:
    AnimatedButtonTest() {
        // The button's action is bound before the squeeze is added, as a scene binds it.
        auto tree = std::make_unique<engine::Node>("Play");
        auto* rect = tree->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({200, 100});
        rect->SetAnchoredPosition({0, -200});
        tree->AddComponent<engine::Image>();
        auto* b = tree->AddComponent<engine::Button>();
        action = b->onClick.Add([this] { actionFrames.push_back(engine::Time::FrameCount()); });
        animated = tree->AddComponent<AnimatedButton>();
        animated->clickSound = std::make_shared<engine::AudioClip>(engine::AudioClip{"Click", 0.1f, "Audio/Click"});
        node = engine::Instantiate(std::move(tree), CanvasNode());
        // One frame lets the button start before the first tap.
        Frames(1);
    }

    int ClickSounds() const {
        // Counts by clip name, which must stay the same as the name given to clickSound above.
        return engine::AudioRecorder::Installed()->Count(engine::AudioRecorder::Kind::Start, "Click");
    }

    engine::Node* node = nullptr;
    AnimatedButton* animated = nullptr;
    std::vector<int64_t> actionFrames;
    engine::Subscription action;
};

TEST_F(AnimatedButtonTest, ActsTwoDurationsAfterThePressAlsoWhileTheGameIsPaused) {
    // The second round stops game time; the same frame counts must still hold, so the squeeze
    // cannot depend on scaled time.
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        actionFrames.clear();
        engine::Time::SetTimeScale(timeScale);
        ui.Tap(node);
        int64_t click = engine::Time::FrameCount();
        EXPECT_TRUE(actionFrames.empty()) << "the press only squeezes";
        // The tap's own frame counts as the first, so 11 more make 12 frames, or 0.2 s.
        Frames(11);  // 12 frames of 1/60 s: the first duration
        EXPECT_NEAR(node->LocalScale().x, 0.9f, 1e-4);
        Frames(11);
        EXPECT_TRUE(actionFrames.empty());
        Frames(1);  // 24 frames: 0.4 s
        // By the same count the action falls on the 24th frame, 23 after the tap.
        EXPECT_EQ(actionFrames, std::vector<int64_t>{click + 23});
        EXPECT_EQ(node->LocalScale(), engine::Vec3::One());
    }
    EXPECT_EQ(ClickSounds(), 2);
}

TEST_F(AnimatedButtonTest, ASecondPressDuringTheSqueezeRunsTheActionsAgainAtItsOwnEnd) {
    ui.Tap(node);
    int64_t first = engine::Time::FrameCount();
    Frames(5);
    ui.Tap(node);
    int64_t second = engine::Time::FrameCount();
    Frames(40);
    // The second press neither cancels nor delays the first: both keep their own 23 frames.
    EXPECT_EQ(actionFrames, (std::vector<int64_t>{first + 23, second + 23}));
    EXPECT_EQ(ClickSounds(), 2);
}

TEST_F(AnimatedButtonTest, BringsItsOwnSilentSoundSourceWhenTheButtonHasNone) {
    // The fixture adds no sound source to the node, so the one found here was added by the
    // squeeze.
    auto* source = node->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(animated->audioSource.Get(), source);
    EXPECT_FALSE(source->playOnAwake);
}

}  // namespace
