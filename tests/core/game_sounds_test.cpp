// The game's sounds: each clip's length, known at start-up from its score, is the length of the sound made when it
// is first played.
#include "core/game_sounds.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string_view>
#include <vector>

#include "platform/device/sound_bank.h"
#include "support/engine_fixture.h"

namespace {

class GameSoundsTest : public EngineTest {};

TEST_F(GameSoundsTest, EveryClipLastsAsLongAsTheSoundItMakes) {
    std::vector<std::string_view> names = {
        GameSounds::kClick,          GameSounds::kOpen,          GameSounds::kClose,        GameSounds::kReward,
        GameSounds::kCoin,           GameSounds::kGem,           GameSounds::kWin,          GameSounds::kFail,
        GameSounds::kTouch,          GameSounds::kFrying,        GameSounds::kBoiling,      GameSounds::kStartOven,
        GameSounds::kCooked,         GameSounds::kDrinkFilling,  GameSounds::kDrinkReady,   GameSounds::kFood2Dish,
        GameSounds::kFood2Bin,       GameSounds::kNewIngredient, GameSounds::kDishServed,   GameSounds::kObjectiveLike,
        GameSounds::kObjectivePlate, GameSounds::kWorld0Music,   GameSounds::kKitchenMusic,
    };
    // kCombo is an array, so its names are appended from begin to end and a longer array is
    // covered without a change here.
    names.insert(names.end(), std::begin(GameSounds::kCombo), std::end(GameSounds::kCombo));
    for (std::string_view name : names) {
        auto clip = GameSounds::Clip(name);
        // The checks below read through both pointers, so a missing clip or sound has to stop the
        // test here.
        ASSERT_NE(clip, nullptr) << name;
        const std::vector<uint8_t>* wav = SoundBank::Wav(name);
        ASSERT_NE(wav, nullptr) << name;
        // Without this, a clip and a sound that were both empty would agree at 0 and pass.
        EXPECT_GT(clip->length, 0) << name;
        // The clip's length comes from the score, the other value from the finished WAV bytes, so
        // this compares two separate calculations up to float rounding.
        EXPECT_FLOAT_EQ(SoundBank::WavSeconds(*wav), clip->length) << name;
    }
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "GameSounds"));
}

}  // namespace
