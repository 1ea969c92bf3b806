#pragma once
// The stored form of the welcome-back reward's clocks.

#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "data/save/serializable_date_time.h"

class JsonReader;

struct SerializablePlayerWelcomeBackData {
    std::optional<SerializableDateTime> l;  // last welcome-back reward received
    std::optional<SerializableDateTime> n;  // next reminder due

    bool IsNothingNull() const { return l.has_value(); }
    bool DatesValid() const;
    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    template <class V>
    void Fields(V& visit) {
        visit("l", l);
        visit("n", n);
    }
};
