#pragma once
// The one record of everything the player owns and has done: the sub-records (inventory, hearts, progress,
// achievements, settings, cakes, daily login, social, the shop's and the events' records, welcome-back, rating),
// a handful of counters and one-shot flags, and six change events of its own. It is built fresh for a new
// player or from its stored form, where every part that is missing or incomplete is made fresh on its own.

#include <cstdint>
#include <memory>
#include <string>

#include "data/player/player_achievement_data.h"
#include "data/player/player_cakes_data.h"
#include "data/player/player_daily_reward_data.h"
#include "data/player/player_energy_data.h"
#include "data/player/player_facebook_data.h"
#include "data/player/player_inventory_data.h"
#include "data/player/player_progress_data.h"
#include "data/player/player_rate_data.h"
#include "data/player/player_settings_data.h"
#include "data/player/player_welcome_back_data.h"
#include "data/player/game_event.h"
#include "data/player/food_festival_data.h"
#include "data/player/daily_quest_manager.h"
#include "data/player/food_truck_data.h"
#include "platform/device/date_time.h"
#include "platform/engine/event.h"
#include "data/player/player_starter_pack_data.h"
#include "data/player/seasonal_bundle.h"
#include "data/player/piggy_bank.h"
#include "data/player/player_subscription_data.h"

class RecordRoot;
class GameSettingsSO;
class SeasonalBundleSO;
struct SerializableNewPlayerData;

// The player's purchaser segment, as the backend names it.
enum class PURCHASER_TYPE { RAT = 0, MINNOW = 1, DOLPHIN = 2, WHALE = 3, AD_WHALE = 4 };

class NewPlayerData {
public:
    // Each passes whether the change should reach the cloud too.
    engine::Event<bool> OnGameEventStateChange;        // SetEventFromPlayFab: false
    engine::Event<bool> OnUpdatePurchaserType;         // never raised: the type only comes from the stored form
    engine::Event<bool> OnUpdateFirstPurchase;         // SetFirstPurchase: false
    engine::Event<bool> OnUpdateLastPlayedDate;        // UpdateLastPlayedDate: false
    engine::Event<bool> OnNoAdsChanged;                // GrantNoAdsInterstitial: the caller's flag
    engine::Event<bool> OnSecondSessionRewardClaimed;  // MarkSecondSessionRewardClaimed: the caller's flag

    // The progress tree; the content and the kitchen read it directly.
    std::unique_ptr<PlayerProgressData> progress;

    // A fresh record over the root's worlds and settings (`gc` may be none: no worlds, no settings).
    explicit NewPlayerData(const RecordRoot* gc);
    // The record of a stored form; a part that is absent, incomplete or holds a date that does not convert is
    // made fresh, the rest is kept.
    NewPlayerData(const SerializableNewPlayerData& stored, const RecordRoot* gc);
    NewPlayerData(const NewPlayerData&) = delete;
    NewPlayerData& operator=(const NewPlayerData&) = delete;
    ~NewPlayerData();
    // The whole stored form; `local` only decides whether the event records keep their definition texts.
    SerializableNewPlayerData Serialize(bool local) const;

    PlayerInventoryData& Inventory() const { return *inventory; }
    PlayerEnergyData& EnergyData() const { return *energyData; }
    PlayerProgressData& Progress() const { return *progress; }
    PlayerAchievementData& Achievements() const { return *achievements; }
    PlayerSettingsData& Settings() const { return *settings; }
    PlayerCakesData& CakesData() const { return *cakesData; }
    PlayerDailyRewardData& DailyRewardData() const { return *dailyRewardData; }
    PlayerFacebookData& FacebookData() const { return *facebookData; }
    PlayerStarterPackData& StarterPackData() const { return *starterPackData; }
    class GameEvent& GameEvent() const {
        return *gameEvent;
    }
    class SeasonalBundle& SeasonalBundle() const {
        return *seasonalBundle;
    }
    class PiggyBank& PiggyBank() const {
        return *piggyBank;
    }
    DailyQuestManager& QuestManager() const { return *questManager; }
    PlayerSubscriptionData& Subscription() const { return *subscription; }
    class FoodTruckData& FoodTruckData() const {
        return *foodTruckData;
    }
    class FoodFestivalData& FoodFestivalData() const {
        return *foodFestivalData;
    }
    class FoodTruckData& SeasonalEventData() const {
        return *seasonalEventData;
    }
    PlayerWelcomeBackData& WelcomeBack() const { return *welcomeBack; }
    PlayerRateData& RateData() const { return *rate; }

    PURCHASER_TYPE PurchaserType() const { return purchaserType; }
    const std::string& LastVersion() const { return lastVersion; }
    DateTime LastPlayedDate() const { return lastPlayedDate; }
    bool LastPlayedDateFromInternet() const { return lastPlayedDateFromInternet; }
    bool NoAdsInterstitial() const { return noAdsInterstitial; }
    bool SecondSessionRewardClaimed() const { return secondSessionRewardClaimed; }

