/*
 * Gives the level's shared events their storage and forwards questions about level pieces to the
 * one installed LevelFacts. Listeners and raisers meet at the same static objects. Each forwarding
 * call checks the installed pointer first, so the records may ask at any time.
 */
#include "data/player/level_events.h"

engine::StaticEvent<Plate*> LevelEvents::OnPlateSell;
engine::StaticEvent<> LevelEvents::OnGameWin;
engine::StaticEvent<> LevelEvents::OnGameLose;
engine::StaticEvent<POWERUPS, bool> LevelEvents::OnPowerUpUsed;
engine::StaticEvent<> LevelEvents::OnCustomerLike;
engine::StaticEvent<int, engine::Vec3> LevelEvents::OnCustomerServed;
engine::StaticEvent<Customer*> LevelEvents::OnCustomerGo;
engine::StaticEvent<Cooker*> LevelEvents::OnBurnCooker;
engine::StaticEvent<engine::Vec2> LevelEvents::OnGarbageCooker;
engine::StaticEvent<engine::Vec2> LevelEvents::OnPlateToGarbage;
engine::StaticEvent<int, int> LevelEvents::OnCombo;

namespace {
// Set to null at compile time, so asking is well defined even before any Set call.
const LevelFacts* installed = nullptr;
}  // namespace

void LevelFacts::Set(const LevelFacts* facts) {
    installed = facts;
}

const LevelFacts* LevelFacts::Get() {
    return installed;
}

const PlateDataSO* LevelFacts::DishOf(const Plate* plate) {
    return plate && installed ? installed->SoldDish(*plate) : nullptr;
}

// A null customer also counts as served, so Served gets a real one.
bool LevelFacts::CustomerServed(const Customer* customer) {
    return !customer || !installed || installed->Served(*customer);
}

std::optional<LevelTally> LevelFacts::Running() {
    return installed ? installed->RunningLevel() : std::nullopt;
}
