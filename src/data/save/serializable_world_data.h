#pragma once
// The stored form of a world's progress: coins, restaurants, completion.

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/save/serializable_restaurant_data.h"

class JsonReader;

struct SerializableWorldData {
    int c = 0;  // coins
    std::vector<SerializableRestaurantData> r;
    int w = 0;  // completed, 0/1

    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    template <class V>
    void Fields(V& visit) {
        visit("c", c);
        visit("r", r);
        visit("w", w);
    }
};
