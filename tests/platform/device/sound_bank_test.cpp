// In-memory sounds: synthesised sounds pack into WAVs whose length the clip carries; bytes that are not 16-bit
// PCM WAV are refused.
#include "platform/device/sound_bank.h"

#include <gtest/gtest.h>

#include "platform/device/sound_synth.h"
#include "support/engine_fixture.h"

namespace {

class SoundBankTest : public EngineTest {};

TEST_F(SoundBankTest, ASynthesisedSoundRegistersWithTheLengthOfItsSamples) {
    std::vector<float> ding = SoundSynth::Ding();
    auto clip = SoundBank::Register("Test/Ding", SoundSynth::ToWav(ding));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "Test/Ding");
    EXPECT_FLOAT_EQ(clip->length, SoundSynth::Seconds(ding));
    EXPECT_EQ(SoundBank::Clip("Test/Ding"), clip);
    ASSERT_NE(SoundBank::Wav("Test/Ding"), nullptr);
    EXPECT_EQ(SoundBank::Wav("Test/Ding")->size(), 44 + ding.size() * 2);
    EXPECT_EQ(SoundBank::Clip("Test/Missing"), nullptr);
}

TEST_F(SoundBankTest, TheMusicLoopLastsItsBarsAndStaysWithinFullScale) {
    std::vector<float> music = SoundSynth::MusicLoop(261.63f, 4, 120);
    EXPECT_NEAR(SoundSynth::Seconds(music), 8.0f, 1.0f / SoundSynth::kSampleRate);
    float peak = 0;
    for (float s : music) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.2f);
    EXPECT_LE(peak, 1.0f);
}

TEST_F(SoundBankTest, RefusesBytesThatAreNotSixteenBitPcm) {
    std::vector<uint8_t> eightBit = SoundSynth::ToWav(SoundSynth::Blip(800));
    eightBit[34] = 8;  // bits per sample
    std::vector<uint8_t> cut = SoundSynth::ToWav(SoundSynth::Blip(800));
    cut.resize(cut.size() / 2);
    const std::vector<std::vector<uint8_t>> bad = {{}, {'R', 'I', 'F', 'F'}, eightBit, cut};
    for (size_t i = 0; i < bad.size(); ++i) {
        EXPECT_EQ(SoundBank::Register("Test/Bad", bad[i]), nullptr) << i;
    }
    EXPECT_EQ(log.Count("is not a 16-bit PCM WAV"), 4);
    EXPECT_EQ(SoundBank::Clip("Test/Bad"), nullptr);
}

}  // namespace
