#pragma once
// The stored form of the daily login rewards.

#include <vector>

#include <nlohmann/json_fwd.hpp>

class JsonReader;

struct SerializablePlayerDailyRewardData {
    int l = 0;                                    // day of the year of the last login reward
    int t = 0;                                    // login rewards taken
    std::vector<int> c = std::vector<int>(7, 0);  // claimed rewards per day of the week

    bool IsNothingNull() const { return true; }
    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    template <class V>
    void Fields(V& visit) {
        visit("l", l);
        visit("t", t);
        visit("c", c);
    }
};
