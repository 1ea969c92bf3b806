// Desktop sound on SDL_mixer's dummy device: a channel per voice, reused once stopped and grown when all are
// taken; volumes follow the mixer groups frame by frame; unknown clips and a missing device stay silent with one
// log line.
#include "platform/device/sdl_audio_output.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/device/scoped_env.h"
#include "platform/device/sound_bank.h"
#include "platform/device/sound_synth.h"
#include "platform/engine/audio/audio_mixer.h"
#include "support/engine_fixture.h"

namespace {

class SdlAudioOutputTest : public EngineTest {
protected:
    SdlAudioOutputTest() {
        clip = SoundBank::Register("Test/Blip", SoundSynth::ToWav(SoundSynth::Render(SoundSynth::Blip(900, 0.5f))));
    }

    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    std::shared_ptr<const engine::AudioClip> clip;
};

TEST_F(SdlAudioOutputTest, EachVoiceHasAChannelOfItsOwnReusedOnceStoppedAndGrownWhenAllAreTaken) {
    SdlAudioOutput output;
    std::set<int> channels;
    for (int voice = 1; voice <= 20; ++voice) {
        output.Start(voice, *clip, 1, voice == 1, nullptr);
        channels.insert(output.ChannelOf(voice));
    }
    ASSERT_TRUE(output.DeviceOpen());
    EXPECT_EQ(channels.size(), 20u);
    EXPECT_FALSE(channels.count(-1));
    const int first = output.ChannelOf(1);
    output.Stop(1);
    EXPECT_EQ(output.ChannelOf(1), -1);
    output.Start(21, *clip, 1, false, nullptr);
    EXPECT_EQ(output.ChannelOf(21), first);
}

TEST_F(SdlAudioOutputTest, VolumeIsTheSourceVolumeTimesTheGroupGainReadEveryFrame) {
    auto mixer = std::make_shared<engine::AudioMixer>();
    auto sfx = mixer->AddGroup("Sfx", "VolumeSfx");
    mixer->ExposeParameter("VolumeSfx", 0);
    SdlAudioOutput output;
    output.Start(1, *clip, 0.5f, true, sfx.get());
    EXPECT_EQ(output.ChannelVolume(1), 64);

    mixer->SetFloat("VolumeSfx", -80);
    Frames(1);
    EXPECT_EQ(output.ChannelVolume(1), 0);
    output.SetVolume(1, 1);
    EXPECT_EQ(output.ChannelVolume(1), 0);
    mixer->SetFloat("VolumeSfx", 0);
    Frames(1);
    EXPECT_EQ(output.ChannelVolume(1), 128);
}

TEST_F(SdlAudioOutputTest, AClipWithoutSoundStaysSilentAndIsReportedOnce) {
    SdlAudioOutput output;
    engine::AudioClip unknown{"Test/NoSuchSound", 1, ""};
    output.Start(1, unknown, 1, false, nullptr);
    output.Start(2, unknown, 1, false, nullptr);
    EXPECT_EQ(output.ChannelOf(1), -1);
    output.SetPaused(1, true);
    output.Stop(1);
    EXPECT_EQ(log.Count("no playable sound for clip 'Test/NoSuchSound'"), 1);
}

TEST_F(SdlAudioOutputTest, WithoutADeviceEverySoundIsSilentAndTheLogSaysSoOnce) {
    ScopedEnv missing{"SDL_AUDIODRIVER", "no-such-driver"};
    SdlAudioOutput output;
    for (int voice = 1; voice <= 3; ++voice) output.Start(voice, *clip, 1, false, nullptr);
    output.SetVolume(1, 0.5f);
    output.SetPaused(2, true);
    output.Stop(3);
    Frames(1);
    EXPECT_FALSE(output.DeviceOpen());
    EXPECT_EQ(output.ChannelOf(1), -1);
    EXPECT_EQ(log.Count("the game plays silently"), 1);
}

// The device opened ahead, on a worker, is the one the first sound plays on; a missing one still says so once,
// and an output that never sounded closes what was opened for it.
TEST_F(SdlAudioOutputTest, ADeviceOpenedAheadIsTheOneTheFirstSoundUses) {
    struct Case {
        const char* driver;
        bool opens;
    } cases[] = {{"dummy", true}, {"no-such-driver", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver);
        ScopedEnv driverName{"SDL_AUDIODRIVER", c.driver};
        log.Clear();
        {
            SdlAudioOutput unused;
            unused.OpenAhead();
        }
        SdlAudioOutput output;
        output.OpenAhead();
        output.OpenAhead();
        EXPECT_FALSE(output.DeviceOpen());
        output.Start(1, *clip, 1, false, nullptr);
        EXPECT_EQ(output.DeviceOpen(), c.opens);
        EXPECT_EQ(output.ChannelOf(1) >= 0, c.opens);
        output.Start(2, *clip, 1, false, nullptr);
        EXPECT_EQ(log.Count("the game plays silently"), c.opens ? 0 : 1);
    }
}

}  // namespace
