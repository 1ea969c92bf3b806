// The shop catalogue: lookups, the starter-pack hours, the spend band and the catalogue-wide rules.
#include "data/content/in_app_so.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "data/content/content_reader.h"
#include "data/content/seasonal_bundle_so.h"
#include "platform/device/log.h"

namespace {
// Loads the shop catalogue, answers lookups in it and checks the rules that tie its lists
// together. Read fills the lists, and Check goes over them in stages: each record's own rules, the
// positions that point into other lists, then the product ids gathered from the whole catalogue.
// The lookups return pointers into the loaded lists, so the catalogue must outlive their use and
// its lists must not change meanwhile. Remote hours and spend averages that cannot be used lead to
// the authored hours and to band 0.
template <class T>
const T* At(const std::vector<T>& list, int index) {
    // The test for a negative index comes first, so the cast to size_t cannot turn -1 into a huge
    // position. An empty list gives null for every index.
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

// Each array element is read into a fresh T, so no value carries over from the entry before.
// Entries are appended without clearing `out`, which is therefore expected to be empty.
template <class T>
void ReadList(ContentReader& reader, const char* key, std::vector<T>& out) {
    reader.Array(key, [&out](ContentReader& r) {
        T item;
        item.Read(r);
        out.push_back(std::move(item));
    });
}

// Gives each record its own path, such as "starterPacks[0]", as the prefix for the fields it
// reports.
template <class T>
void CheckList(ContentChecker& checker, const char* key, const std::vector<T>& list) {
    for (size_t i = 0; i < list.size(); ++i) list[i].Check(checker, std::string(key) + "[" + std::to_string(i) + "]");
}

// Changes A to Z only and keeps other bytes, so the result does not depend on the locale.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return out;
}

// Outside text in a log line: printable and short.
std::string Shown(std::string_view text) {
    std::string out;
    // Works on bytes: control characters and each byte of a non-ASCII character become '?'. Text
    // of 50 bytes is logged as its first 40 followed by "...".
    for (char c : text.substr(0, 40)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (text.size() > 40) out += "...";
    return out;
}
}  // namespace

const InApp* InAppSO::GetInApp(int index) const {
    return At(inAppPurchases, index);
}
const BundleInApp* InAppSO::GetBundle(int index) const {
    return At(bundlePurchases, index);
}
const BundleInApp* InAppSO::GetStarterPack(int index) const {
    return At(starterPacks, index);
}
const BundleInApp* InAppSO::GetMomentumOffer(int index) const {
    return At(momentumOffer, index);
}

int InAppSO::StarterPackHours(std::optional<std::string_view> remoteStarterPack) const {
    if (!remoteStarterPack) return starterPackHours;
    std::string_view text = *remoteStarterPack;
    // Wider than int, so a value too large for int is still compared with the bounds before it is
    // narrowed.
    int64_t hours = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), hours);
    // from_chars stops at the first character it cannot use and skips no leading space, so the
    // whole text must have been consumed: "48" passes, while "48h", " 48", "+48" and an empty text
    // fail.
    bool whole = !text.empty() && error == std::errc() && end == text.data() + text.size();
    // Both bounds are included: 8760 is accepted, 8761 is not. Text such as "-5" parses as a whole
    // number and is stopped here.
    if (whole && hours >= kMinStarterPackHours && hours <= kMaxStarterPackHours) return static_cast<int>(hours);
    Log::Warning("InApp: remote configuration \"StarterPack\" value \"" + Shown(text) +
                 "\" refused (must be a whole number of hours from " + std::to_string(kMinStarterPackHours) + " to " +
                 std::to_string(kMaxStarterPackHours) + "); keeping " + File() + ": " + AssetName() +
                 ".starterPackHours = " + std::to_string(starterPackHours));
    return starterPackHours;
}

const AverageSegmentation* InAppSO::GetAverageSegmentation(float totalPurchaseUsd, int inventoryItems) const {
    if (averageSegmentation.empty()) return nullptr;
    // A total of 12 over 4 items averages 3. Without items there is no average, and NaN stands for
    // that instead of a division by zero.
    float average = inventoryItems > 0 ? totalPurchaseUsd / static_cast<float>(inventoryItems) : std::nanf("");
    size_t chosen = 0;
    // Band 0 is the fallback: a later band that holds the average replaces it, and the first such band stays.
    for (size_t k = 0; k < averageSegmentation.size() && chosen == 0; ++k) {
        // A match in band 0 leaves `chosen` at 0, so the search goes on: if bands 0, 2 and 3 all
        // hold the average, band 2 is returned.
        if (averageSegmentation[k].Contains(average)) chosen = k;
    }
    return &averageSegmentation[chosen];
}

