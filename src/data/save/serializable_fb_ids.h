#pragma once
// The stored form of the day's record of friends a life was sent to, inside the player's social record.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/save/serializable_date_time.h"

class JsonReader;

struct SerializableFBId {
    std::string i;  // the friend's social-network id
    int r = 0;      // received, 0/1
    int f = 0;      // from today, 0/1

    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
};

struct SerializableFBIds {
    std::vector<SerializableFBId> ids;
    std::optional<SerializableDateTime> d;  // the day the list belongs to

    bool DatesValid() const { return SerializableDateTime::IsValidOrAbsent(d); }

    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
};
