// Upgrade pictures by restaurant, zone, position and level.
#include "data/content/world_asset_bundle_so.h"

#include <string>

#include "data/content/content_database.h"
#include "data/content/content_reader.h"
#include "data/content/ingredient_so.h"
#include "data/content/join_upgradables_so.h"
#include "data/content/plate_data_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/tool_so.h"
#include "data/content/world_settings_so.h"
#include "data/content/zone_data_so.h"

namespace {
// Looks an entry up with a bounds check and gives a pointer into the list, or null for an index
// that is negative or too large. The pointer is good only while the list stays unchanged.
template <class T>
const T* At(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[index] : nullptr;
}

// Takes the null that At gives for a missing entry, so a lookup can be passed straight in. A
// missing entry and a missing level both end in an empty sprite id.
std::string SpriteAt(const UpgradablesIcons* icons, int level) {
    if (!icons) return {};
    const std::string* sprite = At(icons->upgradableSprites, level);
    return sprite ? *sprite : std::string();
}

// The world this art belongs to by its name, or -1.
int ArtWorldIndex(const std::string& name) {
    const std::string prefix = "World", suffix = "Art";
    // Prefix and suffix take 8 characters, so a name needs at least 9: "WorldArt" is refused and
    // "World0Art" leaves "0". The length test also keeps the subtractions below from wrapping
    // round.
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return -1;
    }
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // At most three digits keeps stoi within range, and allowing digits alone rules out a sign.
    // Leading zeros pass, so "World01Art" gives 1.
    if (digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(digits);
}

void CheckIcons(ContentChecker& c, const UpgradablesIcons* icons, const UpgradableSO* item, const std::string& field) {
    // An unset link has no levels to measure the pictures against.
    if (!item) return;
    const size_t needed = static_cast<size_t>(item->MaxIngredientLevel()) + 1;
    // Counts pictures up to the first empty one, because a gap leaves a level without its picture.
    // An item with two costs needs 3; a list of "a", "" and "c" counts as 1 and is reported.
    size_t pictures = 0;
    if (icons) {
        while (pictures < icons->upgradableSprites.size() && !icons->upgradableSprites[pictures].empty()) ++pictures;
    }
    c.Require(pictures >= needed, field,
              item->AssetName() + " needs a picture at each of its " + std::to_string(needed) + " levels, has " +
                  std::to_string(pictures));
}

void ReadIcons(ContentReader& r, UpgradablesIcons& icons) {
    r.Field("upgradableSprites", icons.upgradableSprites);
}

void ReadIconList(ContentReader& r, const char* key, std::vector<UpgradablesIcons>& list) {
    r.Array(key, [&list](ContentReader& e) {
        // Filled as a local and then moved into the list. That works because the entry holds only
        // strings, with no links waiting to be filled in at a fixed address.
        UpgradablesIcons icons;
        ReadIcons(e, icons);
        list.push_back(std::move(icons));
    });
}
}  // namespace

WorldAssetBundleSO* WorldAssetBundleSO::OfWorld(const ContentDatabase& content, int world) {
    // Falls back to the first world's art, and the result can still be null when that is absent
    // too.
    WorldAssetBundleSO* art = content.Get<WorldAssetBundleSO>("World" + std::to_string(world) + "Art");
    return art ? art : content.Get<WorldAssetBundleSO>("World0Art");
}

std::string WorldAssetBundleSO::GetSprite(const UpgradableSO* upgradable, int level) const {
    // The first member stands in for a group, and the level then applies to that member's
    // pictures. An empty group or a null first member is caught by the null test below.
    if (auto* group = dynamic_cast<const JoinUpgradablesSO*>(upgradable)) {
        upgradable = group->upgradables.empty() ? nullptr : group->upgradables.front();
    }
    if (!upgradable) return {};
    // The indices are set by the start-up linking. Before it they are all 0, which would lead to
    // the pictures of the first restaurant and zone, so the item must be linked first.
    const RestaurantIcons* restaurant = At(restaurantIcons, upgradable->restaurantIndex);
    const ZonesIcons* zone = restaurant ? At(restaurant->zones, upgradable->zoneIndex) : nullptr;
    if (!zone) return {};
    if (auto* tool = dynamic_cast<const ToolSO*>(upgradable)) {
        // The flag decides here because a plate tool's upgradableIndex is -1, which is no position
        // among the zone's tools.
        return SpriteAt(tool->plateTool ? &zone->plate.plate : At(zone->tools, tool->upgradableIndex), level);
    }
    if (dynamic_cast<const IngredientSO*>(upgradable)) {
        // Ingredients are numbered within the dish, apart from the tools, so the same index in the
        // two lists means different items.
        return SpriteAt(At(zone->plate.ingredients, upgradable->upgradableIndex), level);
    }
    return {};
}

