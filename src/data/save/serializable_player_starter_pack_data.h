#pragma once
// The stored form of the starter-pack offer.

#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "data/save/serializable_date_time.h"

class JsonReader;

struct SerializablePlayerStarterPackData {
    int o = -1;                             // offer index; -1 none
    std::optional<SerializableDateTime> e;  // offer expiry
    std::optional<SerializableDateTime> l;  // end of the last chance
    int c = 0;                              // last chance shown
    int p = 0;                              // offer window shown

    bool IsNothingNull() const { return e.has_value(); }
    bool DatesValid() const {
        return SerializableDateTime::IsValidOrAbsent(e) && SerializableDateTime::IsValidOrAbsent(l);
    }
    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    template <class V>
    void Fields(V& visit) {
        visit("o", o);
        visit("e", e);
        visit("l", l);
        visit("c", c);
        visit("p", p);
    }
};
