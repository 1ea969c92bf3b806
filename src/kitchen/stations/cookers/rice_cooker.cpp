// The rice cooker's sound.
#include "kitchen/stations/cookers/rice_cooker.h"

#include "kitchen/stations/station_sounds.h"

void RiceCooker::PlayCookedSfx() {
    StationSounds::Play(StationSound::Food2Dish);
}
