// The duck oven's start sound.
#include "kitchen/stations/cookers/duck_oven.h"

#include "core/audio_manager.h"

void DuckOven::PlayFryingSfx() {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlaySfxClip(duckSound);
}
