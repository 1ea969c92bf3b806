// The restaurant panel's recommended upgrade: the ordered walks (the ingredients' one counting an item available a
// level early), the walk without an order, the tab badges of a restaurant's first check, the marked and selected
// item of each list moving on after an upgrade, and the fully upgraded restaurant recorded once.
#include "ui/worldmap/restaurant_panel_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/content/ingredient_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/tool_so.h"
#include "data/content/world_asset_bundle_so.h"
#include "data/player/player_inventory_data.h"
#include "data/player/restaurant_data.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/image.h"
#include "ui/worldmap/upgrades/restaurant_upgradable_details.h"
#include "ui/worldmap/upgrades/upgradable_selector.h"
#include "ui/worldmap/world_map_fixture.h"

namespace {

using D = LEVEL_DIFFICULTY;

constexpr const char* kPanel = "Canvas/WorldInterface/RestaurantPanel";

class RecommendedUpgradeTest : public WorldMapTest {
protected:
    // The map with the first `won` levels of the café won and the next one open.
    void Arrive(int won) {
        std::vector<D> levels(static_cast<size_t>(won), D::TWO_STAR);
        levels.push_back(D::UNLOCKED);
        ArriveOnMap(levels);
    }
    RestaurantPanelController& Panel() const { return *ui.Find(kPanel)->GetComponent<RestaurantPanelController>(); }
    RestaurantSO& Cafe() const { return *controller->currentRestaurant; }
    std::vector<UpgradableSO*> Items(bool ingredients) const {
        std::vector<UpgradableSO*> items;
        if (ingredients) {
            for (IngredientSO* item : Cafe().GetAllIngredients()) items.push_back(item);
        } else {
            for (ToolSO* item : Cafe().GetAllTools()) items.push_back(item);
        }
        return items;
    }
    // A recommendation as a name: "" for nothing, "*" for something without a particular item.
    std::string Named(int recommendation, bool ingredients) const {
        if (recommendation == -1) return "";
        if (recommendation == RestaurantPanelController::kSomethingToUpgrade) return "*";
        return Items(ingredients).at(static_cast<size_t>(recommendation))->AssetName();
    }
    void SetLevels(const std::map<std::string, int>& levels) {
        for (bool ingredients : {true, false}) {
            for (UpgradableSO* item : Items(ingredients)) {
                if (auto it = levels.find(item->AssetName()); it != levels.end()) item->SetUpgradableLevel(it->second);
                if (auto all = levels.find("*"); all != levels.end()) item->SetUpgradableLevel(all->second);
            }
        }
    }
    bool Ribbon(const std::string& section, int index) const {
        auto* details = ui.Find(std::string(kPanel) + "/" + section)->GetComponent<RestaurantUpgradableDetails>();
        UpgradableSelector* button = details->ButtonOf(index);
        return button && button->recommendedRibbon && button->recommendedRibbon->ActiveSelf();
    }
};

struct WalkCase {
    const char* name;
    int won;                            // levels won: the last unlocked level's index
    std::map<std::string, int> levels;  // item levels ("*": every item)
    const char* ingredient;             // the recommendation's item, "" for none
    const char* tool;
    bool upgraded;  // the restaurant is recorded as fully upgraded
};

class RecommendedWalkTest : public RecommendedUpgradeTest, public testing::WithParamInterface<WalkCase> {};

TEST_P(RecommendedWalkTest, TheFirstListedItemBelowItsLevelIsRecommendedInEachList) {
    const WalkCase& c = GetParam();
    Arrive(c.won);
    SetLevels(c.levels);
    int upgradedEvents = 0;
    engine::Subscription upgraded = RestaurantPanelController::OnRestaurantUpgraded.Add([&] { ++upgradedEvents; });
    std::vector<int> ingredientEvents, toolEvents;
    engine::Subscription ingredients =
        RestaurantPanelController::OnRecommendedIngredientFound.Add([&](int i) { ingredientEvents.push_back(i); });
    engine::Subscription tools =
        RestaurantPanelController::OnRecommendedToolFound.Add([&](int i) { toolEvents.push_back(i); });
    Panel().CheckRecommendedUpgrade();
    Panel().CheckRecommendedUpgrade();
    EXPECT_EQ(Named(Panel().IngredientUpgrade(), true), c.ingredient);
    EXPECT_EQ(Named(Panel().ToolUpgrade(), false), c.tool);
    EXPECT_EQ(ingredientEvents, std::vector<int>(2, Panel().IngredientUpgrade()));
    EXPECT_EQ(toolEvents, std::vector<int>(2, Panel().ToolUpgrade()));
    const bool nothing = std::string(c.ingredient).empty() && std::string(c.tool).empty();
    EXPECT_EQ(controller->NothingToUpgrade, nothing);
    EXPECT_EQ(Progress().CurrentRestaurantData()->RestaurantUpgraded(), c.upgraded);
    EXPECT_EQ(upgradedEvents, c.upgraded ? 1 : 0) << "recorded once";
}

INSTANTIATE_TEST_SUITE_P(
    Walks, RecommendedWalkTest,
    testing::Values(WalkCase{"AFreshCafeStartsWithTheEggAndThePan", 1, {}, "DonutCafe.Egg", "DonutCafe.Pan", false},
                    // The cheese unlocks at level 2: the ordered ingredient walk offers it from level 1 already,
                    // while the juice glass of level 2 waits, so the tools go on to the egg plate's second level.
                    WalkCase{"AnIngredientALevelEarlyButNoToolEarly",
                             1,
                             {{"DonutCafe.Egg", 1}, {"DonutCafe.Pan", 1}, {"DonutCafe.EggPlate", 1}},
                             "DonutCafe.Cheese",
                             "DonutCafe.EggPlate",
                             false},
                    WalkCase{"LockedEntriesAreSkipped",
                             1,
                             {{"DonutCafe.Egg", 1}, {"DonutCafe.Cheese", 1}},
                             "DonutCafe.Egg",
                             "DonutCafe.Pan",
                             false},
                    WalkCase{"EverythingUpgradedAndAvailable", 7, {{"*", 3}}, "", "", true},
                    // Nothing is left to buy now, but the avocado of level 7 is still locked: not recorded yet.
                    WalkCase{"EverythingUpgradedButAListedItemLocked", 3, {{"*", 3}}, "", "", false}),
    [](const testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

TEST_F(RecommendedUpgradeTest, WithoutAnOrderAnAvailableItemBelowItsMaximumIsSomethingButNoParticularItem) {
    Arrive(1);
    const std::vector<UpgradeRecommendation> ingredientsOrder = Cafe().recommendedIngredientsOrder;
    const std::vector<UpgradeRecommendation> toolsOrder = Cafe().recommendedToolsOrder;
    Cafe().recommendedIngredientsOrder.clear();
    Cafe().recommendedToolsOrder.clear();
    Panel().CheckRecommendedUpgrade();
    EXPECT_EQ(Named(Panel().IngredientUpgrade(), true), "*");
    EXPECT_EQ(Named(Panel().ToolUpgrade(), false), "*");
    // The egg at its maximum: the cheese of level 2 counts as locked at level 1 here, unlike in the ordered walk.
    SetLevels({{"DonutCafe.Egg", 3}});
    Panel().CheckRecommendedUpgrade();
    EXPECT_EQ(Named(Panel().IngredientUpgrade(), true), "");
    EXPECT_FALSE(controller->NothingToUpgrade) << "the tools still have something";
    ui.Tap(std::string(kPanel) + "/Tabs/IngredientsTab");
    Frames(3);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(Ribbon("Ingredients", i)) << i;
    Cafe().recommendedIngredientsOrder = ingredientsOrder;
    Cafe().recommendedToolsOrder = toolsOrder;
}

TEST_F(RecommendedUpgradeTest, TheBadgesShowOnArrivalAndTheMarkedItemMovesOnAfterEachUpgrade) {
    Arrive(1);
    const std::string tabs = std::string(kPanel) + "/Tabs/";
    EXPECT_TRUE(IsShown(tabs + "IngredientsTab/Badge"));
    EXPECT_TRUE(IsShown(tabs + "ToolsTab/Badge"));
    EXPECT_FALSE(controller->NothingToUpgrade);

    ui.Tap(tabs + "IngredientsTab");
    Frames(3);
    EXPECT_FALSE(IsShown(tabs + "IngredientsTab/Badge")) << "selecting a section hides its badge";
    auto& section = *ui.Find(std::string(kPanel) + "/Ingredients")->GetComponent<RestaurantUpgradableDetails>();
    EXPECT_EQ(section.SelectedUpgrade()->AssetName(), "DonutCafe.Egg");
    EXPECT_TRUE(Ribbon("Ingredients", 0));

    PlayerInventoryData& inventory = controller->PlayerData()->Inventory();
    inventory.AddCoins(10000);
    ui.Tap(std::string(kPanel) + "/Ingredients/Details/UpgradeButton");
    Seconds(0.5);  // the button's upgrade animation, after which the panel looks again
    EXPECT_FALSE(Ribbon("Ingredients", 0));
    EXPECT_TRUE(Ribbon("Ingredients", 1));
    EXPECT_EQ(section.SelectedUpgrade()->AssetName(), "DonutCafe.Cheese");

    // The tools list marks its own recommendation; later checks leave the tools badge as it was.
    EXPECT_TRUE(IsShown(tabs + "ToolsTab/Badge"));
    ui.Tap(tabs + "ToolsTab");
    Frames(3);
    auto& tools = *ui.Find(std::string(kPanel) + "/Tools")->GetComponent<RestaurantUpgradableDetails>();
    EXPECT_EQ(tools.SelectedUpgrade()->AssetName(), "DonutCafe.Pan");
    EXPECT_TRUE(Ribbon("Tools", 1));
    EXPECT_FALSE(Ribbon("Tools", 0));
}

TEST_F(RecommendedUpgradeTest, ReopeningTheSameRestaurantRunsNoCheckAndKeepsTheBadges) {
    Arrive(1);
    const std::string tabs = std::string(kPanel) + "/Tabs/";
    ui.Tap(tabs + "IngredientsTab");
    Frames(3);
    int checks = 0;
    engine::Subscription counted = RestaurantPanelController::OnRecommendedIngredientFound.Add([&](int) { ++checks; });
    ui.Tap(std::string(kPanel) + "/CloseButton");
    Seconds(1);
    Panel().SetRestaurant(nullptr, Panel().FirstLevelIndex(), 0);
    Frames(3);
    EXPECT_EQ(checks, 0);
    EXPECT_FALSE(IsShown(tabs + "IngredientsTab/Badge"));
    EXPECT_TRUE(IsShown(tabs + "ToolsTab/Badge"));
}

// The ingredients and tools tabs show the shown restaurant's own first ingredient and first tool that the player
// already has (an item unlocked at a later level is skipped), as drawable pictures; a tab whose items are all still
// locked shows none.
struct TabIconsCase {
    const char* name;
    int restaurant;
    size_t locked;  // how many of the first ingredients and tools unlock only at the third level
};
void PrintTo(const TabIconsCase& c, std::ostream* os) {
    *os << c.name;
}
class TabIconsTest : public WorldMapTest, public testing::WithParamInterface<TabIconsCase> {};

TEST_P(TabIconsTest, TheTabsShowTheRestaurantsFirstUnlockedIngredientAndTool) {
    const TabIconsCase& c = GetParam();
    engine::SpriteLibrary library;
    ASSERT_TRUE(library.LoadDefault());
    const RestaurantSO& shown = *controller->worldSettings[0]->restaurants[c.restaurant];
    const std::vector<IngredientSO*> ingredients = shown.GetAllIngredients();
    const std::vector<ToolSO*> tools = shown.GetAllTools();
    for (size_t i = 0; i < c.locked; ++i) {
        if (i < ingredients.size()) ingredients[i]->unlockLevel = 3;
        if (i < tools.size()) tools[i]->unlockLevel = 3;
    }
    ArriveOnMap({D::UNLOCKED}, c.restaurant);  // the last unlocked level is the first
    ASSERT_EQ(controller->currentRestaurant, &shown);
    const WorldAssetBundleSO& art = *controller->currentWorldAssetBundle;
    const std::string tabs = std::string(kPanel) + "/Tabs/";
    auto expect = [&](const std::string& tab, const UpgradableSO* first) {
        engine::Node* icon = ui.Find(tabs + tab + "/Icon");
        ASSERT_NE(icon, nullptr) << tab;
        EXPECT_EQ(icon->ActiveSelf(), first != nullptr) << tab;
        if (!first) return;
        const std::string& sprite = icon->GetComponent<engine::Image>()->sprite;
        EXPECT_EQ(sprite, art.GetSprite(first, 0)) << tab;
        EXPECT_TRUE(library.Has(sprite)) << sprite;
    };
    expect("IngredientsTab", c.locked < ingredients.size() ? ingredients[c.locked] : nullptr);
    expect("ToolsTab", c.locked < tools.size() ? tools[c.locked] : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Restaurants, TabIconsTest,
                         testing::Values(TabIconsCase{"Cafe", 0, 0}, TabIconsCase{"BurgerJoint", 1, 0},
                                         TabIconsCase{"Pizzeria", 2, 0}, TabIconsCase{"FirstItemsLocked", 1, 1},
                                         TabIconsCase{"AllLocked", 0, 99}),
                         [](const testing::TestParamInfo<TabIconsCase>& info) { return std::string(info.param.name); });

}  // namespace
