// The advertising placements: reading, the identifier lookup and the ad unit of a placement.
#include "data/content/ads_placement_so.h"

#include <nlohmann/json.hpp>

#include "data/content/content_reader.h"

namespace {
// Holds the placements in an array indexed by the enum and finds them in two ways: directly by
// enum value, or by identifier through a table built on first use. The table points into the
// array, so Read and SetGemRewarded, which change identifiers, drop it and the next search
// rebuilds it. Absent placements and unknown identifiers lead to null or empty results, not
// errors. This empty string lets IdentifierOf return a reference even when there is no placement
// to refer to.
const std::string kEmpty;

// Indexed by Placement, so the order must match the enum: entry 6, "doubleDailyQuest", belongs to
// the value doubleDailyQuest.
const char* const kFields[AdsPlacementSO::kPlacementCount] = {
    "winGame",           "postSplash",
    "quitGame",          "loseGame",
    "closeRetryPanel",   "doubleDailyReward",
    "doubleDailyQuest",  "refreshDailyQuest",
    "inGameTenSeconds",  "inGameTenSecondsFoodTruck",
    "inGameOneCustomer", "inGameOneCustomerFoodTruck",
    "gemRewarded",       "onePieceOfCake",
    "oneLife",           "inGameDoubleCoins",
    "misteryGift",       "coinChest",
};
}  // namespace

const char* AdsPlacementSO::PlacementField(Placement placement) {
    return placement >= 0 && placement < kPlacementCount ? kFields[placement] : "";
}

const std::string& AdsPlacementSO::IdentifierOf(Placement placement) const {
    const PlacementSettings* settings = Get(placement);
    return settings ? settings->identifier : kEmpty;
}

AdsPlacementSO::PlacementSettings* AdsPlacementSO::Get(Placement placement) {
    // The range test comes first, as it guards the array access; kPlacementCount itself is
    // refused.
    if (placement < 0 || placement >= kPlacementCount || !placements[placement]) return nullptr;
    return &*placements[placement];
}

const AdsPlacementSO::PlacementSettings* AdsPlacementSO::Get(Placement placement) const {
    // Shares the checks of the non-const overload, which changes nothing itself.
    return const_cast<AdsPlacementSO*>(this)->Get(placement);
}

void AdsPlacementSO::SetGemRewarded(std::string identifier) {
    // A placement made here has no ad units yet, so it counts as not configured.
    if (!placements[gemRewarded]) placements[gemRewarded].emplace();
    placements[gemRewarded]->identifier = std::move(identifier);
    InvalidateLookup();
}

const std::unordered_map<std::string, const AdsPlacementSO::PlacementSettings*>& AdsPlacementSO::Lookup() const {
    if (!lookup) {
        // Created before it is filled, so a table without entries still counts as built and is not
        // rebuilt on each search.
        lookup.emplace();
        for (auto& placement : placements) {
            // The first placement of an identifier keeps it.
            if (placement && !placement->identifier.empty()) lookup->emplace(placement->identifier, &*placement);
        }
    }
    return *lookup;
}

const AdsPlacementSO::PlacementSettings* AdsPlacementSO::GetPlacementSettings(std::string_view identifier) const {
    if (identifier.empty()) return nullptr;
    auto& table = Lookup();
    auto it = table.find(std::string(identifier));
    return it == table.end() ? nullptr : it->second;
}

std::string AdsPlacementSO::ResolveAdUnitId(std::string_view identifier) const {
    const PlacementSettings* settings = GetPlacementSettings(identifier);
    return settings ? settings->GetAdUnitForRuntimePlatform() : std::string();
}

bool AdsPlacementSO::HasConfiguredIdForPlacement(std::string_view identifier) const {
    const PlacementSettings* settings = GetPlacementSettings(identifier);
    return settings && settings->HasConfiguredIdForRuntimePlatform();
}

void AdsPlacementSO::Read(ContentReader& reader) {
    for (int p = 0; p < kPlacementCount; ++p) {
        const char* field = kFields[p];
        // Null in the file: the placement is absent.
        if (reader.Has(field) && reader.Json().at(field).is_null()) continue;
        PlacementSettings settings;
        // Stays false if the callback is not run, and the placement then keeps what it had.
        bool read = false;
        reader.Object(field, [&](ContentReader& placement) {
            placement.Field("identifier", settings.identifier);
            placement.Object("adUnits", [&](ContentReader& units) {
                units.Field("android", settings.adUnits.android);
                units.Field("ios", settings.adUnits.ios);
            });
            read = true;
        });
        if (read) placements[p] = std::move(settings);
    }
    InvalidateLookup();
}

void AdsPlacementSO::Check(ContentChecker& checker) const {
    for (int p = 0; p < kPlacementCount; ++p) {
        if (!placements[p] || placements[p]->identifier.empty()) continue;
        // Looks only at earlier placements, so a pair is reported once, against the later one. If
        // 2, 5 and 9 share an identifier, 5 and 9 are each reported as clashing with 2.
        for (int q = 0; q < p; ++q) {
            if (placements[q] && placements[q]->identifier == placements[p]->identifier) {
                checker.Require(false, std::string(kFields[p]) + ".identifier",
                                "\"" + placements[p]->identifier + "\" is already the identifier of " + kFields[q]);
                break;
            }
        }
    }
}
