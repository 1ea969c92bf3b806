// Audio sources: real-time playback that ignores the time scale, pausing, one-shots, and what reaches the output.
#include "platform/engine/audio/audio_source.h"

#include "platform/engine/audio/audio_recorder.h"
#include "platform/engine/resources.h"
#include "support/engine_fixture.h"

using namespace engine;
using Kind = AudioRecorder::Kind;

namespace {

// Plays a half-second clip through one audio source and checks both the source's own state and the
// entries an installed recorder receives. The fixture puts the source in the scene, each test
// changes its fields or calls it, and stepped frames move playback on. Field changes such as
// volume and mute reach the recorder as entries of their own, so the order of entries matters as
// much as their values.
class AudioSourceTest : public EngineTest {
protected:
    // The node is built outside the scene so that playOnAwake is already off when Instantiate
    // brings it in; otherwise the recorder could hold entries no test asked for.
    AudioSourceTest() {
        auto tree = std::make_unique<Node>("AudioManager");
        source = tree->AddComponent<AudioSource>();
        source->playOnAwake = false;
        Instantiate(std::move(tree));
    }
    AudioRecorder& recorder() { return *AudioRecorder::Installed(); }

    std::shared_ptr<const AudioClip> click = std::make_shared<AudioClip>(AudioClip{"click", 0.5f, ""});
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, NonLoopingClipEndsAfterItsLengthOfRealTime) {
    source->clip = click;
    Time::SetTimeScale(0);  // a paused game still hears its sounds out
    double started = engine.UnscaledTime();
    source->Play();
    // After 29 frames of 1/60 s the clip is at about 0.483 s; the 30th reaches 0.5 s and ends it.
    Frames(29);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 29 * kFrame, 1e-6);
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());
    ASSERT_EQ(recorder().Entries().size(), 2u);
    EXPECT_EQ(recorder().Entries()[0].kind, Kind::Start);
    EXPECT_EQ(recorder().Entries()[1].kind, Kind::Stop);
    EXPECT_NEAR(recorder().Entries()[1].time - started, 0.5, 1e-6);

    source->loop = true;
    source->Play();
    Frames(100);
    EXPECT_TRUE(source->IsPlaying());
    // 100 frames are three loops of 30 and 10 frames more, so the last loop needs only 20 of the
    // next 30.
    source->loop = false;  // the running loop plays out
    Frames(30);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndVolumeChangesReachTheOutput) {
    source->clip = click;
    source->volume = 0.8f;
    source->Play();
    Frames(10);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    Frames(100);
    source->UnPause();
    source->mute = true;
    Frames(19);
    EXPECT_TRUE(source->IsPlaying());
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());  // 10 + 20 playing frames make 0.5 s

    // Resume still carries 0.8 because mute is set after UnPause; the silence follows as a
    // separate Volume entry.
    std::vector<std::pair<Kind, float>> seen;
    for (const auto& e : recorder().Entries()) seen.push_back({e.kind, e.volume});
    EXPECT_EQ(seen,
              (std::vector<std::pair<Kind, float>>{
                  {Kind::Start, 0.8f}, {Kind::Pause, 0.8f}, {Kind::Resume, 0.8f}, {Kind::Volume, 0}, {Kind::Stop, 0}}));
}

TEST_F(AudioSourceTest, OneShotsPlayBesideTheClipAndKeepTheSourceBusy) {
    auto group = AudioMixer("Main").AddGroup("UI");  // the group outlives its mixer here: it still names itself
    source->outputAudioMixerGroup = group;
    source->volume = 0.5f;
    // The one-shot's scale multiplies the source volume: 0.5 * 0.5 = 0.25, then 1 * 0.5 = 0.5 once
    // the source is turned up.
    source->PlayOneShot(click, 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(recorder().Entries().back().volume, 0.25f);
    EXPECT_EQ(recorder().Entries().back().group, "UI");
    source->volume = 1;
    Frames(1);
    EXPECT_EQ(recorder().Entries().back().kind, Kind::Volume);
    EXPECT_EQ(recorder().Entries().back().volume, 0.5f);
    Frames(29);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(recorder().Playing().empty());

    source->GetNode()->SetActive(false);
    source->PlayOneShot(click);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "while disabled or inactive"));
    // The count is still 1, from the first one-shot, so the refused one never started.
    EXPECT_EQ(recorder().Count(Kind::Start, "click"), 1);
}

}  // namespace
