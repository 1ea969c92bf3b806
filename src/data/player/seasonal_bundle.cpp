// The running seasonal bundle.
#include "data/player/seasonal_bundle.h"

#include <algorithm>

#include "data/player/game_clock.h"
#include "data/util/vrel_utils.h"
#include "platform/device/log.h"
#include "data/save/serializable_seasonal_bundle.h"

// Tracks one bundle's kind, end date, bought offers and gift. It is filled from a definition or a
// stored form, changed through the two setters and judged by IsActive, which needs a kind,
// something still to buy or give, and time left. Unknown stored kinds become NONE.
SeasonalBundle::SeasonalBundle() = default;

// A positive duration counts from now; otherwise the definition supplies the end date. Without a
// gift, givenGift starts true, so IsActive does not wait for one.
SeasonalBundle::SeasonalBundle(const SeasonalBundleSO& definition)
    : type(definition.Type()),
      endDate(definition.DaysDuration() > 0 ? GameClock::Now().AddDays(definition.DaysDuration())
                                            : definition.GetCurrentEndDate(GameClock::Now())),
      offersBought(definition.Offers().size(), false),
      givenGift(!definition.HasGift()) {}

SeasonalBundle::SeasonalBundle(const SerializableSeasonalBundle& stored)
    : type(static_cast<SEASONAL_BUNDLES>(stored.t)) {
    if (stored.t < -1 || stored.t >= kSeasonalBundleCount) {
        Log::Warning("SEASONALBUNDLE stored kind " + std::to_string(stored.t) + " is unknown; no bundle is held");
        type = SEASONAL_BUNDLES::NONE;
    }
    if (type == SEASONAL_BUNDLES::NONE) return;
    endDate = stored.ed ? stored.ed->ToDateTime() : DateTime::MinValue;
    if (stored.ob) offersBought = VrelUtils::IntArrayToBool(*stored.ob);
    givenGift = VrelUtils::IntToBool(stored.gg);
}

SerializableSeasonalBundle SeasonalBundle::Serialize(bool) const {
    SerializableSeasonalBundle form;
    form.t = static_cast<int>(type);
    // NONE stores only its kind, matching the load, which stops at NONE before reading the other
    // fields.
    if (type == SEASONAL_BUNDLES::NONE) return form;
    form.ed = SerializableDateTime(endDate);
    form.ob = VrelUtils::BoolArrayToInt(offersBought);
    form.gg = VrelUtils::BoolToInt(givenGift);
    return form;
}

void SeasonalBundle::SetOfferBought(int index) {
    if (index < 0 || index >= static_cast<int>(offersBought.size())) {
        Log::Warning("SEASONALBUNDLE no offer " + std::to_string(index));
        return;
    }
    offersBought[static_cast<size_t>(index)] = true;
}

void SeasonalBundle::SetGivenGift(bool given) {
    givenGift = given;
    OnSeasonalBundleChanged.Raise(true);
}

bool SeasonalBundle::HasBoughtAllOffers() const {
    // An empty list gives true, so without offers only an outstanding gift keeps the bundle active
    // until its end date.
    return std::all_of(offersBought.begin(), offersBought.end(), [](bool bought) { return bought; });
}

bool SeasonalBundle::IsActive() const {
    if (type == SEASONAL_BUNDLES::NONE) return false;
    if (HasBoughtAllOffers() && givenGift) return false;
    return GameClock::NowLocal() < endDate;
}
