#pragma once
// The stored form of the player's social record.

#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "data/save/serializable_fb_ids.h"

class JsonReader;

struct SerializablePlayerFacebookData {
    int r = 0;                           // social-login reward taken
    std::optional<SerializableFBIds> i;  // friends a life was sent to today
    int f = 0;                           // fan-page reward taken
    int l = 0;                           // levels before the fan-page prompt

    bool IsNothingNull() const { return i.has_value(); }
    bool DatesValid() const { return !i || i->DatesValid(); }
    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    template <class V>
    void Fields(V& visit) {
        visit("r", r);
        visit("i", i);
        visit("f", f);
        visit("l", l);
    }
};
