#pragma once
// The reward of one step of a timed game event, granted through the player record.

#include <string>
#include <vector>

#include "data/save/serializable_game_event_reward.h"

class NewPlayerData;

class GameEventReward {
public:
    int coins = 0;
    int gems = 0;
    int hats = 0;
    std::vector<int> boosts;  // per POWERUPS kind
    int cakes = 0;
    int infiniteHatsTime = 0;  // minutes

    GameEventReward() = default;
    explicit GameEventReward(const SerializableGameEventReward& stored);
    SerializableGameEventReward Serialize() const;

    // Coins to the current world and gems (also 0), hearts when above 0, each boost count, the cakes as shown
    // on the reward screens, infinite-heart minutes when above 0.
    void ConsumeReward(NewPlayerData& player) const;
    std::string ToString() const;
};
