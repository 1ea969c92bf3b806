// The boiling cooker's sound.
#include "kitchen/stations/cookers/boiling_cooker.h"

#include "kitchen/stations/station_sounds.h"

void BoilingCooker::PlayFryingSfx() {
    StationSounds::Play(StationSound::Boiling);
}
