#pragma once
// The backend's definition of a food festival (title data "FoodFestival"): its window, level tuning and reward
// table. The player's festival record keeps its text so that the festival can be set up again offline.

#include <string>
#include <string_view>
#include <vector>

#include "data/save/remote_level.h"
#include "data/save/serializable_date_time.h"
#include "data/save/serializable_int_matrix.h"

struct PlayFabFoodFestival {
    SerializableDateTime startDate;
    SerializableDateTime endDate;
    std::vector<RemoteLevel> levels;
    SerializableIntMatrix rewards;  // one twelve-number row per reward

    std::string ToJsonText() const;
    // Outside input: false, with `error`, for anything that is not a whole definition.
    static bool FromJsonText(std::string_view text, PlayFabFoodFestival& out, std::string& error);

    // The keys in definition order, visited both to write and to read (data/save/stored_form_fields.h).
    template <class V>
    void Fields(V& visit) {
        visit("startDate", startDate);
        visit("endDate", endDate);
        visit("levels", levels);
        visit("rewards", rewards);
    }
};
