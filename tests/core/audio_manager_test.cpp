// The sound service: the player's switches set the mixer's mute parameters, the effect and interface pools grow
// when every source is busy, the music fade runs on real time while the game is paused, and a paused level keeps
// its interface sounds.
#include "core/audio_manager.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/game_sounds.h"
#include "platform/engine/audio/audio_recorder.h"
#include "platform/engine/resources.h"
#include "support/engine_fixture.h"

namespace {

using Kind = engine::AudioRecorder::Kind;

// Stands in for the player's saved sound settings with two plain flags, which the manager reads
// and writes through the Switches interface. The fixture wires a manager to these flags and to a
// mixer it keeps a share of, then puts it into the scene. Tests act through the manager or its
// events and read the outcome from the mixer's parameters, the source pools, and the recorder's
// log of starts, pauses, resumes and stops.
class FakeSwitches : public AudioManager::Switches {
public:
    bool MuteMusic() override { return muteMusic; }
    void SetMuteMusic(bool muted) override { muteMusic = muted; }
    bool MuteSFX() override { return muteSFX; }
    void SetMuteSFX(bool muted) override { muteSFX = muted; }
    // The level a muted group's parameter is set to; an unmuted group gets 0.
    float MuteAudio() override { return -80; }

    bool muteMusic = false;
    bool muteSFX = false;
};

// The length decides how long a source playing the clip stays busy, which the pool and pause tests
// rely on.
std::shared_ptr<const engine::AudioClip> MakeClip(std::string name, float length) {
    return std::make_shared<engine::AudioClip>(engine::AudioClip{std::move(name), length, ""});
}

class AudioManagerTest : public EngineTest {
protected:
    AudioManagerTest() {
        // The tree is built detached and its fields are filled before Instantiate, so the manager
        // enters the scene with its mixer, clip and switches in place. The tree is moved in, and
        // the manager pointer is used from then on.
        auto tree = std::make_unique<engine::Node>("AudioManager");
        manager = tree->AddComponent<AudioManager>();
        manager->audioMixer = mixer;
        manager->closeSfx = MakeClip("Close", 0.25f);
        manager->SetSwitches(&switches);
        engine::Instantiate(std::move(tree));
    }

    float Parameter(const char* name) const {
        // A value no test expects, so a parameter the mixer does not fill in fails the comparison
        // instead of passing as 0.
        float value = 1234;
        mixer->GetFloat(name, value);
        return value;
    }
    engine::AudioRecorder& recorder() { return *engine::AudioRecorder::Installed(); }

