// Station sounds through the sound service.
#include "kitchen/station_sounds.h"

#include "core/audio_manager.h"
#include "core/game_sounds.h"

// Turns a station sound value into a clip name and plays that clip through the audio manager. Play
// raises the event first, so listeners hear of the sound even when no audio manager exists.
engine::StaticEvent<StationSound> StationSounds::OnStationSound;

namespace {
std::string_view ClipOf(StationSound sound) {
    switch (sound) {
        case StationSound::Touch:
            return GameSounds::kTouch;
        case StationSound::Frying:
            return GameSounds::kFrying;
        case StationSound::Boiling:
            return GameSounds::kBoiling;
        case StationSound::StartOven:
            return GameSounds::kStartOven;
        case StationSound::Cooked:
            return GameSounds::kCooked;
        case StationSound::DrinkFilling:
            return GameSounds::kDrinkFilling;
        case StationSound::DrinkReady:
            return GameSounds::kDrinkReady;
        case StationSound::Food2Dish:
            return GameSounds::kFood2Dish;
        case StationSound::Food2Bin:
            return GameSounds::kFood2Bin;
        case StationSound::NewIngredient:
            return GameSounds::kNewIngredient;
    }
    // Reached only by a value outside the listed cases, which then sounds like a touch.
    return GameSounds::kTouch;
}
}  // namespace

void StationSounds::Play(StationSound sound) {
    OnStationSound.Raise(sound);
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlaySfxClip(GameSounds::Clip(ClipOf(sound)));
}

bool StationSounds::InterfaceExists() {
    return AudioManager::Instance.Get() != nullptr;
}

// Returns the same name that Play looks up, so a change in ClipOf reaches both.
std::string_view StationSounds::Name(StationSound sound) {
    return ClipOf(sound);
}
