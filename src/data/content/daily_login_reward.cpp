// The reward bundle: its twelve-number form and the grant to the player record.
#include "data/content/daily_login_reward.h"

#include <algorithm>
#include <cstdint>

#include "data/content/content_reader.h"
#include "data/content/powerups.h"
#include "data/player/new_player_data.h"
#include "data/player/root_records.h"
#include "platform/device/log.h"

// Holds a bundle of twelve numbers and adds them to a player's record. Counts, AsRewardArray and
// kCountNames list the same twelve positions in the same order, and reading, checking, remote
// set-up and doubling walk them by position, so a new or moved count must change in all three
// together. A grant goes through ConsumeReward, which hands the counts to the inventory and the
// energy record and raises this shared event last, after the whole bundle has been handed over.
engine::StaticEvent<> DailyLoginReward::OnConsumeDailyReward;

namespace {
// The content keys in reward-array order.
const char* const kCountNames[DailyLoginReward::kCounts] = {"coins",
                                                            "gems",
                                                            "hearts",
                                                            "timePowerUp",
                                                            "customerPowerUp",
                                                            "coinsMultiplierPowerUp",
                                                            "instantCookPowerUp",
                                                            "noBurnPowerUp",
                                                            "cakePowerUp",
                                                            "freezePowerUp",
                                                            "infiniteLivesTime",
                                                            "secondChance"};
}  // namespace

// The pointers lead into this object's own fields, so they must not outlive it, and writing
// through them changes the bundle. Position k must be the count that kCountNames[k] names, or Read
// would fill one count from another's key.
std::vector<int*> DailyLoginReward::Counts() {
    return {&coins,
            &gems,
            &hearts,
            &timePowerUp,
            &customerPowerUp,
            &coinsMultiplierPowerUp,
            &instantCookPowerUp,
            &noBurnPowerUp,
            &cakePowerUp,
            &freezePowerUp,
            &infiniteLivesTime,
            &secondChance};
}

// Repeats the list by value because Counts hands out writable pointers and cannot be called on a
// const bundle.
std::vector<int> DailyLoginReward::AsRewardArray() const {
    return {coins,
            gems,
            hearts,
            timePowerUp,
            customerPowerUp,
            coinsMultiplierPowerUp,
            instantCookPowerUp,
            noBurnPowerUp,
            cakePowerUp,
            freezePowerUp,
            infiniteLivesTime,
            secondChance};
}

// Cakes and infinite time are skipped, so positions differ from the reward array: freeze is 5 here
// and 9 there.
std::vector<int> DailyLoginReward::GetPowerupArray() const {
    return {timePowerUp,   customerPowerUp, coinsMultiplierPowerUp, instantCookPowerUp, noBurnPowerUp,
            freezePowerUp, secondChance};
}

// Values are stored as they come, negative ones included, since Check is not run here. The array
// {100, 5} gives 100 coins, 5 gems and zero for the other ten counts.
void DailyLoginReward::RemoteConfig(const std::vector<int>& rewardArray) {
    std::vector<int*> counts = Counts();
    for (size_t k = 0; k < counts.size(); ++k) *counts[k] = k < rewardArray.size() ? rewardArray[k] : 0;
}

DailyLoginReward DailyLoginReward::Doubled() const {
    DailyLoginReward doubled = *this;
    // The product is formed unsigned because signed overflow is undefined in C++: 1,500,000,000
    // doubled wraps to -1,294,967,296.
    for (int* count : doubled.Counts()) {
        *count = static_cast<int32_t>(static_cast<uint32_t>(*count) * 2u);
    }
    return doubled;
}

int DailyLoginReward::GetMaxReward() const {
    std::vector<int> all = AsRewardArray();
    // The array has twelve entries, so max_element cannot return the end here.
    return std::max(0, *std::max_element(all.begin(), all.end()));
}

void DailyLoginReward::ConsumeReward() const {
    NewPlayerData* player = RootRecords::Player();
    // Without a record nothing is granted and the event is not raised.
    if (!player) {
        Log::Warning("Reward " + AssetName() + " not granted: there is no player record");
        return;
    }
    ConsumeReward(*player);
}

void DailyLoginReward::ConsumeReward(NewPlayerData& player) const {
    PlayerInventoryData& inventory = player.Inventory();
    PlayerEnergyData& energy = player.EnergyData();
    inventory.AddCoins(coins);
    inventory.AddGems(gems);
    // The count is added to the current hearts; a zero or negative count skips the call, so it
    // cannot take hearts away.
    if (hearts > 0) energy.SetCurrentEnergy(energy.CurrentEnergy() + hearts, true);
    // The inventory ignores boost counts of 0 or less.
    inventory.AddPowerup(POWERUPS::TIME, timePowerUp);
    inventory.AddPowerup(POWERUPS::CUSTOMERS, customerPowerUp);
    inventory.AddPowerup(POWERUPS::MULTIPLY_COINS, coinsMultiplierPowerUp);
    inventory.AddPowerup(POWERUPS::INSTANT_COOK, instantCookPowerUp);
    inventory.AddPowerup(POWERUPS::NO_BURN, noBurnPowerUp);
    inventory.AddPowerup(POWERUPS::FREEZE, freezePowerUp);
    if (cakePowerUp < 0) {
        // The cake count is unsigned: a negative count from a remote bundle would wrap round to billions.
        Log::Warning("Reward " + AssetName() + ": " + std::to_string(cakePowerUp) + " mini cakes; none added");
    } else {
        inventory.AddCakes(cakePowerUp);
    }
    // Also for 0 minutes: the hearts record fills the hearts whenever infinite time is added.
    energy.AddInfiniteEnergyTime(infiniteLivesTime);
    inventory.AddPowerup(POWERUPS::SECOND_CHANCE, secondChance);
    OnConsumeDailyReward.Raise();
}

// The index follows the local table below, not GetPowerupArray: 5 sets the cakes here, while
// position 5 there is freeze. Infinite time and second chance cannot be set this way.
void DailyLoginReward::SetPowerUpAmount(int index, int amount) {
    int* const fields[] = {&timePowerUp,   &customerPowerUp, &coinsMultiplierPowerUp, &instantCookPowerUp,
                           &noBurnPowerUp, &cakePowerUp,     &freezePowerUp};
    if (index < 0 || index >= static_cast<int>(std::size(fields))) {
        Log::Warning("Reward " + AssetName() + ": SetPowerUpAmount has no count at index " + std::to_string(index));
        return;
    }
    *fields[index] = amount;
}

void DailyLoginReward::Read(ContentReader& r) {
    std::vector<int*> counts = Counts();
    for (size_t k = 0; k < counts.size(); ++k) r.Field(kCountNames[k], *counts[k]);
}

void DailyLoginReward::Check(ContentChecker& c) const {
    // Only a remote definition may take something away; an authored bundle gives.
    std::vector<int> all = AsRewardArray();
    for (size_t k = 0; k < all.size(); ++k) c.Require(all[k] >= 0, kCountNames[k], "a reward count cannot be negative");
}
