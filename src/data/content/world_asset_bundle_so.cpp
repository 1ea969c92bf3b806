// Upgrade pictures by restaurant, zone, position and level.
#include "data/content/world_asset_bundle_so.h"

#include "data/content/content_database.h"
#include "data/content/content_reader.h"
#include "data/content/ingredient_so.h"
#include "data/content/join_upgradables_so.h"
#include "data/content/tool_so.h"

namespace {
template <class T>
const T* At(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[index] : nullptr;
}

std::string SpriteAt(const UpgradablesIcons* icons, int level) {
    if (!icons) return {};
    const std::string* sprite = At(icons->upgradableSprites, level);
    return sprite ? *sprite : std::string();
}

void ReadIcons(ContentReader& r, UpgradablesIcons& icons) {
    r.Field("upgradableSprites", icons.upgradableSprites);
}

void ReadIconList(ContentReader& r, const char* key, std::vector<UpgradablesIcons>& list) {
    r.Array(key, [&list](ContentReader& e) {
        UpgradablesIcons icons;
        ReadIcons(e, icons);
        list.push_back(std::move(icons));
    });
}
}  // namespace

WorldAssetBundleSO* WorldAssetBundleSO::OfWorld(const ContentDatabase& content, int world) {
    WorldAssetBundleSO* art = content.Get<WorldAssetBundleSO>("World" + std::to_string(world) + "Art");
    return art ? art : content.Get<WorldAssetBundleSO>("World0Art");
}

std::string WorldAssetBundleSO::GetSprite(const UpgradableSO* upgradable, int level) const {
    if (auto* group = dynamic_cast<const JoinUpgradablesSO*>(upgradable)) {
        upgradable = group->upgradables.empty() ? nullptr : group->upgradables.front();
    }
    if (!upgradable) return {};
    const RestaurantIcons* restaurant = At(restaurantIcons, upgradable->restaurantIndex);
    const ZonesIcons* zone = restaurant ? At(restaurant->zones, upgradable->zoneIndex) : nullptr;
    if (!zone) return {};
    if (auto* tool = dynamic_cast<const ToolSO*>(upgradable)) {
        return SpriteAt(tool->plateTool ? &zone->plate.plate : At(zone->tools, tool->upgradableIndex), level);
    }
    if (dynamic_cast<const IngredientSO*>(upgradable)) {
        return SpriteAt(At(zone->plate.ingredients, upgradable->upgradableIndex), level);
    }
    return {};
}

void WorldAssetBundleSO::Read(ContentReader& r) {
    r.Field("worldBGM", worldBGM);
    r.Field("worldGenericCoin", worldGenericCoin);
    r.Field("worldShinyCoin", worldShinyCoin);
    r.Field("tipCoin", tipCoin);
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
