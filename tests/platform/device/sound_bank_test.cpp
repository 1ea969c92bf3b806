// In-memory sounds: synthesised sounds pack into WAVs whose length the clip carries, known from the score before a
// sample is made; sounds registered by their maker are made once, when first asked for; bytes that are not 16-bit
// PCM WAV are refused.
#include "platform/device/sound_bank.h"

#include <gtest/gtest.h>

#include "platform/device/sound_synth.h"
#include "support/engine_fixture.h"

namespace {

// Follows sounds from a score through rendered samples and WAV bytes into the bank, and looks them
// up again by name. A sound is registered either with its bytes or with a maker that runs when the
// bytes are first wanted. In the second case the clip needs its length beforehand, so the length
// computed from a score has to agree with the rendered samples. The fixture's log shows that
// refusals are reported.
class SoundBankTest : public EngineTest {};

TEST_F(SoundBankTest, ASynthesisedSoundRegistersWithTheLengthOfItsSamples) {
    std::vector<float> ding = SoundSynth::Render(SoundSynth::Ding());
    auto clip = SoundBank::Register("Test/Ding", SoundSynth::ToWav(ding));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "Test/Ding");
    EXPECT_FLOAT_EQ(clip->length, SoundSynth::Seconds(ding));
    EXPECT_EQ(SoundBank::Clip("Test/Ding"), clip);
    ASSERT_NE(SoundBank::Wav("Test/Ding"), nullptr);
    // A 44-byte WAV header followed by two bytes for each sample, since the sound is mono and
    // 16-bit.
    EXPECT_EQ(SoundBank::Wav("Test/Ding")->size(), 44 + ding.size() * 2);
    EXPECT_EQ(SoundBank::Clip("Test/Missing"), nullptr);
}

TEST_F(SoundBankTest, TheMusicLoopLastsItsBarsAndStaysWithinFullScale) {
    std::vector<float> music = SoundSynth::Render(SoundSynth::MusicLoop(261.63f, 4, 120));
    // Four bars of four beats at 120 beats a minute are 16 beats of half a second, so 8 seconds;
    // the tolerance is one sample.
    EXPECT_NEAR(SoundSynth::Seconds(music), 8.0f, 1.0f / SoundSynth::kSampleRate);
    float peak = 0;
    for (float s : music) peak = std::max(peak, std::abs(s));
    // The lower bound rules out a silent loop, and the upper one samples that would clip when
    // packed into 16 bits.
    EXPECT_GT(peak, 0.2f);
    EXPECT_LE(peak, 1.0f);
}

TEST_F(SoundBankTest, AScoreKnowsItsLengthWithoutBeingRendered) {
    // The last two entries are the edge cases: a line without notes that still has a gap before
    // it, and a score without lines.
    const std::vector<std::pair<const char*, SoundSynth::Score>> scores = {
        {"blip", SoundSynth::Blip(1200, 0.04f)},
        {"ding", SoundSynth::Ding(987.77f)},
        {"buzz", SoundSynth::Buzz()},
        {"jingle", SoundSynth::Jingle({523.25f, 659.25f, 783.99f}, 0.05f)},
        {"hiss", SoundSynth::Hiss(0.6f)},
        {"music", SoundSynth::MusicLoop(293.66f, 4, 140)},
        {"silent line after a gap", {{{}, 500}}},
        {"nothing", {}},
    };
    for (const auto& [name, score] : scores) {
        // Compared exactly, not within a tolerance: one sample of difference would make a clip's
        // stated length disagree with its WAV.
        EXPECT_EQ(SoundSynth::SampleCount(score), SoundSynth::Render(score).size()) << name;
    }
}

TEST_F(SoundBankTest, ASoundRegisteredByItsMakerIsMadeOnceWhenFirstAskedFor) {
    const SoundSynth::Score score = SoundSynth::Ding();
    int made = 0;
    auto clip = SoundBank::RegisterMadeOnUse("Test/LazyDing", SoundSynth::Seconds(score), [&] {
        ++made;
        return SoundSynth::ToWav(SoundSynth::Render(score));
    });
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(SoundBank::Clip("Test/LazyDing"), clip);
    // Neither registering nor looking up the clip runs the maker; the first call to Wav does.
    EXPECT_EQ(made, 0);
    const std::vector<uint8_t>* wav = SoundBank::Wav("Test/LazyDing");
    ASSERT_NE(wav, nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_FLOAT_EQ(SoundBank::WavSeconds(*wav), clip->length);
    // The same pointer comes back, so the bytes are kept by the bank and not made anew.
    EXPECT_EQ(SoundBank::Wav("Test/LazyDing"), wav);
    EXPECT_EQ(made, 1);

    // A maker that gives no WAV leaves the clip silent, with a warning, and is not asked again.
    int broken = 0;
    ASSERT_NE(SoundBank::RegisterMadeOnUse("Test/LazyBroken", 0.5f,
                                           [&] {
                                               ++broken;
                                               // Just the first four bytes of a WAV, too short to
                                               // be one. The clip itself is still registered; its
                                               // bytes are what come back as null.
                                               return std::vector<uint8_t>{'R', 'I', 'F', 'F'};
                                           }),
              nullptr);
    EXPECT_EQ(SoundBank::Wav("Test/LazyBroken"), nullptr);
    EXPECT_EQ(SoundBank::Wav("Test/LazyBroken"), nullptr);
    EXPECT_EQ(broken, 1);
    EXPECT_EQ(log.Count("made no 16-bit PCM WAV"), 1);
    // A negative length is refused at registration, before the maker could run.
    EXPECT_EQ(SoundBank::RegisterMadeOnUse("Test/LazyNoLength", -1, [] { return std::vector<uint8_t>{}; }), nullptr);
}

TEST_F(SoundBankTest, RefusesBytesThatAreNotSixteenBitPcm) {
    std::vector<uint8_t> eightBit = SoundSynth::ToWav(SoundSynth::Render(SoundSynth::Blip(800)));
    eightBit[34] = 8;  // bits per sample
    std::vector<uint8_t> cut = SoundSynth::ToWav(SoundSynth::Render(SoundSynth::Blip(800)));
    // Half the bytes are gone, so the sizes written in the header no longer fit what follows.
    cut.resize(cut.size() / 2);
    const std::vector<std::vector<uint8_t>> bad = {{}, {'R', 'I', 'F', 'F'}, eightBit, cut};
    for (size_t i = 0; i < bad.size(); ++i) {
        EXPECT_EQ(SoundBank::Register("Test/Bad", bad[i]), nullptr) << i;
    }
    // One message for each of the four bad inputs, the empty one included.
    EXPECT_EQ(log.Count("is not a 16-bit PCM WAV"), 4);
    EXPECT_EQ(SoundBank::Clip("Test/Bad"), nullptr);
}

}  // namespace
