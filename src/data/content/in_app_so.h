#pragma once
// The shop catalogue: everything sold for real money (gem packs, bundles, starter packs, momentum offers,
// seasonal bundles, subscriptions, the piggy bank), the starter-pack tuning and the spend bands of the reduced
// shop. The purchase manager registers every product with the store; shop windows read the records.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/content/average_segmentation.h"
#include "data/content/bundle_in_app.h"
#include "data/content/content_asset.h"
#include "data/content/in_app.h"
#include "data/content/subscription_in_app.h"
#include "platform/device/date_time.h"

class SeasonalBundleSO;

class InAppSO : public ContentAsset {
public:
    // Hours a remote "StarterPack" value may give a starter-pack offer.
    static constexpr int kMinStarterPackHours = 1;
    static constexpr int kMaxStarterPackHours = 24 * 365;

    // The entry at an index; none when the index is outside the list.
    const InApp* GetInApp(int index) const;
    const BundleInApp* GetBundle(int index) const;
    const BundleInApp* GetStarterPack(int index) const;
    const BundleInApp* GetMomentumOffer(int index) const;
    int GetInAppLength() const { return static_cast<int>(inAppPurchases.size()); }
    int GetBundleLength() const { return static_cast<int>(bundlePurchases.size()); }
    int GetStarterPackLength() const { return static_cast<int>(starterPacks.size()); }
    int GetMomentumOfferLength() const { return static_cast<int>(momentumOffer.size()); }
    const PiggyBankInApp& GetPiggyBank() const { return piggyBank; }

    // Entry k is the bundle of SEASONAL_BUNDLES value k.
    const std::vector<SeasonalBundleSO*>& SeasonalBundles() const { return seasonalBundles; }
    const std::vector<SubscriptionInApp>& Subscriptions() const { return subscriptions; }
    // Products whose purchase stops interstitials (compared without regard to letter case).
    const std::vector<std::string>& NoAdsInterstitialProductIds() const { return noAdsInterstitialProductIds; }
    const std::vector<int>& StarterPackDiscount() const { return starterPackDiscount; }
    int StarterPackWaitHours() const { return starterPackWaitHours; }
    int DaysWithoutPurchase() const { return daysWithoutPurchase; }
    int LostSegmentDays() const { return lostSegmentDays; }
    // Least average purchase value (US dollars) for which the reduced shop offers its enhanced bundle.
    float MinOffert() const { return minOffert; }
    const std::vector<AverageSegmentation>& AverageSegmentations() const { return averageSegmentation; }

    // The authored hours a starter-pack offer lasts; also the remote value's built-in default.
    int GetStarterPackDefaultHours() const { return starterPackHours; }
    // The hours a starter-pack offer lasts. `remoteStarterPack` is the remote configuration value "StarterPack"
    // while the analytics service is initialised, none before. The remote text is outside input: anything but a
    // whole number of hours from kMinStarterPackHours to kMaxStarterPackHours is refused with a warning that
    // names the value, the rule and the authored field, and the authored hours are used.
    int StarterPackHours(std::optional<std::string_view> remoteStarterPack) const;

    // The reduced shop's band for a player whose purchases total `totalPurchaseUsd` over `inventoryItems` items
    // of the backend inventory: the first band after band 0 whose range holds the average, else band 0 (also
    // when the average is not a number). None only for a catalogue without bands, which the loader refuses.
    const AverageSegmentation* GetAverageSegmentation(float totalPurchaseUsd, int inventoryItems) const;
    // The first seasonal bundle, in list order, active at `now` (the game clock); none when none is.
    const SeasonalBundleSO* GetFirstActiveSeasonalBundleSO(DateTime now) const;

    void Read(ContentReader& reader) override;
    // Product ids unique over the whole catalogue, one discount per starter pack, bands that name existing
    // packs, seasonal bundles in SEASONAL_BUNDLES order, no-ads ids and Black Friday price ids that name
    // products of the catalogue.
    void Check(ContentChecker& checker) const override;

private:
    std::vector<InApp> inAppPurchases;
    std::vector<BundleInApp> bundlePurchases;
    std::vector<SeasonalBundleSO*> seasonalBundles;
    std::vector<SubscriptionInApp> subscriptions;
    std::vector<BundleInApp> momentumOffer;
    PiggyBankInApp piggyBank;
    std::vector<std::string> noAdsInterstitialProductIds;
    std::vector<BundleInApp> starterPacks;
    std::vector<int> starterPackDiscount;
    int starterPackHours = 0;
    int starterPackWaitHours = 0;
    int daysWithoutPurchase = 0;
    int lostSegmentDays = 0;
    float minOffert = 0;
    std::vector<AverageSegmentation> averageSegmentation;
};
