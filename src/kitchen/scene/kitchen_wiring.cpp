// The kitchen's part of what the start-up registers.
#include "kitchen/scene/kitchen_wiring.h"

#include <string>
#include <vector>

#include "core/game_installers.h"
#include "data/content/content_database.h"
#include "data/content/customers_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_asset_bundle_so.h"
#include "data/content/world_settings_so.h"
#include "kitchen/scene/kitchen_scene.h"
#include "kitchen/scene/kitchen_templates.h"
#include "platform/device/log.h"

namespace kitchen_wiring {

namespace {

void RegisterKitchens(const ContentDatabase& content) {
    if (!KitchenScene::RegisterKitchenScenes(&content)) Log::Error("Some kitchen scenes could not be registered");
    const CustomersSO* customers = content.Get<CustomersSO>("Customers");
    if (!customers) return;
    const std::vector<WorldSettingsSO*> worlds = GameWorlds(content);
    for (size_t w = 0; w < worlds.size(); ++w) {
        // A restaurant's order icons draw its own world's pictures; a world without art of its own shows the first's.
        const WorldAssetBundleSO* art = content.Get<WorldAssetBundleSO>("World" + std::to_string(w) + "Art");
        if (!art) art = content.Get<WorldAssetBundleSO>("World0Art");
        for (const RestaurantSO* restaurant : worlds[w]->restaurants) {
            if (restaurant) RegisterKitchenTemplates(*customers, *restaurant, art);
        }
    }
}

}  // namespace

void Install() {
    GameInstallers::AddTemplates(RegisterKitchens);
}

}  // namespace kitchen_wiring
