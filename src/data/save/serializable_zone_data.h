#pragma once
// The stored form of a kitchen zone: its plate and tool levels.

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/save/serializable_plate_data.h"

class JsonReader;

struct SerializableZoneData {
    SerializablePlateData p;
    std::vector<int> t;  // tool levels

    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    template <class V>
    void Fields(V& visit) {
        visit("p", p);
        visit("t", t);
    }
};
