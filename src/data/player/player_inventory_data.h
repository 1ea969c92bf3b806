#pragma once
// What the player carries besides hearts: gems, the count of each boost and the mini cakes. It also fronts the
// coins of the current world (kept in the progress tree). Every change raises its event with the cloud flag
// set, so each change of currency, boosts or cakes is saved locally and then to the cloud.

#include <cstdint>
#include <vector>

#include "data/content/buy_source.h"
#include "data/content/powerups.h"
#include "data/player/coin_transaction.h"
#include "data/util/protected_int.h"
#include "platform/engine/event.h"

class GameSettingsSO;
class PlayerProgressData;
struct SerializablePlayerInventoryData;

class PlayerInventoryData {
public:
    engine::Event<bool> OnGemsChanged;       // true, after every change of the gem balance
    engine::Event<int> OnGemsChangedAmount;  // the signed change
    engine::Event<bool> OnPowerUpsChanged;   // true, after every change of a boost count
    engine::Event<bool> OnCakesChanged;      // true, after a change of the cake count
    engine::Event<BUY_SOURCE> OnInsufficientGems;
    engine::Event<bool> OnCoinsChanged;  // true, after every coin addition or removal request

    // Fresh: no gems, 3 extra-time and 3 extra-customer boosts, 1 second chance, no cakes. `settings` gives the
    // gem-to-coin rate.
    explicit PlayerInventoryData(const GameSettingsSO* settings);
    // The boost array is padded with zeros or cut to the number of kinds.
    PlayerInventoryData(const SerializablePlayerInventoryData& stored, const GameSettingsSO* settings);
    PlayerInventoryData(const PlayerInventoryData&) = delete;
    PlayerInventoryData& operator=(const PlayerInventoryData&) = delete;
    SerializablePlayerInventoryData Serialize(bool local) const;

    // The progress tree whose current world's coins this inventory fronts (the owning record's).
    void SetProgress(PlayerProgressData* progress) { _progress = progress; }

    int Gems() const { return gems.Value(); }
    void AddGems(int amount);
    // Raises OnGemsChanged only.
    void SetGems(int amount);
    // With `checkInsufficient`, a short balance raises OnInsufficientGems and changes nothing; without it the
    // balance is floored at 0. Returns whether the balance covered the amount.
    bool RemoveGems(int amount, BUY_SOURCE source, bool checkInsufficient);

    uint32_t GetPowerup(POWERUPS kind) const { return GetPowerup(static_cast<int>(kind)); }
    // 0 for an index past the kinds.
    uint32_t GetPowerup(int index) const;
    const std::vector<uint32_t>& Powerups() const { return powerups; }
    void AddPowerup(int index, uint32_t amount);
    void AddPowerup(int index, int amount);
    // Only for a positive amount; nothing (no event) otherwise.
    void AddPowerup(POWERUPS kind, int amount);
    void RemovePowerup(int index, uint32_t amount);
    void RemovePowerup(POWERUPS kind, uint32_t amount) { RemovePowerup(static_cast<int>(kind), amount); }

    uint32_t Cakes() const { return cakes; }
    void AddCakes(uint32_t amount);
    void AddCakes(int amount);
    // Adds up to `limit`; returns the cakes added (0, without an event, when none were).
    uint32_t AddCakes(uint32_t amount, uint32_t limit);
    int AddCakes(int amount, int limit);
    bool RemoveCake();

    // The current world's balance; 0 without a current world.
    ProtectedInt Coins() const;
    void AddCoins(int amount);
    // Refused without change by a short balance; raises OnCoinsChanged either way.
    void RemoveCoins(int amount);
    // (true, amount, 0) when the current world's coins cover the amount, else failed. Changes nothing.
    CoinTransaction RemoveCoinsTransaction(int amount) const;
    // (true, coinsInWorld, gems) with gems = ceil((amount - coinsInWorld) / gemToCoin) when the gems cover it,
    // else failed. Changes nothing.
    CoinTransaction PayWithGemsTransaction(int amount, int coinsInWorld) const;
    // A payment the coins cover spends coins only; otherwise, when allowed, the whole balance plus the rest in
    // gems. A failure changes nothing; only the gem path raises OnInsufficientGems.
    CoinTransaction RemoveCoins(int amount, BUY_SOURCE source, bool wantToPayWithGems);

private:
    bool ValidIndex(int index, const char* operation) const;

    ProtectedInt gems;
    std::vector<uint32_t> powerups;
    uint32_t cakes = 0;
    const GameSettingsSO* _settings = nullptr;
    PlayerProgressData* _progress = nullptr;
};
