#pragma once
// The window of an event export (FoodTruckToJSON, FoodFestivalToJSON): start and end days at midnight, with no
// time zone.

#include <optional>
#include <utility>

#include "platform/device/date_time.h"

class ContentChecker;
class ContentReader;

struct EventExportDates {
    int startYear = 0;
    int startMonth = 0;
    int startDay = 0;
    int endYear = 0;
    int endMonth = 0;
    int endDay = 0;

    // Both days, or none when either names no day.
    std::optional<std::pair<DateTime, DateTime>> Window() const;

    // The six fields of the export asset.
    void Read(ContentReader& reader);
    // Real days, the end after the start.
    void Check(ContentChecker& checker) const;
};
