// Customer kinds per world, and the world's upgrade pictures by item and level.
#include "data/content/customers_so.h"

#include "data/content/join_upgradables_so.h"
#include "data/content/tool_so.h"
#include "data/content/world_asset_bundle_so.h"
#include "support/game_content_fixture.h"
#include "support/mini_content.h"

namespace {

// Checks two lookups: which customer kinds a world may use, and which picture an item shows at an
// upgrade level. GetCustomers takes entries from the front of one list up to the world's count.
// GetSprite goes from an item to its zone, its position there and then the level. Both give an
// empty answer when there is no entry, and a world without a count is also logged. The bundle is
// filled by hand, so its indices must fit the positions in the mini content.
TEST(CustomersTest, AWorldUsesTheFirstKindsItsEntryAllows) {
    LogCapture log;
    CustomersSO customers;
    customers.customers = {"Customers/Customer1", "Customers/Customer2", "Customers/Customer3", "Customers/Customer4"};
    customers.maxCustomersWorld = {3, 4, 9};
    EXPECT_EQ(customers.GetCustomers(0),
              (std::vector<std::string>{"Customers/Customer1", "Customers/Customer2", "Customers/Customer3"}));
    EXPECT_EQ(customers.GetCustomers(1).size(), 4u);
    EXPECT_EQ(customers.GetCustomers(2).size(), 4u);  // never past the list
    EXPECT_TRUE(customers.GetCustomers(3).empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no customer count for world 3"));
}

class WorldAssetBundleTest : public GameContentTest {
protected:
    void SetUp() override {
        LoadTexts(MiniContentFiles());
        ZonesIcons eggs;
        eggs.plate.plate.upgradableSprites = {"EggPlate0", "EggPlate1"};
        // Pictures are set only at index 2, the position under which Bacon is looked up.
        eggs.plate.ingredients.resize(5);
        eggs.plate.ingredients[2].upgradableSprites = {"Bacon0", "Bacon1", "Bacon2"};
        eggs.tools.resize(2);
        eggs.tools[1].upgradableSprites = {"Toaster0"};
        bundle.restaurantIcons.push_back({{eggs}});
    }
    std::string Sprite(const char* item, int level) { return bundle.GetSprite(db.Get<UpgradableSO>(item), level); }
    WorldAssetBundleSO bundle;
};

TEST_F(WorldAssetBundleTest, PicturesAreFoundByZonePositionAndLevel) {
    EXPECT_EQ(Sprite("Bacon", 2), "Bacon2");
    EXPECT_EQ(Sprite("Diner.Toppings", 1), "Bacon1");  // a group shows its first member
    EXPECT_EQ(Sprite("EggPlate", 1), "EggPlate1");
    EXPECT_EQ(Sprite("Toaster", 0), "Toaster0");
    EXPECT_EQ(Sprite("Toaster", 1), "");  // no picture for that level
    EXPECT_EQ(Sprite("Pan", 0), "");
    EXPECT_EQ(Sprite("Orange", 0), "");  // zone 1 has no pictures
    EXPECT_EQ(bundle.GetSprite(nullptr, 0), "");
    // An item outside the loaded content has no position to look up, so it is answered like null.
    UpgradableSO plain;
    EXPECT_EQ(bundle.GetSprite(&plain, 0), "");
}

}  // namespace
