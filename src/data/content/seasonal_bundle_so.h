#pragma once
// A seasonal bundle: discounted offers (and a gift for buying them all) sold every year between a start and an
// end day. The catalogue lists the bundles by SEASONAL_BUNDLES value, and the player's running bundle is found
// again by that value, so the numbers are part of the saves.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/content/bundle_in_app.h"
#include "data/content/content_asset.h"
#include "data/save/serializable_game_event_reward.h"
#include "platform/device/date_time.h"

enum class SEASONAL_BUNDLES {
    NONE = -1,
    HALLOWEEN = 0,
    THANKSGIVING = 1,
    BLACK_FRIDAY_CYBER_MONDAY = 2,
    CHRISTMAS = 3
};

inline constexpr int kSeasonalBundleCount = 4;

// A day of the year: month 1-12 and day of the month.
struct SerializableBundleDate {
    int m = 1;
    int d = 1;
};

class SeasonalOffer {
public:
    const BundleInApp& Offer() const { return offer; }
    // Percent shown on the offer.
    int Discount() const { return discount; }

    void Read(ContentReader& reader);

private:
    BundleInApp offer;
    int discount = 0;
};

class SeasonalBundleSO : public ContentAsset {
public:
    SEASONAL_BUNDLES Type() const { return type; }
    void SetType(SEASONAL_BUNDLES value) { type = value; }
    bool Enable() const { return enable; }
    // Above 0: a bundle started by the player lasts this many days; otherwise until the window's end.
    int DaysDuration() const { return daysDuration; }
    void SetDaysDuration(int days) { daysDuration = days; }
    SerializableBundleDate StartDate() const { return startDate; }
    SerializableBundleDate EndDate() const { return endDate; }
    const std::vector<SeasonalOffer>& Offers() const { return offers; }
    const SerializableGameEventReward& Gift() const { return gift; }
    void SetGift(SerializableGameEventReward value) { gift = std::move(value); }

    // Enabled and strictly inside this year's window at `now` (the game clock). A window that wraps the year
    // end runs from the start day of now's year to the end day of the next year, so early January is outside.
    bool IsActive(DateTime now) const;
    // The end of the current window: the end day of now's year, of the next year for a window that wraps the
    // year end, and the largest date for a window that never opens (start not before end in one month).
    DateTime GetCurrentEndDate(DateTime now) const;
    bool HasGift() const { return gift.GetFirstReward() != -1; }
    // The offered bundle with this store product identifier (exact match); none when no offer has it.
    const BundleInApp* GetBundleInApp(std::string_view productId) const;

    static const std::vector<std::string>& TypeNames();

    void Read(ContentReader& reader) override;
    void Check(ContentChecker& checker) const override;

private:
    enum class Window { WithinYear, WrapsYearEnd, Never };
    Window WindowKind() const;

    SEASONAL_BUNDLES type = SEASONAL_BUNDLES::NONE;
    bool enable = false;
    int daysDuration = 0;
    SerializableBundleDate startDate;
    SerializableBundleDate endDate;
    std::vector<SeasonalOffer> offers;
    SerializableGameEventReward gift;
};
