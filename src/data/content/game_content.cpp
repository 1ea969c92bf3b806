// The world-tree kinds and the start-up linking.
#include "data/content/game_content.h"

#include <map>
#include <string>

#include "data/content/content_database.h"
#include "data/content/customers_so.h"
#include "data/content/ingredient_so.h"
#include "data/content/join_upgradables_so.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/level_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/tool_so.h"
#include "data/content/world_asset_bundle_so.h"
#include "data/content/world_settings_so.h"
#include "data/content/plate_data_so.h"
#include "data/content/zone_data_so.h"

namespace {

// Each asset of the tree has one place: its back-links and indexes can only hold one.
class PlaceRegister {
public:
    // Keeps a reference to the caller's list, which must outlive the register.
    explicit PlaceRegister(std::vector<ContentError>& errors) : errors(errors) {}
    // The first claim of an asset stands and later ones are errors. An ingredient claimed at
    // A.ingredients[0] and then at B.ingredients[2] gives one error naming both places, and a
    // third claim is again reported against A.ingredients[0].
    void Claim(const ContentAsset* asset, const std::string& place) {
        // emplace leaves an existing entry alone, so "it" points at the earlier place whenever
        // "fresh" is false.
        auto [it, fresh] = places.emplace(asset, place);
        if (!fresh) {
            errors.push_back({asset->File(), asset->AssetName(),
                              "is used in two places (" + it->second + " and " + place +
                                  "); each item of a world's tree belongs to one place"});
        }
    }

private:
    std::vector<ContentError>& errors;
    std::map<const ContentAsset*, std::string> places;
};

// Works in two passes: first every item of every world's tree is claimed, then the worlds are
// initialised. Initialising during the walk would set back-links before a second use further on
// could be found.
void LinkWorlds(ContentDatabase& db, std::vector<ContentError>& errors) {
    auto worlds = GameWorlds(db);
    // The list may already hold errors from elsewhere, so only growth from this count on is taken
    // as a failure of this walk.
    size_t before = errors.size();
    // One register serves all worlds, so an item shared between two worlds is caught as well as
    // one used twice within a restaurant.
    PlaceRegister places(errors);
    for (WorldSettingsSO* world : worlds) {
        for (size_t r = 0; r < world->restaurants.size(); ++r) {
            RestaurantSO* restaurant = world->restaurants[r];
            std::string at = world->AssetName() + ".restaurants[" + std::to_string(r) + "]";
            places.Claim(restaurant, at);
            for (size_t l = 0; l < restaurant->restaurantLevels.size(); ++l) {
                LevelSO* level = restaurant->restaurantLevels[l];
                std::string levelAt = restaurant->AssetName() + ".restaurantLevels[" + std::to_string(l) + "]";
                places.Claim(level, levelAt);
                for (size_t d = 0; d < level->levelDifficulty.size(); ++d) {
                    places.Claim(level->levelDifficulty[d],
                                 level->AssetName() + ".levelDifficulty[" + std::to_string(d) + "]");
                }
            }
            for (size_t z = 0; z < restaurant->zones.size(); ++z) {
                ZoneDataSO* zone = restaurant->zones[z];
                places.Claim(zone, restaurant->AssetName() + ".zones[" + std::to_string(z) + "]");
                // A zone may have no plate, and a plate may have no tool; both are skipped without
                // an error.
                if (zone->plate) {
                    places.Claim(zone->plate, zone->AssetName() + ".plate");
                    for (size_t i = 0; i < zone->plate->ingredients.size(); ++i) {
                        places.Claim(zone->plate->ingredients[i],
                                     zone->plate->AssetName() + ".ingredients[" + std::to_string(i) + "]");
                    }
                    if (zone->plate->plateTool)
                        places.Claim(zone->plate->plateTool, zone->plate->AssetName() + ".plateTool");
                }
                // These claims go into the same register as the plate tool above, so a tool that
                // is both plateTool and an entry of tools is refused.
                for (size_t t = 0; t < zone->tools.size(); ++t) {
                    places.Claim(zone->tools[t], zone->AssetName() + ".tools[" + std::to_string(t) + "]");
                }
            }
        }
    }
    // A single item used twice anywhere keeps all worlds from being initialised, not just the one
    // it is in.
    if (errors.size() != before) return;
    for (WorldSettingsSO* world : worlds) world->InitWorldSettings();
}

}  // namespace

void RegisterWorldContentKinds(ContentDatabase& db) {
    db.RegisterKind<UpgradableSO>("UpgradableSO");
    db.RegisterKind<IngredientSO>("IngredientSO");
    db.RegisterKind<ToolSO>("ToolSO");
    db.RegisterKind<JoinUpgradablesSO>("JoinUpgradablesSO");
    db.RegisterKind<WorldSettingsSO>("WorldSettingsSO");
    db.RegisterKind<RestaurantSO>("RestaurantSO");
    db.RegisterKind<LevelSO>("LevelSO");
    db.RegisterKind<LevelDifficultySO>("LevelDifficultySO");
    db.RegisterKind<CustomersSO>("CustomersSO");
    db.RegisterKind<WorldAssetBundleSO>("WorldAssetBundleSO");
    // Only registers the step. LinkWorlds walks finished pointers between assets, so it can run
    // only once the definitions are loaded and their references resolved.
    db.AddLinkStep("worlds", LinkWorlds);
}

bool LoadGameContent(ContentDatabase& db, const std::filesystem::path& folder) {
    // Kinds have to be known before the folder is loaded, since the definitions are created by
    // kind.
    RegisterContentKinds(db);
    // Pictures, animation clips, kitchen scenes and the local backend's title data sit beside the definitions;
    // others read those.
    return db.LoadFolder(folder, {"art", "animation", "scenes", "backend"});
}
