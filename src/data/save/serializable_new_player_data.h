#pragma once
// The stored form of the whole player record. The bundle gathers the stored form of every sub-record and the
// scalars; the save splits it into the player document (everything but progress and achievements, five keys
// renamed), the progress document and the achievements document, and joins them back. A part that is absent
// stays absent, and the record rebuilds it fresh.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "data/save/serializable_date_time.h"
#include "data/save/serializable_food_festival_data.h"
#include "data/save/serializable_food_truck.h"
#include "data/save/serializable_game_event.h"
#include "data/save/serializable_piggy_bank.h"
#include "data/save/serializable_player_data.h"
#include "data/save/serializable_player_save_data.h"
#include "data/save/serializable_player_starter_pack_data.h"
#include "data/save/serializable_player_subscription_data.h"
#include "data/save/serializable_progress_data.h"
#include "data/save/serializable_quest_manager.h"
#include "data/save/serializable_seasonal_bundle.h"

struct SerializableNewPlayerData {
    std::optional<SerializablePlayerInventoryData> i;
    std::optional<SerializablePlayerEnergyData> e;
    std::optional<SerializablePlayerProgressData> p;
    std::optional<SerializablePlayerAchievementData> a;
    std::optional<SerializablePlayerSettingsData> s;
    std::optional<SerializablePlayerCakesData> c;
    std::optional<SerializablePlayerDailyRewardData> d;
    std::optional<SerializablePlayerFacebookData> f;
    std::optional<SerializablePlayerStarterPackData> k;
    std::optional<SerializableGameEvent> v;
    std::optional<SerializableSeasonalBundle> b;
    std::optional<SerializablePiggyBank> y;
    std::optional<SerializableQuestManager> q;
    std::optional<SerializableFoodTruck> ft;
    std::optional<SerializableFoodFestivalData> ff;
    std::optional<SerializableFoodTruck> sd;
    int h = 0;       // PURCHASER_TYPE
    std::string l;   // application version that saved the record
    uint32_t n = 0;  // sessions
    int r = 0;       // first purchase
    std::optional<SerializablePlayerSubscriptionData> z;
    uint32_t w = 0;                          // rewarded ads seen
    uint32_t x = 0;                          // interstitials seen
    int j = 0;                               // first daily coin reward
    int na = 0;                              // no interstitials
    std::optional<SerializableDateTime> da;  // last gem video reward
    std::optional<SerializableDateTime> db;  // last coin video reward
    std::optional<SerializableDateTime> lp;  // last played
    std::optional<SerializablePlayerWelcomeBackData> wb;
    int lpi = 0;  // last played from network time
    int ftb = 0;  // first burn seen
    int ftg = 0;  // first throw-away seen
    int flt = 0;  // first loss on time seen
    int fls = 0;  // first second chance seen
    std::optional<SerializablePlayerRateData> rd;
    int ss = 0;  // second-session reward claimed

    SerializableNewPlayerData() = default;
    // Joins the three documents; an absent one leaves its fields absent.
    SerializableNewPlayerData(const SerializablePlayerSaveData* player, const SerializablePlayerProgressData* progress,
                              const SerializablePlayerAchievementData* achievements);
};
