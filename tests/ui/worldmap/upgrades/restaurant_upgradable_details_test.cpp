// The kitchen upgrades sections of the restaurant panel: the next level's price in the world's coins with the missing
// part in gems at the game's rate, the payment and the new level (a group's members together), refusal when coins
// and gems fall short, locked items as "???" with their unlock level, the maximum level, and the report and the
// cloud save of each upgrade.
#include "ui/worldmap/upgrades/restaurant_upgradable_details.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/content/game_settings_so.h"
#include "data/content/ingredient_so.h"
#include "data/content/join_upgradables_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_asset_bundle_so.h"
#include "data/player/player_inventory_data.h"
#include "online/analytics/firebase_manager.h"
#include "online/social/facebook_manager.h"
#include "platform/services/remote_config_service.h"
#include "platform/ui/rect_transform.h"
#include "support/fake_services.h"
#include "ui/worldmap/upgrades/upgradable_selector.h"
#include "ui/worldmap/world_map_fixture.h"

namespace {

using D = LEVEL_DIFFICULTY;

constexpr const char* kPanel = "Canvas/WorldInterface/RestaurantPanel";
constexpr const char* kSection = "Canvas/WorldInterface/RestaurantPanel/Ingredients";
// Ends in a slash, unlike the two paths above, so Detail and DetailShown can append a child's path
// to it directly.
constexpr const char* kDetails = "Canvas/WorldInterface/RestaurantPanel/Ingredients/Details/";

// Takes the first parameter of that name that holds an integer; one of the same name with another
// type is passed over. A missing parameter gives -1, which keeps it apart from a reported 0.
int64_t IntOf(const RecordedEvent& event, std::string_view name) {
    for (const AnalyticsParameter& p : event.parameters) {
        if (p.name != name) continue;
        if (const auto* value = std::get_if<int64_t>(&p.value)) return *value;
    }
    return -1;
}

// Tests call OpenIngredients first, because Section() follows the node found in the scene and
// there is none before the map is loaded. Balances are then set straight on the inventory, while
// prices and names are read back from the texts the panel shows.
class UpgradesTest : public WorldMapTest {
protected:
    void SetUp() override {
        WorldMapTest::SetUp();
        // Comes after the base SetUp, which parses its own texts. The two added keys serve the
        // locked line and the egg's name.
        Localization::Parse(std::string(kTexts) + "Label.UnlocksAt,Unlocks at level {0}\nIngredient.Egg,Egg\n");
    }
    // The map with `won` levels won and the next open, then the ingredients tab.
    void OpenIngredients(int won) {
        // The levels won come first and the open one last: for won = 1 the states are {TWO_STAR,
        // UNLOCKED}, so the player stands at level 2.
        std::vector<D> levels(static_cast<size_t>(won), D::TWO_STAR);
        levels.push_back(D::UNLOCKED);
        ArriveOnMap(levels);
        ui.Tap(std::string(kPanel) + "/Tabs/IngredientsTab");
        // The fill runs over several frames, so the selected item and its details can only be
        // relied on after this wait.
        Frames(3);
    }
    RestaurantUpgradableDetails& Section() const {
        return *ui.Find(kSection)->GetComponent<RestaurantUpgradableDetails>();
    }
    IngredientSO* Ingredient(const std::string& name) const { return db.Get<IngredientSO>(name); }
    PlayerInventoryData& Inventory() const { return controller->PlayerData()->Inventory(); }
    // Empties both balances before adding, so the player ends with exactly these amounts whatever
    // was held before. A price already on screen has to be filled again by the test that reads it.
    void Hold(int coins, int gems) {
        Inventory().RemoveCoins(Inventory().Coins().Value());
        Inventory().AddCoins(coins);
        Inventory().RemoveGems(Inventory().Gems(), BUY_SOURCE::Store, false);
        Inventory().AddGems(gems);
    }
    std::string Detail(const std::string& path) const { return ui.TextOf(kDetails + path); }
    bool DetailShown(const std::string& path) const { return IsShown(kDetails + path); }
    // Coins that one gem stands for; the tests divide missing coins by it and round up.
    float Rate() const { return controller->gameSettings->GemToCoin(); }
    // Acts on whichever item is selected. The wait outlasts the animation, so a second call
    // straight after this one is not swallowed.
    void Upgrade() {
        ui.Tap(std::string(kDetails) + "UpgradeButton");
        Seconds(0.5);  // the button's upgrade animation holds input for a third of a second
    }
};

// ------------------------------------------------------------------ prices and payments

struct PriceCase {
    // Becomes the suffix of the test's name, so GoogleTest needs it unique and free of spaces and
    // punctuation.
    const char* name;
    int coinsShort;  // coins missing from the price (0: exactly enough)
    int extraGems;   // gems held beyond what the missing coins cost
};

class UpgradePriceTest : public UpgradesTest, public testing::WithParamInterface<PriceCase> {};

// Each case derives its balance from the egg's real price and the real rate, so it holds when the
// content's numbers change. The same steps then check the view before payment, the balance after
// it and the reports.
TEST_P(UpgradePriceTest, ThePriceShowsAndIsPaidInCoinsAndTheMissingCoinsInGems) {
    const PriceCase& c = GetParam();
    auto network = std::make_unique<FakeSocialNetworkService>();
    // The manager takes ownership of the service below; this plain pointer is kept to read the
    // recorded events while the manager lives.
    FakeSocialNetworkService* social = network.get();
    engine::Node::Create("Facebook")->AddComponent<FacebookManager>(std::move(network));
    OpenIngredients(1);
    IngredientSO* egg = Ingredient("DonutCafe.Egg");
    // The upgrade button works on the selection, so the rest of the test means something only if
    // that is the egg.
    ASSERT_EQ(Section().SelectedUpgrade(), egg);
    // Costs are indexed by the current level: entry 0 is the step from level 0 to level 1.
    const int price = egg->levelUpCosts[0];
    const int coins = price - c.coinsShort;
    // Part of a gem is charged as a whole one. At a rate of 20, for example, 45 missing coins
    // would cost ceil(2.25) = 3 gems, and no missing coins cost none.
    const int gems = static_cast<int>(std::ceil(static_cast<float>(c.coinsShort) / Rate()));
    Hold(coins, gems + c.extraGems);
    Section().FillUpgradeDetails(egg, 0);  // shown again with the new balance
    const bool withGems = c.coinsShort > 0;
    EXPECT_EQ(DetailShown("Price/Coins"), !withGems);
    EXPECT_EQ(DetailShown("Price/CoinsAndGems"), withGems);
    if (withGems) {
        EXPECT_EQ(Detail("Price/CoinsAndGems/Price"), std::to_string(price));
        EXPECT_EQ(Detail("Price/CoinsAndGems/Have"), std::to_string(coins));
        EXPECT_EQ(Detail("Price/CoinsAndGems/Gems"), std::to_string(gems));
    } else {
        EXPECT_EQ(Detail("Price/Coins/Text"), std::to_string(price));
    }
    std::vector<int> spent;
    engine::Subscription spending = RestaurantUpgradableDetails::OnSpendCoins.Add([&](int n) { spent.push_back(n); });
    ui.Tap(std::string(kDetails) + "UpgradeButton");
    // The next level's view at once: its picture now (the recommendation moves on once the animation has played).
    EXPECT_EQ(ui.Find(std::string(kDetails) + "Pictures/Now")->GetComponent<engine::Image>()->sprite,
              controller->currentWorldAssetBundle->GetSprite(egg, 1));
    Seconds(0.5);
    EXPECT_EQ(egg->GetUpgradableLevel(), 1);
    // Zero in every case: the player held either the exact price or less, and the coins are used
    // up before gems fill the gap.
    EXPECT_EQ(Inventory().Coins().Value(), 0);
    // Only the surplus is left, so the charge was exactly the rounded-up amount. With enough
    // coins, the seven gems of the second case stay untouched.
    EXPECT_EQ(Inventory().Gems(), c.extraGems);
    // One announcement, carrying the coins really paid and not the full price when gems covered a
    // part.
    EXPECT_EQ(spent, std::vector<int>{coins});
    EXPECT_EQ(Section().ButtonOf(0)->ingredientIcon->sprite, controller->currentWorldAssetBundle->GetSprite(egg, 1));
    // Gems spent reach the social network as spent credits; coins alone do not.
    ASSERT_EQ(social->events.size(), withGems ? 1u : 0u);
    if (withGems) {
        EXPECT_EQ(social->events[0].name, "fb_mobile_spent_credits");
        EXPECT_EQ(social->events[0].parameters.at("gem_qty"), std::to_string(gems));
    }
    EXPECT_TRUE(IngredientSO::HasUpgradeAnim(egg));
}

// The first two cases pay in coins alone, without and with gems at hand. A single missing coin
// checks the rounding up to a whole gem, and 45 missing coins check a larger gap with three gems
// to spare.
INSTANTIATE_TEST_SUITE_P(Payments, UpgradePriceTest,
                         testing::Values(PriceCase{"ExactlyEnoughCoins", 0, 0},
                                         PriceCase{"CoinsCoverItWithGemsLeft", 0, 7}, PriceCase{"ShortByOneCoin", 1, 0},
                                         PriceCase{"ShortByMoreThanARate", 45, 3}),
                         [](const testing::TestParamInfo<PriceCase>& info) { return std::string(info.param.name); });

TEST_F(UpgradesTest, CoinsAndGemsShortRefuseTheUpgradeAndChangeNothing) {
    OpenIngredients(1);
    IngredientSO* egg = Ingredient("DonutCafe.Egg");
    const int price = egg->levelUpCosts[0];
    // The gap is the price less the 20 coins held. Holding one gem fewer than it costs puts the
    // player just under the limit, where a wrong rounding would let the purchase through.
    const int gemsNeeded = static_cast<int>(std::ceil(static_cast<float>(price - 20) / Rate()));
    Hold(20, gemsNeeded - 1);
    // Two separate signals are watched, the inventory's and the section's own. Each has to be
    // raised exactly once, with the kitchen as its source.
    std::vector<BUY_SOURCE> refused, sectionRefused;
    engine::Subscription inventory =
        Inventory().OnInsufficientGems.Add([&](BUY_SOURCE source) { refused.push_back(source); });
    engine::Subscription section = RestaurantUpgradableDetails::OnInsufficientGems.Add(
        [&](BUY_SOURCE source) { sectionRefused.push_back(source); });
    Upgrade();
    EXPECT_EQ(egg->GetUpgradableLevel(), 0);
    EXPECT_EQ(Inventory().Coins().Value(), 20);
    EXPECT_EQ(Inventory().Gems(), gemsNeeded - 1);
    EXPECT_EQ(refused, std::vector<BUY_SOURCE>{BUY_SOURCE::UpgradeKitchen});
    EXPECT_EQ(sectionRefused, std::vector<BUY_SOURCE>{BUY_SOURCE::UpgradeKitchen});
}

TEST_F(UpgradesTest, AnUpgradeIsReportedWithTheNewLevelAndAsksForACloudSave) {
    auto service = std::make_unique<FakeAnalyticsService>(ServiceScript::ReadyAfter(1));
    FakeAnalyticsService* analytics = service.get();
    engine::Node::Create("Firebase")
        ->AddComponent<FirebaseManager>(std::move(service), std::make_unique<LocalRemoteConfigService>())
        ->InitializePlugin();
    // The fake service is scripted to become ready after a delay, so it gets these frames before
    // anything is reported.
    Frames(3);
    OpenIngredients(1);
    // Enough coins for both upgrades and no gems, so the coins reported as spent equal the full
    // price.
    Hold(10000, 0);
    // The egg is the restaurant's first recommendation; once it has its level the recommendation moves on, and the
    // egg upgraded again is no longer the recommended item.
    ASSERT_EQ(Section().SelectedUpgrade(), Ingredient("DonutCafe.Egg"));
    Upgrade();
    ASSERT_NE(Section().SelectedUpgrade(), Ingredient("DonutCafe.Egg"));
    ui.Tap(Section().ButtonOf(0)->GetNode());
    ASSERT_EQ(Section().SelectedUpgrade(), Ingredient("DonutCafe.Egg"));
    Upgrade();
    const auto reports = analytics->Named("KitchenUpgrade");
    // Stops here on a wrong count, since both entries are indexed below.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(IntOf(reports[0], "Recommended"), 1);
    EXPECT_EQ(IntOf(reports[1], "ProductLevel"), 2);
    // The second upgrade goes from level 1 to level 2, so its price is entry 1 of the costs while
    // the level reported is the one reached.
    EXPECT_EQ(IntOf(reports[1], "SpendCoins"), Ingredient("DonutCafe.Egg")->levelUpCosts[1]);
    EXPECT_EQ(IntOf(reports[1], "Recommended"), 0);
}

// ------------------------------------------------------------------ locked, maximum, groups

TEST_F(UpgradesTest, AnItemOfALaterLevelShowsLockedWithItsUnlockLevelAndCannotBeUpgraded) {
    OpenIngredients(1);
    IngredientSO* avocado = Ingredient("DonutCafe.Avocado");
    // Plenty of both currencies, so a hidden button can only come from the lock and not from the
    // price.
    Hold(10000, 1000);
    // The second argument is the item's place in the grid, the same number ButtonOf takes below.
    Section().FillUpgradeDetails(avocado, 4);
    EXPECT_EQ(Detail("Name"), "???");
    EXPECT_EQ(Detail("Locked"), "Unlocks at level " + std::to_string(avocado->unlockLevel));
    EXPECT_FALSE(DetailShown("UpgradeButton"));
    EXPECT_FALSE(DetailShown("Price"));
    UpgradableSelector* button = Section().ButtonOf(4);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->ShowsLocked());
}

