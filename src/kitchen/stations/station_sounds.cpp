// Station sounds through the sound service.
#include "kitchen/stations/station_sounds.h"

#include "ui/level/game_interface.h"

engine::StaticEvent<StationSound> StationSounds::OnStationSound;

void StationSounds::Play(StationSound sound) {
    OnStationSound.Raise(sound);
    GameInterface* ui = GameInterface::Instance.Get();
    if (!ui) return;
    switch (sound) {
        case StationSound::Touch:
            ui->PlayTouchSfx();
            break;
        case StationSound::Frying:
            ui->PlayFryingSfx();
            break;
        case StationSound::Boiling:
            ui->PlayBoilingSfx();
            break;
        case StationSound::StartOven:
            ui->PlayStartOvenSfx();
            break;
        case StationSound::Cooked:
            ui->PlayCookedSfx();
            break;
        case StationSound::DrinkFilling:
            ui->PlayDrinkFillingSfx();
            break;
        case StationSound::DrinkReady:
            ui->PlayDrinkReadySfx();
            break;
        case StationSound::Food2Dish:
            ui->PlayFood2DishSfx();
            break;
        case StationSound::Food2Bin:
            ui->PlayFood2BinSfx();
            break;
        case StationSound::NewIngredient:
            ui->PlayNewIngredientSfx();
            break;
    }
}

bool StationSounds::InterfaceExists() {
    return GameInterface::Instance.Get() != nullptr;
}
