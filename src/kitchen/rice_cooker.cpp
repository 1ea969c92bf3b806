// The rice cooker's sound.
#include "kitchen/rice_cooker.h"

#include "kitchen/station_sounds.h"

void RiceCooker::PlayCookedSfx() {
    StationSounds::Play(StationSound::Food2Dish);
}