const SeasonalBundleSO* InAppSO::GetFirstActiveSeasonalBundleSO(DateTime now) const {
    for (const SeasonalBundleSO* bundle : seasonalBundles) {
        // Check requires the list to follow SEASONAL_BUNDLES order, so of two bundles active at
        // once the one with the lower enum value wins.
        if (bundle && bundle->IsActive(now)) return bundle;
    }
    return nullptr;
}

void InAppSO::Read(ContentReader& reader) {
    ReadList(reader, "inAppPurchases", inAppPurchases);
    ReadList(reader, "bundlePurchases", bundlePurchases);
    // These entries are pointers to assets of their own, unlike the records held by value in the
    // other lists, so code that walks them tests for null first.
    reader.RefList("seasonalBundles", seasonalBundles);
    ReadList(reader, "subscriptions", subscriptions);
    ReadList(reader, "momentumOffer", momentumOffer);
    reader.Object("piggyBank", [this](ContentReader& r) { piggyBank.Read(r); });
    reader.Optional("noAdsInterstitialProductIds", noAdsInterstitialProductIds);
    ReadList(reader, "starterPacks", starterPacks);
    reader.Field("starterPackDiscount", starterPackDiscount);
    reader.Field("starterPackHours", starterPackHours);
    reader.Field("starterPackWaitHours", starterPackWaitHours);
    reader.Field("daysWithoutPurchase", daysWithoutPurchase);
    reader.Field("lostSegmentDays", lostSegmentDays);
    reader.Field("minOffert", minOffert);
    ReadList(reader, "averageSegmentation", averageSegmentation);
}

