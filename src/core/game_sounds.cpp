// The recipes of the game's sounds.
#include "core/game_sounds.h"

#include <string>
#include <vector>

#include "platform/device/log.h"
#include "platform/device/sound_bank.h"
#include "platform/device/sound_synth.h"

namespace {

using Wave = SoundSynth::Wave;

// Pairs clip names with small functions that build their scores, and hands the whole table to the
// sound bank once. Asking for a clip registers the table first, so callers need no set-up call.
// Registration builds each score just to learn its length; rendering and WAV encoding wait in a
// callback until the bank needs the samples. The mixer is separate from all this, and each call
// builds a new one.
struct Recipe {
    std::string_view name;
    SoundSynth::Score (*score)();
};

// Notes of the C major scale used by the jingles.
constexpr float kC5 = 523.25f, kE5 = 659.25f, kG5 = 783.99f, kB5 = 987.77f, kC6 = 1046.5f, kD6 = 1174.66f,
                kE6 = 1318.51f;

// A new sound needs a row here as well as its name in the header; without the row, Register does
// not pass the name to the bank. The lambdas capture nothing, which is what lets them convert to
// the plain function pointer in Recipe.
const Recipe kRecipes[] = {
    {GameSounds::kClick, [] { return SoundSynth::Blip(1200, 0.04f); }},
    {GameSounds::kOpen,
     [] {
         return SoundSynth::Jingle({kE5, kC6}, 0.05f);
     }},
    {GameSounds::kClose,
     [] {
         return SoundSynth::Jingle({kC6, kE5}, 0.05f);
     }},
    {GameSounds::kReward,
     [] {
         return SoundSynth::Jingle({kC5, kE5, kG5, kC6});
     }},
    {GameSounds::kCoin, [] { return SoundSynth::Ding(); }},
    {GameSounds::kGem, [] { return SoundSynth::Ding(1760); }},
    {GameSounds::kWin,
     [] {
         return SoundSynth::Jingle({kC5, kE5, kG5, kC6, kE6}, 0.11f);
     }},
    {GameSounds::kFail, [] { return SoundSynth::Buzz(); }},
    {GameSounds::kTouch, [] { return SoundSynth::Blip(700, 0.05f, Wave::Triangle); }},
    {GameSounds::kFrying, [] { return SoundSynth::Hiss(0.6f); }},
    {GameSounds::kBoiling, [] { return SoundSynth::Hiss(0.8f, 0.18f); }},
    {GameSounds::kStartOven, [] { return SoundSynth::Blip(220, 0.15f); }},
    {GameSounds::kCooked, [] { return SoundSynth::Ding(kB5); }},
    {GameSounds::kDrinkFilling, [] { return SoundSynth::Hiss(0.5f, 0.15f); }},
    {GameSounds::kDrinkReady, [] { return SoundSynth::Blip(kC6, 0.08f, Wave::Sine); }},
    {GameSounds::kFood2Dish, [] { return SoundSynth::Blip(500, 0.06f, Wave::Sine); }},
    {GameSounds::kFood2Bin, [] { return SoundSynth::Blip(150, 0.12f); }},
    {GameSounds::kNewIngredient,
     [] {
         return SoundSynth::Jingle({kG5, kB5, kD6});
     }},
    {GameSounds::kDishServed, [] { return SoundSynth::Ding(kD6); }},
    {GameSounds::kObjectiveLike,
     [] {
         return SoundSynth::Jingle({kG5, kC6}, 0.05f);
     }},
    {GameSounds::kObjectivePlate, [] { return SoundSynth::Ding(kE6); }},
    {GameSounds::kCombo[0],
     [] {
         return SoundSynth::Jingle({kC5, kE5}, 0.06f);
     }},
    {GameSounds::kCombo[1],
     [] {
         return SoundSynth::Jingle({kE5, kG5}, 0.06f);
     }},
    {GameSounds::kCombo[2],
     [] {
         return SoundSynth::Jingle({kG5, kB5}, 0.06f);
     }},
    {GameSounds::kCombo[3],
     [] {
         return SoundSynth::Jingle({kB5, kD6}, 0.06f);
     }},
    {GameSounds::kCombo[4],
     [] {
         // The first four steps chain, each starting on the note that ended the one before: C5 to
         // E5, E5 to G5, and so on up to D6. This last one starts at C6, just below that D6, but
         // still ends highest, at E6.
         return SoundSynth::Jingle({kC6, kE6}, 0.06f);
     }},
    {GameSounds::kWorld0Music, [] { return SoundSynth::MusicLoop(261.63f, 4, 120); }},
    {GameSounds::kKitchenMusic, [] { return SoundSynth::MusicLoop(293.66f, 4, 140); }},
};

}  // namespace

void GameSounds::Register() {
    static bool registered = false;
    // The flag is never cleared, so the loop below runs at most once per program and Clip can call
    // this on every request for the cost of one test.
    if (registered) return;
    registered = true;
    // Only the scores now, for the clips' lengths: the samples when a sound is first played.
    for (const Recipe& recipe : kRecipes) {
        const SoundSynth::Score score = recipe.score();
        // The score is captured by value because the local one ends with this pass of the loop,
        // while the bank may call the lambda much later.
        SoundBank::RegisterMadeOnUse(std::string(recipe.name), SoundSynth::Seconds(score),
                                     [score] { return SoundSynth::ToWav(SoundSynth::Render(score)); });
    }
}

std::shared_ptr<const engine::AudioClip> GameSounds::Clip(std::string_view name) {
    Register();
    auto clip = SoundBank::Clip(name);
    // The warning does not replace the result: the caller still receives the null pointer and must
    // check it.
    if (!clip) Log::Warning("GameSounds: the game has no sound '" + std::string(name) + "'");
    return clip;
}

std::shared_ptr<engine::AudioMixer> GameSounds::CreateMixer() {
    auto mixer = std::make_shared<engine::AudioMixer>("GameMixer");
    // The second argument names the parameter that drives the group's volume, so it must match the
    // name exposed below letter for letter.
    mixer->AddGroup("Music", "VolumeMusic");
    mixer->AddGroup("Sfx", "VolumeSfx");
    mixer->AddGroup("UI", "VolumeUI");
    // The value is in decibels, so 0 means unchanged loudness (a gain of 1), not silence.
    mixer->ExposeParameter("VolumeMusic", 0);
    mixer->ExposeParameter("VolumeSfx", 0);
    mixer->ExposeParameter("VolumeUI", 0);
    return mixer;
}
