#pragma once
// The player's running seasonal bundle: which one, until when, the offers bought and whether the gift was
// given. A record of a past season stays until another kind becomes active. The popup and side buttons join
// with the shop.

#include <vector>

#include "data/content/seasonal_bundle_so.h"
#include "platform/device/date_time.h"
#include "platform/engine/event.h"

struct SerializableSeasonalBundle;

class SeasonalBundle {
public:
    // Raised with true (also a cloud save) when the gift is given.
    engine::Event<bool> OnSeasonalBundleChanged;

    // No bundle (type -1).
    SeasonalBundle();
    // A new bundle of the definition: ends after its days from now, or at its window's end.
    explicit SeasonalBundle(const SeasonalBundleSO& definition);
    explicit SeasonalBundle(const SerializableSeasonalBundle& stored);
    SeasonalBundle(const SeasonalBundle&) = delete;
    SeasonalBundle& operator=(const SeasonalBundle&) = delete;
    virtual ~SeasonalBundle() = default;
    // The stored form; `local` changes nothing.
    virtual SerializableSeasonalBundle Serialize(bool local) const;

    SEASONAL_BUNDLES Type() const { return type; }
    DateTime EndDate() const { return endDate; }
    const std::vector<bool>& OffersBought() const { return offersBought; }
    // Marks offer `index` bought; an index outside the offers is ignored.
    void SetOfferBought(int index);
    bool GivenGift() const { return givenGift; }
    void SetGivenGift(bool given);

    // Before its end (local game time), unless every offer is bought and the gift given.
    bool IsActive() const;
    bool HasBoughtAllOffers() const;
    bool IsSameSeasonalBundle(const SeasonalBundleSO& definition) const { return definition.Type() == type; }
    bool ShouldShowInWindowFlux(SEASONAL_BUNDLES bundleType) const { return bundleType == type && IsActive(); }

private:
    SEASONAL_BUNDLES type = SEASONAL_BUNDLES::NONE;
    DateTime endDate;
    std::vector<bool> offersBought;
    bool givenGift = false;
};