void WorldAssetBundleSO::Read(ContentReader& r) {
    r.Field("worldBGM", worldBGM);
    r.Field("worldGenericCoin", worldGenericCoin);
    r.Field("worldShinyCoin", worldShinyCoin);
    r.Field("tipCoin", tipCoin);
    // The callback below appends, so without this a second read would put the new restaurants
    // after the old ones.
    restaurantIcons.clear();
    r.Array("restaurantIcons", [this](ContentReader& rr) {
        RestaurantIcons restaurant;
        rr.Array("zones", [&restaurant](ContentReader& zr) {
            ZonesIcons zone;
            zr.Object("plate", [&zone](ContentReader& pr) {
                pr.Object("plate", [&zone](ContentReader& ir) { ReadIcons(ir, zone.plate.plate); });
                ReadIconList(pr, "ingredients", zone.plate.ingredients);
            });
            ReadIconList(zr, "tools", zone.tools);
            restaurant.zones.push_back(std::move(zone));
        });
        restaurantIcons.push_back(std::move(restaurant));
    });
}

void WorldAssetBundleSO::Check(ContentChecker& c) const {
    const int world = ArtWorldIndex(AssetName());
    const std::vector<WorldSettingsSO*> worlds = GameWorlds(c.Database());
    // Art whose name gives no world number, or a number beyond the existing worlds, is left
    // unchecked.
    if (world < 0 || world >= static_cast<int>(worlds.size())) return;
    const std::vector<RestaurantSO*>& restaurants = worlds[world]->restaurants;
    for (size_t r = 0; r < restaurants.size(); ++r) {
        const RestaurantSO* restaurant = restaurants[r];
        // Skipped restaurants keep their place in the numbering: with restaurant 1 under
        // construction, the pictures of restaurant 2 are still expected at restaurantIcons[2].
        if (!restaurant || restaurant->restaurantUnderConstruction) continue;
        const RestaurantIcons* pictures = At(restaurantIcons, static_cast<int>(r));
        const std::string at = "restaurantIcons[" + std::to_string(r) + "]";
        if (!c.Require(pictures && pictures->zones.size() >= restaurant->zones.size(), at,
                       restaurant->AssetName() + " needs the pictures of its " +
                           std::to_string(restaurant->zones.size()) + " zones")) {
            // The loop below indexes pictures->zones without a bounds check, so it may run only
            // once there is an entry for each zone.
            continue;
        }
        for (size_t z = 0; z < restaurant->zones.size(); ++z) {
            const ZoneDataSO* zone = restaurant->zones[z];
            const ZonesIcons& icons = pictures->zones[z];
            const std::string zoneAt = at + ".zones[" + std::to_string(z) + "]";
            if (zone->plate) {
                CheckIcons(c, &icons.plate.plate, zone->plate->plateTool, zoneAt + ".plate.plate");
                for (size_t i = 0; i < zone->plate->ingredients.size(); ++i) {
                    // A picture list that is too short gives null here, which CheckIcons counts as
                    // 0 pictures and reports under this ingredient's index.
                    CheckIcons(c, At(icons.plate.ingredients, static_cast<int>(i)), zone->plate->ingredients[i],
                               zoneAt + ".plate.ingredients[" + std::to_string(i) + "]");
                }
            }
            for (size_t t = 0; t < zone->tools.size(); ++t) {
                CheckIcons(c, At(icons.tools, static_cast<int>(t)), zone->tools[t],
                           zoneAt + ".tools[" + std::to_string(t) + "]");
            }
        }
    }
}
