#pragma once
// The backend's definition of a food-truck or seasonal tour (title data "FoodTruck" and "Christmas"): its kind,
// window, level tuning and finish reward. The player's truck record keeps its text so that the tour can be set
// up again offline at the next start.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/save/remote_level.h"
#include "data/save/serializable_date_time.h"

struct PlayFabFoodTruck {
    int32_t foodTruckType = 0;  // FOODTRUCK_TYPE
    SerializableDateTime startDate;
    SerializableDateTime endDate;
    std::vector<RemoteLevel> levels;
    std::vector<int> finishReward;  // the twelve-number reward form

    std::string ToJsonText() const;
    // Outside input: false, with `error`, for anything that is not a whole definition.
    static bool FromJsonText(std::string_view text, PlayFabFoodTruck& out, std::string& error);

    // The keys in definition order, visited both to write and to read (data/save/stored_form_fields.h).
    template <class V>
    void Fields(V& visit) {
        visit("foodTruckType", foodTruckType);
        visit("startDate", startDate);
        visit("endDate", endDate);
        visit("levels", levels);
        visit("finishReward", finishReward);
    }
};