void InAppSO::Check(ContentChecker& checker) const {
    CheckList(checker, "inAppPurchases", inAppPurchases);
    CheckList(checker, "bundlePurchases", bundlePurchases);
    CheckList(checker, "subscriptions", subscriptions);
    CheckList(checker, "momentumOffer", momentumOffer);
    CheckList(checker, "starterPacks", starterPacks);
    CheckList(checker, "averageSegmentation", averageSegmentation);
    piggyBank.Check(checker, "piggyBank");

    checker.Require(!inAppPurchases.empty(), "inAppPurchases", "needs at least one gem pack");
    checker.Require(!starterPacks.empty(), "starterPacks", "needs at least one starter pack (the tutorial offers 0)");
    checker.Require(starterPackDiscount.size() == starterPacks.size(), "starterPackDiscount",
                    "needs one discount per starter pack");
    // all_of accepts an empty list; the size rule above catches that case as soon as there is a
    // starter pack.
    checker.Require(
        std::all_of(starterPackDiscount.begin(), starterPackDiscount.end(), [](int d) { return d >= 0 && d < 100; }),
        "starterPackDiscount", "every discount must be 0 to 99 percent");
    // The authored hours obey the same bounds as the remote value, because they replace a refused
    // one.
    checker.Require(
        starterPackHours >= kMinStarterPackHours && starterPackHours <= kMaxStarterPackHours, "starterPackHours",
        "must be " + std::to_string(kMinStarterPackHours) + " to " + std::to_string(kMaxStarterPackHours) + " hours");
    checker.Require(starterPackWaitHours >= 0, "starterPackWaitHours", "must be 0 hours or more");
    checker.Require(daysWithoutPurchase >= 0, "daysWithoutPurchase", "must be 0 days or more");
    checker.Require(lostSegmentDays >= 0, "lostSegmentDays", "must be 0 days or more");
    checker.Require(minOffert >= 0, "minOffert", "must be 0 dollars or more");

    checker.Require(!averageSegmentation.empty(), "averageSegmentation", "needs at least band 0 (the fallback)");
    for (size_t k = 0; k < averageSegmentation.size(); ++k) {
        const AverageSegmentation& band = averageSegmentation[k];
        std::string field = "averageSegmentation[" + std::to_string(k) + "]";
        // With three bundles the valid positions are 0 to 2. The position is checked here because
        // a band alone does not know the length of bundlePurchases.
        checker.Require(band.Bundle() >= 0 && band.Bundle() < GetBundleLength(), field + ".bundle",
                        "must be a position in bundlePurchases");
        for (int g : band.Gems()) {
            // Stops at the first bad position, so a band with several wrong entries gets one
            // message.
            if (!checker.Require(g >= 0 && g < GetInAppLength(), field + ".gems",
                                 "every entry must be a position in inAppPurchases"))
                break;
        }
    }

    // Every product the store registers, with where it is written.
    std::vector<std::pair<std::string, std::string>> products;
    // Keeps the id beside its path, so a later message can name both places where an id is used.
    auto add = [&products](const std::string& id, const std::string& field) { products.emplace_back(id, field); };
    for (size_t i = 0; i < inAppPurchases.size(); ++i)
        add(inAppPurchases[i].Name(), "inAppPurchases[" + std::to_string(i) + "]");
    for (size_t i = 0; i < bundlePurchases.size(); ++i)
        add(bundlePurchases[i].Name(), "bundlePurchases[" + std::to_string(i) + "]");
    for (size_t i = 0; i < starterPacks.size(); ++i)
        add(starterPacks[i].Name(), "starterPacks[" + std::to_string(i) + "]");
    add(piggyBank.Name(), "piggyBank");
    for (size_t s = 0; s < seasonalBundles.size(); ++s) {
        const SeasonalBundleSO* bundle = seasonalBundles[s];
        std::string field = "seasonalBundles[" + std::to_string(s) + "]";
        // The entry is reported and then skipped, because the lines below dereference it.
        if (!checker.Require(bundle != nullptr, field, "must name a seasonal bundle")) continue;
        checker.Require(static_cast<int>(bundle->Type()) == static_cast<int>(s), field,
                        "\"" + bundle->AssetName() + "\" is " +
                            SeasonalBundleSO::TypeNames()[static_cast<size_t>(bundle->Type())] + "; entry " +
                            std::to_string(s) + " must be " + SeasonalBundleSO::TypeNames()[s] +
                            " (SEASONAL_BUNDLES order)");
        for (size_t o = 0; o < bundle->Offers().size(); ++o) {
            // The path starts with the bundle's asset name, since the offer is written in that
            // asset and not in the catalogue.
            add(bundle->Offers()[o].Offer().Name(), bundle->AssetName() + ".offers[" + std::to_string(o) + "]");
        }
    }
    for (size_t i = 0; i < subscriptions.size(); ++i)
        add(subscriptions[i].Name(), "subscriptions[" + std::to_string(i) + "]");
    for (size_t i = 0; i < momentumOffer.size(); ++i)
        add(momentumOffer[i].Name(), "momentumOffer[" + std::to_string(i) + "]");

    // Exact spelling decides uniqueness and the Black Friday lookup; the lower-case map serves the
    // no-ads ids, which are compared without regard to case.
    std::map<std::string, std::string> byId;
    std::map<std::string, std::string> byLowerId;
    for (auto& [id, field] : products) {
        // emplace keeps an existing entry, so `it` leads to the first product gathered with this
        // id. An id shared by inAppPurchases[0] and the piggy bank is reported at "piggyBank.name"
        // and names inAppPurchases[0] as its owner.
        auto [it, added] = byId.emplace(id, field);
        checker.Require(added, field + ".name",
                        "\"" + id + "\" is already the product of " + it->second + "; product ids must be unique");
        byLowerId.emplace(Lower(id), field);
    }
    for (auto& id : noAdsInterstitialProductIds) {
        // Lowering both sides lets "Gems.Pack" in the list match the product "gems.pack".
        checker.Require(byLowerId.count(Lower(id)) > 0, "noAdsInterstitialProductIds",
                        "\"" + id + "\" is no product of the catalogue");
    }
    // A Black Friday offer shows the price of the product its localization string names.
    for (const SeasonalBundleSO* bundle : seasonalBundles) {
        // Null entries were reported above, but the check went on, so they must be skipped again
        // here. This loop needs the completed id map, because an offer may name a product from
        // another list.
        if (!bundle || bundle->Type() != SEASONAL_BUNDLES::BLACK_FRIDAY_CYBER_MONDAY) continue;
        for (size_t o = 0; o < bundle->Offers().size(); ++o) {
            const std::string& priceId = bundle->Offers()[o].Offer().LocalizationString();
            // The lookup is exact, so a price id that differs from the product only in letter case
            // is reported.
            checker.Require(byId.count(priceId) > 0, "seasonalBundles",
                            bundle->AssetName() + ".offers[" + std::to_string(o) + "].offer.localizationString \"" +
                                priceId + "\" must name the product whose price a Black Friday offer shows");
        }
    }
}
