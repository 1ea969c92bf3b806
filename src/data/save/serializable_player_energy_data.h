#pragma once
// The stored form of the player's hearts and their clocks.

#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "data/save/serializable_date_time.h"

class JsonReader;

struct SerializablePlayerEnergyData {
    int c = 0;                              // hearts
    std::optional<SerializableDateTime> e;  // next heart
    std::optional<SerializableDateTime> i;  // end of infinite hearts
    std::optional<SerializableDateTime> d;  // daily free heart available again

    bool IsNothingNull() const { return e && i && d; }
    bool DatesValid() const;
    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    template <class V>
    void Fields(V& visit) {
        visit("c", c);
        visit("e", e);
        visit("i", i);
        visit("d", d);
    }
};
