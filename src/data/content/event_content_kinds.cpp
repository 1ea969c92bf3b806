// Registers the event kinds; the linking step refuses shared event parts, rewards and set positions.
#include "data/content/event_content_kinds.h"

#include <map>
#include <string>

#include "data/content/content_database.h"
#include "data/content/daily_login_reward.h"
#include "data/content/event_level.h"
#include "data/content/food_festival_so.h"
#include "data/content/food_festival_to_json.h"
#include "data/content/food_truck_levels.h"
#include "data/content/food_truck_to_json.h"
#include "data/content/level_difficulty_so.h"

namespace {

// Remote definitions write through event parts and rewards, so one used in two places would be retuned by a
// record meant for the other.
class Places {
public:
    explicit Places(std::vector<ContentError>& errors) : errors(errors) {}
    // Assets are told apart by pointer, so two separate assets with equal contents do not clash. A
    // null asset is an unset reference and claims nothing.
    void Claim(const ContentAsset* asset, const std::string& place) {
        if (!asset) return;
        // The map keeps the first place when the asset is already in it, so a third use is
        // reported against the first one, not the second.
        auto [it, fresh] = places.emplace(asset, place);
        if (!fresh) {
            errors.push_back({asset->File(), asset->AssetName(),
                              "is used in two places (" + it->second + " and " + place +
                                  "); each event level, event part and reward belongs to one place"});
        }
    }

private:
    // A reference to the caller's list, which must therefore outlive this object.
    std::vector<ContentError>& errors;
    std::map<const ContentAsset*, std::string> places;
};

// One Places serves all three passes, so clashes between them are found too: a reward used as a
// tour's finishReward and as a festival's rewards[2] gives one error naming both places. Errors
// are collected while the walk goes on, so a single run reports later clashes as well.
void LinkEvents(ContentDatabase& db, std::vector<ContentError>& errors) {
    Places places(errors);
    for (const LevelDifficultySO* variant : db.All<LevelDifficultySO>()) {
        // Levels without an event part are skipped, which also keeps the Reward call below from
        // going through a null pointer.
        if (!variant->eventLevel) continue;
        places.Claim(variant->eventLevel, variant->AssetName() + ".eventLevel");
        places.Claim(variant->eventLevel->Reward(), variant->eventLevel->AssetName() + ".reward");
    }
    for (const FoodTruckLevels* tour : db.All<FoodTruckLevels>()) {
        places.Claim(tour->FinishReward(), tour->AssetName() + ".finishReward");
        for (size_t k = 0; k < tour->Levels().size(); ++k) {
            places.Claim(tour->Levels()[k], tour->AssetName() + ".levels[" + std::to_string(k) + "]");
        }
    }
    for (const FoodFestivalSO* festival : db.All<FoodFestivalSO>()) {
        for (size_t k = 0; k < festival->Rewards().size(); ++k) {
            places.Claim(festival->Rewards()[k], festival->AssetName() + ".rewards[" + std::to_string(k) + "]");
        }
        const auto& groups = festival->FoodFestivalLevels();
        for (size_t g = 0; g < groups.size(); ++g) {
            for (size_t k = 0; k < groups[g].levels.size(); ++k) {
                places.Claim(groups[g].levels[k], festival->AssetName() + ".foodFestivalLevels[" + std::to_string(g) +
                                                      "].levels[" + std::to_string(k) + "]");
            }
        }
    }
}

}  // namespace

void RegisterEventContentKinds(ContentDatabase& db) {
    db.RegisterKind<DailyLoginReward>("DailyLoginReward");
    db.RegisterKind<EventLevel>("EventLevel");
    db.RegisterKind<FoodTruckLevels>("FoodTruckLevels");
    db.RegisterKind<FoodFestivalSO>("FoodFestivalSO");
    db.RegisterKind<FoodTruckToJSON>("FoodTruckToJSON");
    db.RegisterKind<FoodFestivalToJSON>("FoodFestivalToJSON");
    // LinkEvents is handed over here, not run. It follows pointers from one asset to another, so
    // it can find clashes only once those references are set.
    db.AddLinkStep("events", LinkEvents);
}
