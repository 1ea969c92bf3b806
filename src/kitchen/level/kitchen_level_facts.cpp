/*
 * Answers the records' questions by reading the plate, the customer or the live GameManager at
 * each call, so no state is kept here.
 */
#include "kitchen/level/kitchen_level_facts.h"

#include "kitchen/customers/customer.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/stations/plates/plate.h"

const PlateDataSO* KitchenLevelFacts::SoldDish(const Plate& plate) const {
    return plate.PlateData();
}

bool KitchenLevelFacts::Served(const Customer& customer) const {
    return customer.CustomerServed();
}

std::optional<LevelTally> KitchenLevelFacts::RunningLevel() const {
    const GameManager* level = GameManager::Instance.Get();
    // Outside a level the empty optional keeps "no level" distinct from a tally of zeros.
    if (!level) return std::nullopt;
    LevelTally tally;
    tally.currentCoins = level->currentCoins;
    tally.thirtySeconds = level->thirtySeconds;
    tally.threeClients = level->threeClients;
    tally.extraChance = level->extraChance;
    tally.cocktails = level->cocktails;
    tally.freeze = level->freeze;
    return tally;
}

void KitchenLevelFacts::Install() {
    static const KitchenLevelFacts facts;
    // The static is built once, so repeated calls register the same address.
    LevelFacts::Set(&facts);
}
