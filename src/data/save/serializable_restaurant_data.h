#pragma once
// The stored form of a restaurant's progress: its zones, each level's difficulty and attempts, the
// upgrade, the farm level and the reward.

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/save/serializable_zone_data.h"

class JsonReader;

struct SerializableRestaurantData {
    std::vector<SerializableZoneData> z;
    std::vector<int> d;  // LEVEL_DIFFICULTY of each level
    std::vector<int> a;  // attempts of each level
    int u = 0;           // upgraded, 0/1
    std::vector<int> f;  // farm level: [level index, difficulty index]
    int r = 0;           // RESTAURANT_REWARD

    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    template <class V>
    void Fields(V& visit) {
        visit("z", z);
        visit("d", d);
        visit("a", a);
        visit("u", u);
        visit("f", f);
        visit("r", r);
    }
};
