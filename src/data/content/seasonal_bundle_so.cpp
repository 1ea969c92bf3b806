// Seasonal bundles: the yearly window and the offers.
#include "data/content/seasonal_bundle_so.h"

#include "data/content/content_reader.h"

namespace {
void ReadDate(ContentReader& reader, const char* key, SerializableBundleDate& out) {
    reader.Object(key, [&out](ContentReader& date) {
        date.Field("month", out.m);
        date.Field("day", out.d);
    });
}

// A day that exists in every year: February 29 would vanish three years in four.
bool IsYearlyDay(SerializableBundleDate date) {
    // The month is tested first, so DaysInMonth is asked only about a real month. 2001 is not a
    // leap year: 28 February passes and 29 February fails.
    return date.m >= 1 && date.m <= 12 && date.d >= 1 && date.d <= DateTime::DaysInMonth(2001, date.m);
}

// Midnight of that day in `year`, in the kind of the clock; the largest date past the calendar's end.
DateTime Midnight(int year, SerializableBundleDate date, DateTimeKind kind) {
    auto day = DateTime::TryCreate(year, date.m, date.d, 0, 0, 0, 0, kind);
    return day ? *day : DateTime::SpecifyKind(DateTime::MaxValue, kind);
}
}  // namespace

void SeasonalOffer::Read(ContentReader& reader) {
    reader.Object("offer", [this](ContentReader& r) { offer.Read(r); });
    reader.Field("discount", discount);
}

const std::vector<std::string>& SeasonalBundleSO::TypeNames() {
    // The position of a name is cast to SEASONAL_BUNDLES in Read, so the order must follow the
    // enum values from 0. NONE is -1 and has no name here.
    static const std::vector<std::string> names = {"HALLOWEEN", "THANKSGIVING", "BLACK_FRIDAY_CYBER_MONDAY",
                                                   "CHRISTMAS"};
    return names;
}

// Compares the days without a year. 25 October to 2 November is WithinYear; 20 December to 5
// January is WrapsYearEnd because the end month is smaller; 10 December to 5 December, or two
// equal days, is Never.
SeasonalBundleSO::Window SeasonalBundleSO::WindowKind() const {
    if (startDate.m < endDate.m || (startDate.m == endDate.m && startDate.d < endDate.d)) return Window::WithinYear;
    if (endDate.m < startDate.m) return Window::WrapsYearEnd;
    return Window::Never;
}

bool SeasonalBundleSO::IsActive(DateTime now) const {
    if (!enable) return false;
    Window window = WindowKind();
    if (window == Window::Never) return false;
    int year = now.Year();
    DateTime start = Midnight(year, startDate, now.Kind());
    DateTime end = Midnight(window == Window::WithinYear ? year : year + 1, endDate, now.Kind());
    // Both limits are midnights and both are excluded. With an end day of 2 November the last full
    // day is 1 November, so the end day itself is not part of the window.
    return start < now && now < end;
}

// Follows the same year rule as IsActive but does not look at enable. For a window from 20
// December to 5 January, asking on 24 December 2025 gives 5 January 2026.
DateTime SeasonalBundleSO::GetCurrentEndDate(DateTime now) const {
    switch (WindowKind()) {
        case Window::WithinYear:
            return Midnight(now.Year(), endDate, now.Kind());
        case Window::WrapsYearEnd:
            return Midnight(now.Year() + 1, endDate, now.Kind());
        case Window::Never:
            break;
    }
    return DateTime::SpecifyKind(DateTime::MaxValue, now.Kind());
}

const BundleInApp* SeasonalBundleSO::GetBundleInApp(std::string_view productId) const {
    for (auto& o : offers) {
        // The first match wins if two offers share an identifier. The pointer leads into offers,
        // so it lasts only while that list is unchanged.
        if (o.Offer().Name() == productId) return &o.Offer();
    }
    return nullptr;
}

void SeasonalBundleSO::Read(ContentReader& reader) {
    int value = 0;
    reader.Enum("type", value, TypeNames());
    type = static_cast<SEASONAL_BUNDLES>(value);
    reader.Field("enable", enable);
    reader.Field("daysDuration", daysDuration);
    ReadDate(reader, "startDate", startDate);
    ReadDate(reader, "endDate", endDate);
    reader.Array("offers", [this](ContentReader& r) {
        // A fresh offer for each element, so a value from one entry cannot carry over into the
        // next.
        SeasonalOffer offer;
        offer.Read(r);
        offers.push_back(std::move(offer));
    });
    reader.Object("gift", [this](ContentReader& r) { gift.ReadContent(r); });
}

void SeasonalBundleSO::Check(ContentChecker& checker) const {
    checker.Require(IsYearlyDay(startDate), "startDate", "must be a day of every year (month 1-12, no 29 February)");
    checker.Require(IsYearlyDay(endDate), "endDate", "must be a day of every year (month 1-12, no 29 February)");
    // Catches pairs whose days are each valid but never form a window, such as 10 December to 5
    // December.
    checker.Require(WindowKind() != Window::Never, "endDate",
                    "must differ from startDate, and come after it when both are in one month");
    checker.Require(daysDuration >= 0, "daysDuration", "must be 0 (until the window's end) or more days");
    checker.Require(!offers.empty(), "offers", "needs at least one offer");
    for (size_t o = 0; o < offers.size(); ++o) {
        // The index goes into the field name, so a problem in the second offer is reported under
        // offers[1].offer or offers[1].discount.
        std::string field = "offers[" + std::to_string(o) + "]";
        offers[o].Offer().Check(checker, field + ".offer");
        // 0 is accepted and 100 is not, so an offer cannot be declared free.
        checker.Require(offers[o].Discount() >= 0 && offers[o].Discount() < 100, field + ".discount",
                        "must be 0 to 99 percent");
    }
}
