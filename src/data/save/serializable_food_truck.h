#pragma once
// The stored form of a truck tour's progress (the food truck's and the seasonal event's). The local copy keeps
// the backend's definition text; the cloud copy leaves it empty.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/save/serializable_date_time.h"

class JsonReader;

struct SerializableFoodTruck {
    int c = 0;                              // current level
    std::optional<SerializableDateTime> s;  // start
    std::optional<SerializableDateTime> e;  // end
    std::optional<std::vector<int>> g;      // reward given per rewarded level, 0/1
    std::optional<std::vector<int>> a;      // attempts per level
    int f = 0;                              // finished
    int n = 0;                              // new
    int r = 0;                              // final reward given
    std::optional<std::string> j;           // the definition text
    int t = 0;                              // FOODTRUCK_TYPE

    bool IsNothingNull() const { return g && s && e && j; }
    bool DatesValid() const {
        return SerializableDateTime::IsValidOrAbsent(s) && SerializableDateTime::IsValidOrAbsent(e);
    }
    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    template <class V>
    void Fields(V& visit) {
        visit("c", c);
        visit("s", s);
        visit("e", e);
        visit("g", g);
        visit("a", a);
        visit("f", f);
        visit("n", n);
        visit("r", r);
        visit("j", j);
        visit("t", t);
    }
};
