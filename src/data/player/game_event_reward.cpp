// Granting a game-event step's reward.
#include "data/player/game_event_reward.h"

#include "data/player/new_player_data.h"

// The field letters must pair up as in Serialize, or a saved reward comes back with its amounts
// swapped.
GameEventReward::GameEventReward(const SerializableGameEventReward& stored)
    : coins(stored.c), gems(stored.g), hats(stored.h), boosts(stored.b), cakes(stored.k), infiniteHatsTime(stored.i) {}

SerializableGameEventReward GameEventReward::Serialize() const {
    SerializableGameEventReward form;
    form.c = coins;
    form.g = gems;
    form.h = hats;
    form.b = boosts;
    form.k = cakes;
    form.i = infiniteHatsTime;
    return form;
}

// Works on the player's inventory and energy records directly and keeps no note of having been
// paid. Calling it twice pays twice, so GameEvent::GiveReward marks the step through its own flag.
void GameEventReward::ConsumeReward(NewPlayerData& player) const {
    PlayerInventoryData& inventory = player.Inventory();
    inventory.AddCoins(coins);
    inventory.AddGems(gems);
    if (hats > 0) {
        PlayerEnergyData& energy = player.EnergyData();
        energy.SetCurrentEnergy(energy.CurrentEnergy() + hats, true);
    }
    // The position in the list is the powerup kind: {0, 2} calls AddPowerup with 0 for kind 0 and
    // with 2 for kind 1. An empty list adds nothing.
    for (size_t kind = 0; kind < boosts.size(); ++kind) inventory.AddPowerup(static_cast<int>(kind), boosts[kind]);
    // The screens show the stored count, so the player gets exactly that.
    if (cakes > 0) inventory.AddCakes(cakes);
    if (infiniteHatsTime > 0) player.EnergyData().AddInfiniteEnergyTime(infiniteHatsTime);
}

std::string GameEventReward::ToString() const {
    std::string text = "Coins: " + std::to_string(coins) + ", Gems: " + std::to_string(gems) +
                       ", Hats: " + std::to_string(hats) + ", Cakes: " + std::to_string(cakes) + ", Boosts: [";
    // A separator goes before each entry but the first, so {1, 0, 2} prints as "[1, 0, 2]".
    for (size_t kind = 0; kind < boosts.size(); ++kind) {
        text += (kind ? ", " : "") + std::to_string(boosts[kind]);
    }
    return text + "], InfiniteMinutes: " + std::to_string(infiniteHatsTime);
}
