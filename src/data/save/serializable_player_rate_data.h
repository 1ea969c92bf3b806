#pragma once
// The stored form of the rating prompt's clock.

#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "data/save/serializable_date_time.h"

class JsonReader;

struct SerializablePlayerRateData {
    std::optional<SerializableDateTime> d;  // the rating prompt may show after it

    bool IsNothingNull() const { return d.has_value(); }
    bool DatesValid() const { return SerializableDateTime::IsValidOrAbsent(d); }
    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    template <class V>
    void Fields(V& visit) {
        visit("d", d);
    }
};