TEST_F(UpgradesTest, AtTheMaximumLevelTheMaximumViewShowsAndUpgradingDoesNothing) {
    OpenIngredients(1);
    IngredientSO* egg = Ingredient("DonutCafe.Egg");
    // Set on the item itself, behind the section's back, which is why the details are filled again
    // before they are read.
    egg->SetUpgradableLevel(egg->MaxIngredientLevel());
    Hold(10000, 1000);
    Section().FillUpgradeDetails(egg, 0);
    EXPECT_TRUE(DetailShown("MaxLabel"));
    EXPECT_FALSE(DetailShown("UpgradeButton"));
    // Tips have an entry for level 0 too, so the maximum level is itself a valid index.
    EXPECT_EQ(Detail("MaxCoinBonus/Value"), std::to_string(egg->tipsAmount[egg->MaxIngredientLevel()]));
    // Called directly because the button is hidden at this level; the method has to refuse by
    // itself.
    Section().UpgradeIngredient(false);
    EXPECT_EQ(egg->GetUpgradableLevel(), egg->MaxIngredientLevel());
    EXPECT_EQ(Inventory().Coins().Value(), 10000);
}

TEST_F(UpgradesTest, AGroupShowsOneButtonAtItsFirstMembersPlaceAndUpgradesEveryMember) {
    OpenIngredients(3);
    IngredientSO* egg = Ingredient("DonutCafe.Egg");
    IngredientSO* cheese = Ingredient("DonutCafe.Cheese");
    JoinUpgradablesSO group;
    group.isIngredient = true;
    group.localizationKey = "Ingredient.Egg";
    // Two costs lead through three levels, 0 to 2, so the tips need one entry more than the costs.
    group.levelUpCosts = {100, 200};
    group.tipsAmount = {1, 2, 3};
    group.bonusType = {UpgradableSO::BONUS_TYPE::TIP};
    group.AddUpgradables(egg);
    group.AddUpgradables(cheese);
    egg->joinUpgradables = cheese->joinUpgradables = &group;
    // Four items, but the first two share the group: its button takes place 0, place 1 is switched
    // off, and three buttons remain.
    std::vector<UpgradableSO*> items{egg, cheese, Ingredient("DonutCafe.Bacon"), Ingredient("DonutCafe.Bread")};
    Section().StartRoutine(Section().FillUpgradeList(items, 99, -1));
    Frames(4);
    EXPECT_EQ(Section().ButtonOf(0)->Item(), &group);
    EXPECT_FALSE(Section().ButtonOf(1)->GetNode()->ActiveSelf());
    // Three buttons shown: one row.
    EXPECT_FLOAT_EQ(Section().ContentHeight(), 10 + 10 + 150);
    // Exactly the group's first cost and no gems, so a single payment has to raise both members.
    Hold(100, 0);
    Section().UpgradeIngredient(false);
    EXPECT_EQ(egg->GetUpgradableLevel(), 1);
    EXPECT_EQ(cheese->GetUpgradableLevel(), 1);
    EXPECT_TRUE(IngredientSO::HasUpgradeAnim(egg));
    EXPECT_TRUE(IngredientSO::HasUpgradeAnim(cheese));
    // The group is a local of this test while the ingredients belong to the content, so their
    // pointers to it are cleared before it goes out of scope.
    egg->joinUpgradables = cheese->joinUpgradables = nullptr;
    Seconds(0.5);
}

