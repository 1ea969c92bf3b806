// Every name the worlds' content shows the player (restaurants, and the ingredients, tools and groups of the open
// restaurants' upgrade screens) has a text in every language of the localization table.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/localization.h"
#include "data/content/ingredient_so.h"
#include "data/content/join_upgradables_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/tool_so.h"
#include "data/content/world_settings_so.h"
#include "platform/engine/resources.h"
#include "support/game_content_fixture.h"

namespace {

class RestaurantTextsTest : public GameContentTest {
protected:
    void SetUp() override {
        UseGameContentRoot();
        Localization::Initialize();
        LoadGameFolder();
    }

    // The keys and, for each, the asset that names it.
    std::set<std::pair<std::string, std::string>> NamedKeys() const {
        std::set<std::pair<std::string, std::string>> keys;
        auto add = [&keys](const UpgradableSO* item) {
            if (!item) return;
            keys.insert({item->localizationKey, item->AssetName()});
            if (item->joinUpgradables) keys.insert({item->joinUpgradables->localizationKey, item->AssetName()});
        };
        for (const WorldSettingsSO* world : GameWorlds(db)) {
            for (const RestaurantSO* restaurant : world->restaurants) {
                if (!restaurant) continue;
                keys.insert({restaurant->localizationKey, restaurant->AssetName()});
                if (restaurant->restaurantUnderConstruction) continue;
                for (const IngredientSO* ingredient : restaurant->GetAllIngredients()) add(ingredient);
                for (const ToolSO* tool : restaurant->GetAllTools()) add(tool);
            }
        }
        return keys;
    }
};

TEST_F(RestaurantTextsTest, EveryNameTheContentShowsHasATextInEveryLanguage) {
    auto keys = NamedKeys();
    ASSERT_FALSE(keys.empty());
    for (const auto& [language, table] : Localization::Tables()) {
        if (language == "Key") continue;
        for (const auto& [key, asset] : keys) {
            auto text = table[key];
            EXPECT_TRUE(text && !text->empty())
                << language << ": " << asset << " names \"" << key << "\", which has no text";
        }
    }
}

}  // namespace
