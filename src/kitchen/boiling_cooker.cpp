// The boiling cooker's sound.
#include "kitchen/boiling_cooker.h"

#include "kitchen/station_sounds.h"

void BoilingCooker::PlayFryingSfx() {
    StationSounds::Play(StationSound::Boiling);
}