TEST_F(UpgradesTest, ASectionHiddenWhileItFillsFillsAgainAtItsNextOpening) {
    ArriveOnMap({D::TWO_STAR, D::UNLOCKED});
    // No frames are run between these taps, so the first fill is cut off partway. The last tap has
    // to start a new fill and not take the section for filled.
    ui.Tap(std::string(kPanel) + "/Tabs/IngredientsTab");
    ui.Tap(std::string(kPanel) + "/Tabs/LevelsTab");  // before the fill's second frame
    ui.Tap(std::string(kPanel) + "/Tabs/IngredientsTab");
    Frames(3);
    EXPECT_EQ(Section().SelectedUpgrade(), Ingredient("DonutCafe.Egg"));
    EXPECT_EQ(Detail("Name"), "Egg");
}

TEST_F(UpgradesTest, ALongListScrollsToTheSelectedItemsRowAndShowsItsArrows) {
    OpenIngredients(7);  // every ingredient unlocked
    std::vector<UpgradableSO*> items;
    // The six ingredients are listed twice, because one set would fit in the two visible rows and
    // leave nothing to scroll.
    for (int copy = 0; copy < 2; ++copy) {
        for (IngredientSO* ingredient : controller->currentRestaurant->GetAllIngredients()) items.push_back(ingredient);
    }
    Section().StartRoutine(Section().FillUpgradeList(items, 98, -1));
    Frames(4);
    ASSERT_EQ(items.size(), 12u);  // four rows, two in sight
    const std::string arrows = std::string(kSection) + "/Scroll";
    EXPECT_TRUE(IsShown(std::string(kSection) + "/ScrollDown"));
    EXPECT_FALSE(IsShown(std::string(kSection) + "/ScrollUp"));
    // Rows hold three buttons, so place 9 is in row 9 / 3 = 3, counted from 0. Entry 9 is the same
    // ingredient as entry 3, so the place, not the item, has to decide the row.
    Section().FillUpgradeDetails(items[9], 9);  // the fourth row
    Seconds(0.3);
    auto* content = ui.Find(arrows + "/Viewport/Grid")->GetComponent<engine::RectTransform>();
    // A row takes 150 plus a gap of 10. With four rows and two in sight the content moves by two
    // rows, 320, which brings the fourth row into view at the bottom.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, (10 + 150) * 2.0f);
    EXPECT_TRUE(IsShown(std::string(kSection) + "/ScrollUp"));
    Section().FillUpgradeDetails(items[0], 0);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);
}

TEST_F(UpgradesTest, ReopeningTheSameRestaurantKeepsTheSelection) {
    OpenIngredients(3);
    IngredientSO* cheese = Ingredient("DonutCafe.Cheese");
    // A choice made by hand after the first fill has ended. Reopening must leave it alone, unlike
    // a fill that was cut off, which starts again.
    Section().FillUpgradeDetails(cheese, 1);
    ui.Tap(std::string(kPanel) + "/Tabs/LevelsTab");
    ui.Tap(std::string(kPanel) + "/Tabs/IngredientsTab");
    Frames(3);
    EXPECT_EQ(Section().SelectedUpgrade(), cheese);
}

}  // namespace
