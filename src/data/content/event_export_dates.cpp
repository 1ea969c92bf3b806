// Event export windows.
#include "data/content/event_export_dates.h"

#include "data/content/content_reader.h"

// Builds both days of an export window from six authored numbers, and Check uses the same Window
// as the festival export, so the two agree on which dates are real.
std::optional<std::pair<DateTime, DateTime>> EventExportDates::Window() const {
    auto start = DateTime::TryCreate(startYear, startMonth, startDay);
    auto end = DateTime::TryCreate(endYear, endMonth, endDay);
    if (!start || !end) return std::nullopt;
    return std::make_pair(*start, *end);
}

void EventExportDates::Read(ContentReader& r) {
    r.Field("startYear", startYear);
    r.Field("startMonth", startMonth);
    r.Field("startDay", startDay);
    r.Field("endYear", endYear);
    r.Field("endMonth", endMonth);
    r.Field("endDay", endDay);
}

void EventExportDates::Check(ContentChecker& c) const {
    auto window = Window();
    if (c.Require(window.has_value(), "startDay", "the start and end fields must each name a day")) {
        // The comparison is strict, so a window starting and ending on the same day is refused. It
        // runs only when both days exist, as window is empty otherwise.
        c.Require(window->first < window->second, "endDay", "the event must end after it starts");
    }
}
