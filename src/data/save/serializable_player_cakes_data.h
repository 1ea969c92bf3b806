#pragma once
// The stored form of the cake giveaway.

#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "data/save/serializable_date_time.h"

class JsonReader;

struct SerializablePlayerCakesData {
    int l = 0;                              // giveaway level
    std::optional<SerializableDateTime> t;  // last pickup
    std::optional<SerializableDateTime> r;  // next cake ready

    bool IsNothingNull() const { return t.has_value(); }
    bool DatesValid() const;
    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    template <class V>
    void Fields(V& visit) {
        visit("l", l);
        visit("t", t);
        visit("r", r);
    }
};
