#pragma once
// Which timed event an event level belongs to. The numbers travel in the backend's event definitions, so they
// never change.

#include <string>
#include <vector>

enum class EVENT_TYPE { FOODTRUCK = 0, FOOD_FESTIVAL = 1, SEASONAL = 2 };

inline constexpr int kEventTypeCount = 3;

// The member names in value order, as the content files write them.
inline const std::vector<std::string>& EventTypeNames() {
    static const std::vector<std::string> names = {"FOODTRUCK", "FOOD_FESTIVAL", "SEASONAL"};
    return names;
}
