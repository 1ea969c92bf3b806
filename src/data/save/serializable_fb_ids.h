#pragma once
// The stored form of the day's record of friends a life was sent to, inside the player's social record.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/save/serializable_date_time.h"

#include "data/save/serializable_fb_id.h"

class JsonReader;

struct SerializableFBIds {
    std::vector<SerializableFBId> ids;
    std::optional<SerializableDateTime> d;  // the day the list belongs to

    bool DatesValid() const { return SerializableDateTime::IsValidOrAbsent(d); }

    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    template <class V>
    void Fields(V& visit) {
        visit("ids", ids);
        visit("d", d);
    }
};
