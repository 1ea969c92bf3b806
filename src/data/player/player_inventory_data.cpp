// Gems, boosts, cakes and coin payments.
#include "data/player/player_inventory_data.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/content/game_settings_so.h"
#include "data/player/player_progress_data.h"
#include "data/player/stored_value_checks.h"
#include "data/save/serializable_player_data.h"
#include "platform/device/log.h"

// Holds the gem, boost and cake balances and settles coin prices, with gems making up a shortfall
// when allowed. Coins live in the current world's record, reached through _progress, so until
// SetProgress is called and a world exists they read as 0 and changes to them are dropped with a
// warning. A payment is first worked out as a CoinTransaction without touching any balance, and
// only a successful one is then spent. Balances change before their events are raised, so handlers
// read the new values.
PlayerInventoryData::PlayerInventoryData(const GameSettingsSO* settings)
    : powerups(kPowerupCount, 0), _settings(settings) {
    powerups[static_cast<int>(POWERUPS::TIME)] = 3;
    powerups[static_cast<int>(POWERUPS::CUSTOMERS)] = 3;
    powerups[static_cast<int>(POWERUPS::SECOND_CHANCE)] = 1;
}

PlayerInventoryData::PlayerInventoryData(const SerializablePlayerInventoryData& stored, const GameSettingsSO* settings)
    : gems(StoredCount(stored.g, "gems")), powerups(kPowerupCount, 0), cakes(stored.c), _settings(settings) {
    if (stored.p) {
        // Copies only the kinds both sides have; powerups was already sized with zeros, so kinds
        // absent from a shorter save stay at 0.
        size_t kept = std::min(stored.p->size(), powerups.size());
        std::copy_n(stored.p->begin(), kept, powerups.begin());
    }
}

SerializablePlayerInventoryData PlayerInventoryData::Serialize(bool) const {
    SerializablePlayerInventoryData form;
    form.g = gems.Value();
    form.p = powerups;
    form.c = cakes;
    return form;
}

void PlayerInventoryData::AddGems(int amount) {
    gems += amount;
    OnGemsChanged.Raise(true);
    OnGemsChangedAmount.Raise(amount);
}

void PlayerInventoryData::SetGems(int amount) {
    // Replaces the balance outright, so there is no signed change to report through
    // OnGemsChangedAmount.
    gems = ProtectedInt(amount);
    OnGemsChanged.Raise(true);
}

bool PlayerInventoryData::RemoveGems(int amount, BUY_SOURCE source, bool checkInsufficient) {
    // Taken before the subtraction because the unchecked path also returns it: with 30 gems and 50
    // asked, that path leaves 0 and still returns false.
    bool enough = gems >= amount;
    if (checkInsufficient) {
        if (!enough) {
            OnInsufficientGems.Raise(source);
            return false;
        }
        gems -= amount;
    } else {
        gems -= amount;
        if (gems < 0) gems = ProtectedInt(0);
    }
    OnGemsChanged.Raise(true);
    OnGemsChangedAmount.Raise(-amount);
    return enough;
}

bool PlayerInventoryData::ValidIndex(int index, const char* operation) const {
    if (index >= 0 && index < static_cast<int>(powerups.size())) return true;
    Log::Warning(std::string(operation) + ": no boost kind " + std::to_string(index) + "; nothing changed");
    return false;
}

uint32_t PlayerInventoryData::GetPowerup(int index) const {
    // Tests the range itself instead of calling ValidIndex, so a mere read of an unknown kind
    // gives 0 without a warning in the log.
    if (index < 0 || index >= static_cast<int>(powerups.size())) return 0;
    return powerups[static_cast<size_t>(index)];
}

void PlayerInventoryData::AddPowerup(int index, uint32_t amount) {
    if (!ValidIndex(index, "AddPowerup")) return;
    powerups[static_cast<size_t>(index)] += amount;
    OnPowerUpsChanged.Raise(true);
}

void PlayerInventoryData::AddPowerup(int index, int amount) {
    AddPowerup(index, static_cast<uint32_t>(amount));
}

void PlayerInventoryData::AddPowerup(POWERUPS kind, int amount) {
    // The test has to come before the amount reaches the unsigned overload, where a negative
    // number would turn into a huge count.
    if (amount > 0) AddPowerup(static_cast<int>(kind), amount);
}