    std::shared_ptr<engine::AudioMixer> mixer = GameSounds::CreateMixer();
    FakeSwitches switches;
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, ANewRecordSetsEachGroupToZeroOrTheMuteLevelFromItsSwitch) {
    struct Case {
        bool muteMusic, muteSFX;
        float music, sfx, ui;
    };
    // The effects switch governs two groups: with muteSFX alone set, music stays at 0 while both
    // effects and interface go to -80.
    const Case cases[] = {
        {false, false, 0, 0, 0}, {true, false, -80, 0, 0}, {false, true, 0, -80, -80}, {true, true, -80, -80, -80}};
    int inits = 0;
    auto listening = AudioManager::OnAudioManagerInit.Add([&] { ++inits; });
    for (const Case& c : cases) {
        switches.muteMusic = c.muteMusic;
        switches.muteSFX = c.muteSFX;
        manager->Init();
        EXPECT_EQ(Parameter("VolumeMusic"), c.music) << c.muteMusic << c.muteSFX;
        EXPECT_EQ(Parameter("VolumeSfx"), c.sfx) << c.muteMusic << c.muteSFX;
        EXPECT_EQ(Parameter("VolumeUI"), c.ui) << c.muteMusic << c.muteSFX;
    }
    EXPECT_EQ(inits, 4);
}

TEST_F(AudioManagerTest, SwitchPressesInvertTheRecordAndSetOnlyTheirGroups) {
    engine::Event<> onMusicSwitch, onSFXSwitch, onNewPlayerData;
    manager->SubscribeEvents(onMusicSwitch, onSFXSwitch, onNewPlayerData);
    switches.muteMusic = true;
    // New player data makes the manager read the switches again, which is how the flag set
    // directly above reaches the mixer.
    onNewPlayerData.Raise();
    EXPECT_EQ(Parameter("VolumeMusic"), -80);

    // The press inverts the stored flag, here from true to false, and then sets the music group
    // from the result.
    onMusicSwitch.Raise();
    EXPECT_FALSE(switches.muteMusic);
    EXPECT_EQ(Parameter("VolumeMusic"), 0);
    EXPECT_EQ(Parameter("VolumeSfx"), 0);

    onSFXSwitch.Raise();
    EXPECT_TRUE(switches.muteSFX);
    EXPECT_EQ(Parameter("VolumeSfx"), -80);
    EXPECT_EQ(Parameter("VolumeUI"), -80);
    EXPECT_EQ(Parameter("VolumeMusic"), 0);
}

TEST_F(AudioManagerTest, EachPoolGrowsByOneSourceWhenAllAreBusyAndNeverShrinks) {
    struct Case {
        const char* kind;
        // A reference to the manager's own pool, so its size is seen to change as sources are
        // added.
        std::vector<engine::AudioSource*>& pool;
        void (AudioManager::*play)(std::shared_ptr<const engine::AudioClip>);
        size_t atStart;
        const char* group;
    };
    const Case cases[] = {
        {"effects", manager->sfxAudioSources, &AudioManager::PlaySfxClip, 10, "Sfx"},
        {"interface", manager->uiAudioSources, &AudioManager::PlayUiClip, 5, "UI"},
    };
    for (const Case& c : cases) {
        auto clip = MakeClip(c.kind, 1);
        ASSERT_EQ(c.pool.size(), c.atStart) << c.kind;
        // Through std::invoke: g++ 12 with the sanitizers miscompiles a member-function-pointer call written here.
        for (size_t i = 0; i <= c.atStart; ++i) std::invoke(c.play, *manager, clip);
        EXPECT_EQ(c.pool.size(), c.atStart + 1) << c.kind;
        EXPECT_EQ(recorder().Count(Kind::Start, c.kind), static_cast<int>(c.atStart + 1)) << c.kind;
        EXPECT_EQ(c.pool.back()->outputAudioMixerGroup->Name(), c.group) << c.kind;

        // Longer than the one-second clip, so every source is free again. The next play takes the
        // first one, leaves the second idle and adds nothing.
        Seconds(1.1);
        std::invoke(c.play, *manager, clip);
        EXPECT_EQ(c.pool.size(), c.atStart + 1) << c.kind;
        EXPECT_TRUE(c.pool.front()->IsPlaying()) << c.kind;
        EXPECT_FALSE(c.pool[1]->IsPlaying()) << c.kind;
    }
}

TEST_F(AudioManagerTest, TheMusicFadeRunsOnRealTimeAtTimeScaleZeroAndSurvivesPlayingTheSameClip) {
    auto music = MakeClip("Music", 8);
    manager->PlayMusic(music);
    Frames(1);
    // Measured on unscaled time, because game time stands still once the scale is 0.
    const double fadeStart = engine.UnscaledTime();
    engine::Time::SetTimeScale(0);
    manager->DisableMusic(1);

    // DisableMusic takes the first step itself, so 29 frames make 30 steps and the volume is 1 -
    // 30/60 = 0.5.
    Frames(29);  // 30 steps of a sixtieth
    EXPECT_NEAR(manager->musicAudioSources->volume, 0.5f, 1e-4);
    // Playing the clip that is already on sets the volume back to 1 but does not end the fade. The
    // next frame writes step 31, about 0.48, as if nothing had happened.
    manager->PlayMusic(music);
    EXPECT_EQ(manager->musicAudioSources->volume, 1);
    Frames(1);
    EXPECT_NEAR(manager->musicAudioSources->volume, 1 - 31.0f / 60, 1e-4);

    // Step 60 brings the volume to 0 with the clip still set. One frame later the clip is cleared
    // and the volume returns to 1, ready for the next music.
    Frames(29);
    EXPECT_EQ(manager->musicAudioSources->clip, music);
    EXPECT_NEAR(manager->musicAudioSources->volume, 0, 1e-4);
    Frames(1);
    EXPECT_EQ(manager->musicAudioSources->clip, nullptr);
    EXPECT_EQ(manager->musicAudioSources->volume, 1);
    // One start in all: the second PlayMusic did not restart the clip.
    EXPECT_EQ(recorder().Count(Kind::Start, "Music"), 1);
    ASSERT_EQ(recorder().Count(Kind::Stop, "Music"), 1);
    // The stop is the last entry, 29 + 1 + 29 + 1 = 60 frames after the fade began, which is one
    // second.
    EXPECT_NEAR(recorder().Entries().back().time - fadeStart, 1.0, 1e-6);
}

TEST_F(AudioManagerTest, APausedLevelHoldsMusicAndEffectsButPlaysInterfaceSounds) {
    manager->PlayMusic(MakeClip("Music", 8));
    manager->PlaySfxClip(MakeClip("Frying", 2));
    Frames(1);
    manager->PauseMusic();
    manager->PauseSfx();
    // Started after both pauses, while the music and the two-second effect are still unfinished
    // and held.
    manager->PlayUiClip(MakeClip("Tap", 0.5f));
    Frames(1);
    EXPECT_EQ(recorder().Count(Kind::Pause, "Music"), 1);
    EXPECT_EQ(recorder().Count(Kind::Pause, "Frying"), 1);
    EXPECT_EQ(recorder().Count(Kind::Pause, "Tap"), 0);
    EXPECT_TRUE(manager->uiAudioSources.front()->IsPlaying());

    manager->ResumeMusic();
    manager->ResumeSfx();
    EXPECT_EQ(recorder().Count(Kind::Resume, "Music"), 1);
    EXPECT_EQ(recorder().Count(Kind::Resume, "Frying"), 1);
}

}  // namespace
