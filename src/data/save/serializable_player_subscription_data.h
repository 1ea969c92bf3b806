#pragma once
// The stored form of the subscriber record: the day of the last daily reset, the reward flag, the quest
// refreshes used and one flag nothing reads.

#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "data/save/serializable_date_time.h"

class JsonReader;

struct SerializablePlayerSubscriptionData {
    std::optional<SerializableDateTime> d;  // last daily reset (local date)
    int f = 0;                              // kept flag
    int r = 0;                              // reward available
    int q = 0;                              // quest refreshes used today

    bool IsNothingNull() const { return d.has_value(); }
    bool DatesValid() const { return SerializableDateTime::IsValidOrAbsent(d); }
    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    template <class V>
    void Fields(V& visit) {
        visit("d", d);
        visit("f", f);
        visit("r", r);
        visit("q", q);
    }
};