void PlayerInventoryData::RemovePowerup(int index, uint32_t amount) {
    if (!ValidIndex(index, "RemovePowerup")) return;
    uint32_t& count = powerups[static_cast<size_t>(index)];
    if (amount > count) {
        // The callers check the count first; a count never wraps round to billions of boosts.
        Log::Warning("RemovePowerup: " + std::to_string(amount) + " of boost kind " + std::to_string(index) +
                     " asked with only " + std::to_string(count) + " held; the count becomes 0");
        count = 0;
    } else {
        count -= amount;
    }
    OnPowerUpsChanged.Raise(true);
}

void PlayerInventoryData::AddCakes(uint32_t amount) {
    cakes += amount;
    OnCakesChanged.Raise(true);
}

void PlayerInventoryData::AddCakes(int amount) {
    AddCakes(static_cast<uint32_t>(amount));
}

uint32_t PlayerInventoryData::AddCakes(uint32_t amount, uint32_t limit) {
    if (cakes >= limit) return 0;
    uint32_t before = cakes;
    // Adds in 64 bits so the sum cannot wrap before it is cut to the limit. With 8 cakes, 5 more
    // and a limit of 10, the smaller of 13 and 10 is kept and 2 are reported as added.
    cakes = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{cakes} + amount, limit));
    uint32_t added = cakes - before;
    if (added == 0) return 0;
    OnCakesChanged.Raise(true);
    return added;
}

int PlayerInventoryData::AddCakes(int amount, int limit) {
    return static_cast<int>(AddCakes(static_cast<uint32_t>(amount), static_cast<uint32_t>(limit)));
}

bool PlayerInventoryData::RemoveCake() {
    if (cakes == 0) return false;
    --cakes;
    OnCakesChanged.Raise(true);
    return true;
}

ProtectedInt PlayerInventoryData::Coins() const {
    // Looked up on each call, since the current world can change between calls.
    WorldData* world = _progress ? _progress->CurrentWorldData() : nullptr;
    return world ? world->Coins() : ProtectedInt(0);
}

void PlayerInventoryData::AddCoins(int amount) {
    WorldData* world = _progress ? _progress->CurrentWorldData() : nullptr;
    if (!world) {
        Log::Warning("AddCoins: no current world record; " + std::to_string(amount) + " coins not added");
        return;
    }
    world->AddCoins(amount);
    OnCoinsChanged.Raise(true);
}

void PlayerInventoryData::RemoveCoins(int amount) {
    WorldData* world = _progress ? _progress->CurrentWorldData() : nullptr;
    if (!world) {
        Log::Warning("RemoveCoins: no current world record; nothing removed");
        return;
    }
    world->RemoveCoins(amount);
    OnCoinsChanged.Raise(true);
}

CoinTransaction PlayerInventoryData::RemoveCoinsTransaction(int amount) const {
    // The whole price is in coins here; one coin short gives a failed transaction, never a partial
    // one.
    if (Coins() >= amount) return CoinTransaction(true, amount, 0);
    return CoinTransaction();
}

CoinTransaction PlayerInventoryData::PayWithGemsTransaction(int amount, int coinsInWorld) const {
    // Also keeps the division below from running with a zero or negative rate.
    if (!_settings || _settings->GemToCoin() <= 0) {
        Log::Error("PayWithGemsTransaction: no gem-to-coin rate in the game settings; the payment is refused");
        return CoinTransaction();
    }
    // Single precision, as the shop's prices were tuned with.
    float missing = static_cast<float>(amount - coinsInWorld);
    // Rounds up so the gems always cover the shortfall. For a price of 100 with 30 coins and a
    // rate of 20, 70 / 20 = 3.5 becomes 4 gems, and the result spends 30 coins and 4 gems.
    int gemsNeeded = static_cast<int>(std::ceil(missing / _settings->GemToCoin()));
    if (gems >= gemsNeeded) return CoinTransaction(true, coinsInWorld, gemsNeeded);
    return CoinTransaction();
}

CoinTransaction PlayerInventoryData::RemoveCoins(int amount, BUY_SOURCE source, bool wantToPayWithGems) {
    CoinTransaction transaction = RemoveCoinsTransaction(amount);
    if (!transaction.Success() && wantToPayWithGems) {
        // Reached only when the coins fall short, so the amount left for gems is positive.
        transaction = PayWithGemsTransaction(amount, Coins().Value());
        if (!transaction.Success()) OnInsufficientGems.Raise(source);
    }
    if (!transaction.Success()) return transaction;
    // Skips a zero part so that paying with one currency raises no change event for the other.
    if (transaction.CoinSpent() > 0) RemoveCoins(transaction.CoinSpent());
    // The transaction has already established that the gems suffice, and the checked form keeps
    // that rule at the point of spending.
    if (transaction.GemSpent() > 0) RemoveGems(transaction.GemSpent(), source, true);
    return transaction;
}
