// Station sounds through the sound service.
#include "kitchen/stations/station_sounds.h"

#include "kitchen/level/level_interface.h"

// Raises the event before looking for a level interface, so observers hear of a sound ahead of its
// playing.
engine::StaticEvent<StationSound> StationSounds::OnStationSound;

void StationSounds::Play(StationSound sound) {
    OnStationSound.Raise(sound);
    if (LevelInterface* ui = LevelInterface::Current()) ui->PlayStationSound(sound);
}

bool StationSounds::InterfaceExists() {
    return LevelInterface::Current() != nullptr;
}
