#pragma once
// The stored form of the running seasonal bundle; a kind of -1 (no bundle) is written alone.

#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/save/serializable_date_time.h"

class JsonReader;

struct SerializableSeasonalBundle {
    int t = -1;                              // SEASONAL_BUNDLES
    std::optional<SerializableDateTime> ed;  // end
    std::optional<std::vector<int>> ob;      // offer bought, 0/1 per offer
    int gg = 0;                              // gift given

    // No bundle, or an end that converts to a date and the offers' flags.
    bool NothingIsNull() const;
    nlohmann::ordered_json ToJson() const;
    void Read(JsonReader& reader);
    template <class V>
    void Fields(V& visit) {
        visit("t", t);
        // No bundle is stored, and read, by its kind alone.
        if (t == -1) return;
        visit("ed", ed);
        visit("ob", ob);
        visit("gg", gg);
    }
};