    // Plain stores: the next save of any kind keeps them.
    uint32_t NumberOfSessions() const { return numberOfSessions; }
    void SetNumberOfSessions(uint32_t sessions) { numberOfSessions = sessions; }
    uint32_t RewardedsSeen() const { return rewardedsSeen; }
    void SetRewardedsSeen(uint32_t seen) { rewardedsSeen = seen; }
    uint32_t InterstitialsSeen() const { return interstitialsSeen; }
    void SetInterstitialsSeen(uint32_t seen) { interstitialsSeen = seen; }
    bool FirstDailyCoinReward() const { return firstDailyCoinReward; }
    void SetFirstDailyCoinReward(bool taken) { firstDailyCoinReward = taken; }
    DateTime LastHardCurrencyVideoReward() const { return lastHardCurrencyVideoReward; }
    void SetLastHardCurrencyVideoReward(DateTime date) { lastHardCurrencyVideoReward = date; }
    DateTime LastCoinVideoReward() const { return lastCoinVideoReward; }
    void SetLastCoinVideoReward(DateTime date) { lastCoinVideoReward = date; }
    bool FirstTimeBurn() const { return firstTimeBurn; }
    void SetFirstTimeBurn(bool seen) { firstTimeBurn = seen; }
    bool FirstTimeGarbage() const { return firstTimeGarbage; }
    void SetFirstTimeGarbage(bool seen) { firstTimeGarbage = seen; }
    bool FirstLoseTime() const { return firstLoseTime; }
    void SetFirstLoseTime(bool seen) { firstLoseTime = seen; }
    bool FirstLoseSecondChance() const { return firstLoseSecondChance; }
    void SetFirstLoseSecondChance(bool seen) { firstLoseSecondChance = seen; }

    bool FirstPurchase() const { return firstPurchase; }
    // Raises OnUpdateFirstPurchase (false).
    void SetFirstPurchase(bool purchased);

    int CurrentWorld() const { return progress->CurrentWorldIndex(); }
    // None when the current index is not a world record.
    WorldData* CurrentWorldData() const { return progress->CurrentWorldData(); }
    // None when the indexes name no record.
    RestaurantData* CurrentRestaurantData() const { return progress->CurrentRestaurantData(); }

    // A backend event: the same event (type and end day) refreshes targets and rewards and keeps the points
    // and the rewards given; another one replaces everything. Raises OnGameEventStateChange (false).
    void SetEventFromPlayFab(const class GameEvent& event);
    // A fresh food-truck (festival) record, then a local save. The save manager keeps listening to the old
    // record until the whole player record is next replaced.
    void ResetFoodTruckData();
    void ResetFoodFestivalData();
    // The running seasonal bundle: kept when it is of the definition's kind, else replaced (no event).
    void SetSeasonalBundle(const SeasonalBundleSO& definition);
    // The save moment: stamps the game clock; raises OnUpdateLastPlayedDate (false).
    void UpdateLastPlayedDate(bool);
    // The same `days` days away from the game clock (the debug tools go back in time with a negative count).
    void UpdateLastPlayedDate(int days);
    // Once only; raises OnNoAdsChanged when it has listeners, else asks the save manager directly.
    void GrantNoAdsInterstitial(bool saveCloud);
    // Once only; raises OnSecondSessionRewardClaimed.
    void MarkSecondSessionRewardClaimed(bool saveCloud);

private:
    const GameSettingsSO* Settings(const RecordRoot* gc) const;
    void BindOwnedRecords();

    std::unique_ptr<PlayerInventoryData> inventory;
    std::unique_ptr<PlayerEnergyData> energyData;
    std::unique_ptr<PlayerAchievementData> achievements;
    std::unique_ptr<PlayerSettingsData> settings;
    std::unique_ptr<PlayerCakesData> cakesData;
    std::unique_ptr<PlayerDailyRewardData> dailyRewardData;
    std::unique_ptr<PlayerFacebookData> facebookData;
    std::unique_ptr<PlayerStarterPackData> starterPackData;
    std::unique_ptr<class GameEvent> gameEvent;
    std::unique_ptr<class SeasonalBundle> seasonalBundle;
    std::unique_ptr<class PiggyBank> piggyBank;
    std::unique_ptr<DailyQuestManager> questManager;
    std::unique_ptr<class FoodTruckData> foodTruckData;
    std::unique_ptr<class FoodFestivalData> foodFestivalData;
    std::unique_ptr<class FoodTruckData> seasonalEventData;
    std::unique_ptr<PlayerWelcomeBackData> welcomeBack;
    std::unique_ptr<PlayerRateData> rate;
    PURCHASER_TYPE purchaserType = PURCHASER_TYPE::RAT;
    std::string lastVersion;
    uint32_t numberOfSessions = 0;
    bool firstPurchase = false;
    std::unique_ptr<PlayerSubscriptionData> subscription;
    uint32_t rewardedsSeen = 0;
    uint32_t interstitialsSeen = 0;
    bool firstDailyCoinReward = false;
    DateTime lastHardCurrencyVideoReward;
    DateTime lastCoinVideoReward;
    DateTime lastPlayedDate;
    bool lastPlayedDateFromInternet = false;
    bool firstTimeBurn = false;
    bool firstTimeGarbage = false;
    bool firstLoseTime = false;
    bool firstLoseSecondChance = false;
    bool noAdsInterstitial = false;
    bool secondSessionRewardClaimed = false;
    const RecordRoot* _gameController = nullptr;
};
