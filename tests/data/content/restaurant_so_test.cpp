// The world tree after linking: back-links, the full ingredient and tool lists in zone order.
#include "data/content/restaurant_so.h"

#include "data/content/ingredient_so.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/level_so.h"
#include "data/content/tool_so.h"
#include "data/content/world_settings_so.h"
#include "support/game_content_fixture.h"
#include "support/mini_content.h"

namespace {

// Checks a linked restaurant against the small test content tree. The fixture loads that tree
// before each test and looks up Diner; the tests then compare its flattened lists, its back-links
// and its recommended upgrades. Names turns a list of asset pointers into asset names, so an
// expected order can be written as text and a mismatch prints readable names.
template <class T>
std::vector<std::string> Names(const std::vector<T*>& items) {
    std::vector<std::string> names;
    for (auto* i : items) names.push_back(i->AssetName());
    return names;
}

class RestaurantTest : public GameContentTest {
protected:
    void SetUp() override {
        LoadTexts(MiniContentFiles());
        diner = db.Get<RestaurantSO>("Diner");
    }
    RestaurantSO* diner = nullptr;
};

TEST_F(RestaurantTest, FullListsGoZoneAfterZoneWithEachPlateToolFirst) {
    EXPECT_EQ(Names(diner->GetAllTools()),
              (std::vector<std::string>{"EggPlate", "Pan", "Toaster", "Glass", "Juicer", "IceBox"}));
    EXPECT_EQ(Names(diner->GetAllIngredients()),
              (std::vector<std::string>{"Egg", "Cheese", "Bacon", "Bread", "Avocado", "Orange"}));
    EXPECT_EQ(Names(diner->GetTools(1)), (std::vector<std::string>{"Glass", "Juicer", "IceBox"}));
    // Diner has two zones, numbered 0 and 1, so 2 is one past the end and -1 lies before the
    // start; both must give an empty list.
    EXPECT_TRUE(diner->GetTools(2).empty());
    EXPECT_TRUE(diner->GetIngredients(-1).empty());
    EXPECT_EQ(diner->GetAllPlateTypes(), (std::vector<PlateType>{PlateType::Egg, PlateType::OrangeJuice}));
}

TEST_F(RestaurantTest, LinkingSetsEveryBackLink) {
    auto* world = db.Get<WorldSettingsSO>("World0");
    EXPECT_EQ(diner->worldSettings, world);
    for (LevelSO* slot : diner->restaurantLevels) {
        EXPECT_EQ(slot->restaurant, diner);
        for (LevelDifficultySO* variant : slot->levelDifficulty) EXPECT_EQ(variant->level, slot);
    }
    EXPECT_EQ(db.Get<LevelDifficultySO>("Diner.L3.1")->LevelNumber(), 3);
    EXPECT_EQ(GameWorlds(db), std::vector<WorldSettingsSO*>{world});
}

TEST_F(RestaurantTest, RecommendationsNamePositionsInTheFullLists) {
    ASSERT_EQ(diner->RecommendedTools().size(), 1u);
    // UpgradeIndex counts across all zones: 0 is EggPlate, 1 is Pan. Changing the list order would
    // make the same recommendation point at another tool.
    EXPECT_EQ(diner->GetAllTools()[diner->RecommendedTools()[0].UpgradeIndex]->AssetName(), "Pan");
    EXPECT_EQ(diner->RecommendedTools()[0].UpgradeLevel, 2);
}

}  // namespace
