#pragma once
// The stored form of the food festival's progress. Its reward flags are the one flag array written as booleans;
// the local copy keeps the backend's definition text and the cloud copy leaves it empty.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/save/serializable_date_time.h"

class JsonReader;

struct SerializableFoodFestivalData {
    std::optional<std::vector<int>> l;      // levels completed per festival restaurant
    std::optional<std::vector<bool>> r;     // reward given per reward
    std::optional<SerializableDateTime> s;  // start
    std::optional<SerializableDateTime> e;  // end
    std::string j;                          // the definition text
    int n = 0;                              // new

    bool IsNothingNull() const { return l && r && s && e; }
    bool DatesValid() const {
        return SerializableDateTime::IsValidOrAbsent(s) && SerializableDateTime::IsValidOrAbsent(e);
    }
    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    template <class V>
    void Fields(V& visit) {
        visit("l", l);
        visit("r", r);
        visit("s", s);
        visit("e", e);
        visit("j", j);
        visit("n", n);
    }
};
