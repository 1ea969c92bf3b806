#pragma once
// The one reward bundle of the game: twelve counts (coins, gems, hearts, the boosts, mini cakes, infinite-hearts
// minutes, second chances). Daily rewards, quests, gifts and the event levels all grant bundles of this kind. The
// twelve-number form (the reward array, in field order) is what the backend's event definitions send and what the
// reward panels show.

#include <vector>

#include "data/content/content_asset.h"
#include "platform/engine/event.h"

class NewPlayerData;

class DailyLoginReward : public ContentAsset {
public:
    static constexpr int kCounts = 12;

    // Raised after every grant; nothing listens to it.
    static engine::StaticEvent<> OnConsumeDailyReward;

    // In reward-array order; authored or remote, never defaulted by the game.
    int coins = 0;
    int gems = 0;
    int hearts = 0;
    int timePowerUp = 0;
    int customerPowerUp = 0;
    int coinsMultiplierPowerUp = 0;
    int instantCookPowerUp = 0;
    int noBurnPowerUp = 0;
    int cakePowerUp = 0;  // mini cakes, not a boost kind
    int freezePowerUp = 0;
    int infiniteLivesTime = 0;  // minutes
    int secondChance = 0;

    int Coins() const { return coins; }
    int Gems() const { return gems; }
    int Hearts() const { return hearts; }
    int TimePowerUp() const { return timePowerUp; }
    int CustomerPowerUp() const { return customerPowerUp; }
    int CoinsMultiplierPowerUp() const { return coinsMultiplierPowerUp; }
    int InstantCookPowerUp() const { return instantCookPowerUp; }
    int NoBurnPowerUp() const { return noBurnPowerUp; }
    int CakePowerUp() const { return cakePowerUp; }
    int FreezePowerUp() const { return freezePowerUp; }
    int InfiniteLivesTime() const { return infiniteLivesTime; }
    int SecondChance() const { return secondChance; }

    // The twelve counts in reward-array order.
    std::vector<int> AsRewardArray() const;
    // The seven boost counts in boost-kind order (POWERUPS); cakes are left out.
    std::vector<int> GetPowerupArray() const;
    // Takes the twelve counts from a reward array: missing entries are 0, entries past the twelfth are ignored, an
    // empty array zeroes every count.
    void RemoteConfig(const std::vector<int>& rewardArray);
    // A new bundle of twice every count (32-bit wrap-around); this one is unchanged.
    DailyLoginReward Doubled() const;
    // The largest count, 0 when none is positive.
    int GetMaxReward() const;

    // Grants the bundle to the root controller's player record, then raises OnConsumeDailyReward. The bundle
    // itself is not changed, so it can be granted again.
    void ConsumeReward() const;
    void ConsumeReward(NewPlayerData& player) const;

    // Sets one count by the index of the seven boost and cake fields in field order: 0 time, 1 customers,
    // 2 coin multiplier, 3 instant cook, 4 no burn, 5 cakes, 6 freeze. Another index changes nothing.
    void SetPowerUpAmount(int index, int amount);

    void Read(ContentReader& reader) override;
    void Check(ContentChecker& checker) const override;

private:
    // The counts in reward-array order, for the loops over them.
    std::vector<int*> Counts();
};
