#pragma once
// The player document of the save: the stored form of every sub-record of the player record but progress and
// achievements, and the record's scalars. Read part by part, so that one bad part costs only that part.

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
#include "data/save/serializable_player_starter_pack_data.h"
#include "data/save/serializable_player_subscription_data.h"
#include "data/save/serializable_quest_manager.h"
#include "data/save/serializable_seasonal_bundle.h"

struct SerializableNewPlayerData;

// The player document: every part of the bundle but progress and achievements.
struct SerializablePlayerSaveData {
    std::optional<SerializablePlayerInventoryData> i;
    std::optional<SerializablePlayerEnergyData> e;
    std::optional<SerializablePlayerSettingsData> s;
    std::optional<SerializablePlayerCakesData> c;
    std::optional<SerializablePlayerDailyRewardData> d;
    std::optional<SerializablePlayerFacebookData> f;
    std::optional<SerializablePlayerStarterPackData> p;  // the bundle's k
    std::optional<SerializableGameEvent> g;              // the bundle's v
    std::optional<SerializableSeasonalBundle> b;
    std::optional<SerializablePiggyBank> y;
    std::optional<SerializableQuestManager> q;
    std::optional<SerializableFoodTruck> ft;
    std::optional<SerializableFoodFestivalData> ff;
    std::optional<SerializableFoodTruck> sd;
    int t = 0;      // the bundle's h
    std::string v;  // the bundle's l
    uint32_t n = 0;
    int h = 0;  // the bundle's r
    std::optional<SerializablePlayerSubscriptionData> z;
    uint32_t w = 0;
    uint32_t x = 0;
    int j = 0;
    int na = 0;
    std::optional<SerializableDateTime> da;
    std::optional<SerializableDateTime> db;
    std::optional<SerializableDateTime> lp;
    std::optional<SerializablePlayerWelcomeBackData> wb;
    int lpi = 0;
    int ftb = 0;
    int ftg = 0;
    int flt = 0;
    int fls = 0;
    std::optional<SerializablePlayerRateData> rd;
    int ss = 0;

    SerializablePlayerSaveData() = default;
    explicit SerializablePlayerSaveData(const SerializableNewPlayerData& bundle);

    nlohmann::ordered_json ToJson() const;
    std::string ToJsonText() const;
    // The document is outside input (the cloud copy above all): a part that cannot be read is left absent and
    // a scalar that cannot be read keeps its default, each with a warning, so one bad part costs only that
    // part. False, with `error`, only when the text is no JSON object.
    static bool FromJsonText(std::string_view text, SerializablePlayerSaveData& out, std::string& error);

    template <class V>
    void Fields(V& visit) {
        visit("i", i);
        visit("e", e);
        visit("s", s);
        visit("c", c);
        visit("d", d);
        visit("f", f);
        visit("p", p);
        visit("g", g);
        visit("b", b);
        visit("y", y);
        visit("q", q);
        visit("ft", ft);
        visit("ff", ff);
        visit("sd", sd);
        visit("t", t);
        visit("v", v);
        visit("n", n);
        visit("h", h);
        visit("z", z);
        visit("w", w);
        visit("x", x);
        visit("j", j);
        visit("na", na);
        visit("da", da);
        visit("db", db);
        visit("lp", lp);
        visit("wb", wb);
        visit("lpi", lpi);
        visit("ftb", ftb);
        visit("ftg", ftg);
        visit("flt", flt);
        visit("fls", fls);
        visit("rd", rd);
        visit("ss", ss);
    }
};
