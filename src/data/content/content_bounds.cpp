// The bounds table. Ranges are generous: they leave room for any level a designer would make and refuse only
// values no game could play. Lower limits (no negative wait, a patience above 0) are the assets' own checks.
#include "data/content/content_bounds.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

struct NamedBound {
    std::string_view key;
    ContentNumberBound bound;
};

constexpr double kHour = 3600;
constexpr double kDayMinutes = 24 * 60;
constexpr double kYearHours = 366 * 24;
constexpr double kTenYearsDays = 3660;

constexpr std::array kBounds = {
    // Durations of a level and its stations, in seconds.
    NamedBound{"levelStartTime", {60, "seconds"}},
    NamedBound{"time", {kHour, "seconds"}},
    NamedBound{"customersWaitTime", {600, "seconds"}},
    NamedBound{"queueTime", {120, "seconds"}},
    NamedBound{"closeRestaurantTime", {kHour, "seconds"}},
    NamedBound{"blockGarbagePlateTime", {10, "seconds"}},
    NamedBound{"garbageClickTime", {10, "seconds"}},
    NamedBound{"tipsReloadTime", {60, "seconds"}},
    NamedBound{"timeAmount", {600, "seconds"}},
    NamedBound{"overcookTimeAmount", {600, "seconds"}},
    NamedBound{"heartRecoveryTime", {24 * kHour, "seconds"}},
    // Durations of offers, hearts and events.
    NamedBound{"coinAdWhaleTime", {7 * kDayMinutes, "minutes"}},
    NamedBound{"hardCurrencyAdWhaleTime", {7 * kDayMinutes, "minutes"}},
    NamedBound{"infiniteLivesTime", {30 * kDayMinutes, "minutes"}},
    NamedBound{"infLivesMinutes", {30 * kDayMinutes, "minutes"}},
    NamedBound{"minsInfiniteHats", {30 * kDayMinutes, "minutes"}},
    NamedBound{"infiniteHeartsMinutes", {30 * kDayMinutes, "minutes"}},
    NamedBound{"starterPackHours", {kYearHours, "hours"}},
    NamedBound{"starterPackWaitHours", {kYearHours, "hours"}},
    NamedBound{"hoursToClaim", {kYearHours, "hours"}},
    NamedBound{"hoursBetweenPickup", {kYearHours, "hours"}},
    NamedBound{"daysDuration", {366, "days"}},
    NamedBound{"daysToPurchases", {kTenYearsDays, "days"}},
    NamedBound{"daysToReset", {kTenYearsDays, "days"}},
    NamedBound{"daysWithoutPurchase", {kTenYearsDays, "days"}},
    NamedBound{"lostSegmentDays", {kTenYearsDays, "days"}},
    NamedBound{"welcomeBackDaysCooldown", {kTenYearsDays, "days"}},
    NamedBound{"specialLoginRewardDays", {kTenYearsDays, "days"}},
    // Years of timed offers and events (their days and months are the assets' own checks).
    NamedBound{"startYear", {2200, "a year"}},
    NamedBound{"endYear", {2200, "a year"}},
    // Counts a level or a kitchen makes things from.
    NamedBound{"numberCustomers", {1000, "a count"}},
    NamedBound{"maxConcurrentCustomers", {100, "a count"}},
    NamedBound{"maxCustomersWorld", {100, "a count"}},
    NamedBound{"instanceCustomers", {100, "a count"}},
    NamedBound{"maxPlates", {100, "a count"}},
    NamedBound{"onePlate", {1000, "a count"}},
    NamedBound{"twoPlate", {1000, "a count"}},
    NamedBound{"threePlate", {1000, "a count"}},
    NamedBound{"combos", {10000, "a count"}},
    NamedBound{"dishes", {10000, "a count"}},
    NamedBound{"likes", {10000, "a count"}},
    NamedBound{"levelDish", {10000, "a count"}},
    NamedBound{"dishAmount", {10000, "a count"}},
    NamedBound{"likeAmount", {10000, "a count"}},
    NamedBound{"quantityAmount", {100, "a count"}},
    NamedBound{"cocktailsGiven", {100, "a count"}},
    NamedBound{"maxHearts", {1000, "a count"}},
    NamedBound{"maxCakes", {1000, "a count"}},
    NamedBound{"maxQuestPerDay", {100, "a count"}},
    NamedBound{"loadingTips", {1000, "a count"}},
    NamedBound{"levelsToBackgroundDownload", {1000, "a count"}},
    NamedBound{"starterPackShowLevelQuantity", {10000, "a count"}},
    NamedBound{"keysToUnlock", {10000, "a count"}},
    NamedBound{"unlockKeys", {10000, "a count"}},
    // Shares and rates.
    NamedBound{"increaseTimePercent", {100, "percent"}},
    NamedBound{"discount", {100, "percent"}},
    NamedBound{"discountPercent", {100, "percent"}},
    NamedBound{"starterPackDiscount", {100, "percent"}},
    NamedBound{"gemToCoin", {10000, "coins a gem"}},
};

// Every "maxClient<Dish>" of a level: how many of one dish a customer may order.
constexpr std::string_view kPerDishPrefix = "maxClient";
constexpr ContentNumberBound kPerDishBound{100, "a count"};
constexpr ContentNumberBound kGeneralBound{kContentNumberLimit, "a finite number"};

const ContentNumberBound* OwnBound(std::string_view key) {
    for (const NamedBound& named : kBounds) {
        if (named.key == key) return &named.bound;
    }
    if (key.starts_with(kPerDishPrefix) && key.size() > kPerDishPrefix.size()) return &kPerDishBound;
    return nullptr;
}

// 60, 0.01, 10000000: the shortest text that reads back as the value.
std::string Shortest(double value) {
    if (std::abs(value) < 1e15 && value == std::floor(value)) return std::to_string(static_cast<long long>(value));
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

}  // namespace

bool ContentNumberBound::Holds(double value) const {
    return std::isfinite(value) && value >= -kContentNumberLimit && value <= max;
}

std::string ContentNumberBound::Refusal(double value) const {
    if (!std::isfinite(value) || value < -kContentNumberLimit || value > kContentNumberLimit || !*unit) {
        return "must be a finite number from " + Shortest(-kContentNumberLimit) + " to " + Shortest(max);
    }
    return "must be at most " + Shortest(max) + " (" + unit + "), is " + Shortest(value);
}

ContentNumberBound ContentBounds::For(std::string_view key) {
    const ContentNumberBound* own = OwnBound(key);
    return own ? *own : kGeneralBound;
}

bool ContentBounds::HasOwnBound(std::string_view key) {
    return OwnBound(key) != nullptr;
}
