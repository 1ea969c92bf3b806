// The mixer's exposed parameters, as the game's volume switches set them, and the groups sources play through.
#include "platform/engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include "platform/device/log.h"

using namespace engine;

namespace {

// Sets decibel volumes through a mixer's named parameters and reads them back as linear gain on
// its groups. Each group names its parameter when it is added, but that parameter can be set or
// read only once it has been exposed. VolumeUI is not exposed here, so its group keeps gain 1.
TEST(AudioMixerTest, ExposedParametersSetGroupVolumesInDecibels) {
    auto mixer = std::make_shared<AudioMixer>("GameMixer");
    auto music = mixer->AddGroup("Music", "VolumeMusic");
    mixer->AddGroup("Sfx", "VolumeSfx");
    mixer->AddGroup("SfxUI", "VolumeUI");
    mixer->ExposeParameter("VolumeMusic", 0);
    mixer->ExposeParameter("VolumeSfx", 0);

    ASSERT_EQ(mixer->FindMatchingGroups("Sfx").size(), 2u);
    EXPECT_EQ(mixer->FindMatchingGroups("Music").front(), music);
    EXPECT_TRUE(mixer->FindMatchingGroups("Voice").empty());

    // Gain is 10^(dB/20), so -20 gives 0.1. At -80 that would be 0.0001, outside the 1e-5
    // tolerance, so -80 must mean full silence.
    const std::pair<float, float> decibelsToGain[] = {{0, 1}, {-20, 0.1f}, {-80, 0}, {6, 1.9952623f}};
    for (auto [decibels, gain] : decibelsToGain) {
        EXPECT_TRUE(mixer->SetFloat("VolumeMusic", decibels));
        EXPECT_NEAR(music->Gain(), gain, 1e-5f) << decibels;
    }
    float value = 1;
    EXPECT_TRUE(mixer->GetFloat("VolumeMusic", value));
    EXPECT_EQ(value, 6);

    LogCapture log;
    EXPECT_FALSE(mixer->SetFloat("VolumeUI", -80));  // never exposed
    EXPECT_FALSE(mixer->GetFloat("VolumeUI", value));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no exposed parameter 'VolumeUI'"));
    EXPECT_EQ(mixer->FindMatchingGroups("UI").front()->Gain(), 1.0f);  // its parameter is missing: full volume
}

}  // namespace
