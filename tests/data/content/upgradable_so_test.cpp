// Where upgradable items keep their levels: the current restaurant's record, by zone and position;
// groups through their first member; and when an ingredient shows as new.
#include "data/content/upgradable_so.h"

#include "data/content/ingredient_so.h"
#include "data/content/join_upgradables_so.h"
#include "data/content/tool_so.h"
#include "data/content/world_settings_so.h"
#include "data/player/restaurant_data.h"
#include "support/game_content_fixture.h"
#include "support/mini_content.h"

namespace {

// Starts from the small test content and a player who has not entered a restaurant yet. Levels are
// kept in the current restaurant's record, so a test that writes or expects real levels must call
// EnterRestaurant first; before that every read gives -1.
class UpgradableTest : public GameContentTest {
protected:
    void SetUp() override {
        LoadTexts(MiniContentFiles());
        StartPlayer();
    }
    // Looks the asset up by name and returns the database's own object, so a test can compare the
    // result by pointer with the members of a group. T picks the type asked for when a test needs
    // more than the common base.
    template <class T = UpgradableSO>
    T* Item(const char* name) {
        return db.Get<T>(name);
    }
};

TEST_F(UpgradableTest, LevelsLiveInTheCurrentRestaurantRecordByZoneAndPosition) {
    EXPECT_EQ(Item("Bacon")->GetUpgradableLevel(), -1);  // no player record yet
    EnterRestaurant(0, 0, 0);
    // The record is read directly next to the items, so the test proves which slot each write
    // lands in and not just that an item reads back its own value.
    RestaurantData& record = *Progress().CurrentRestaurantData();
    Item("Bread")->SetUpgradableLevel(2);
    Item("Orange")->SetUpgradableLevel(1);
    Item("Glass")->SetUpgradableLevel(2);   // a plate tool
    Item("IceBox")->SetUpgradableLevel(1);  // zone 1, tool 1
    EXPECT_EQ(record.GetIngredientLevel(0, 3), 2);
    EXPECT_EQ(record.GetIngredientLevel(1, 0), 1);
    // A plate tool has no position in the zone's tool list. Its level has a slot of its own per
    // zone, so setting Glass to 2 must not show up under a tool index.
    EXPECT_EQ(record.GetZonePlateToolLevel(1), 2);
    EXPECT_EQ(record.GetZoneToolLevel(1, 1), 1);
    // The neighbouring tool slot stays at 0. A recorded item that was never upgraded reads 0,
    // while -1 is kept for a missing record or zone.
    EXPECT_EQ(record.GetZoneToolLevel(1, 0), 0);
    EXPECT_EQ(Item("Bread")->GetUpgradableLevel(), 2);
    EXPECT_EQ(Item("Glass")->GetUpgradableLevel(), 2);
    EXPECT_EQ(Item("Juicer")->GetUpgradableLevel(), 0);
}

TEST_F(UpgradableTest, ARecordWithoutTheZoneReadsMinusOne) {
    Progress().SetCurrentWorldIndex(0, true);
    Progress().InitializeWorldRestaurants(1);  // an empty record: no zones yet
    // One ingredient, one plate tool and one ordinary tool, because each kind is looked up in a
    // different part of the record and each lookup has to cope with the missing zone.
    EXPECT_EQ(Item("Orange")->GetUpgradableLevel(), -1);
    EXPECT_EQ(Item("Glass")->GetUpgradableLevel(), -1);
    EXPECT_EQ(Item("Juicer")->GetUpgradableLevel(), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "QUIBEX: zones count"));
}

TEST_F(UpgradableTest, AGroupWritesEveryMemberAndReadsItsFirst) {
    EnterRestaurant(0, 0, 0);
    auto* group = Item<JoinUpgradablesSO>("Diner.Toppings");
    // Stops the test here on a wrong count, since the next line indexes the first member.
    ASSERT_EQ(group->upgradables.size(), 2u);
    EXPECT_EQ(group->upgradables[0], Item("Bacon"));
    group->SetUpgradableLevel(2);
    EXPECT_EQ(Item("Bacon")->GetUpgradableLevel(), 2);
    EXPECT_EQ(Item("Avocado")->GetUpgradableLevel(), 2);
    EXPECT_EQ(group->GetUpgradableLevel(), 2);
    // Lowering the second member leaves the group at 2, although the lowest member level is now 0.
    // The group takes neither a minimum nor an average; only the first member decides, as the
    // change of Bacon to 1 then shows.
    Item("Avocado")->SetUpgradableLevel(0);
    EXPECT_EQ(group->GetUpgradableLevel(), 2);
    Item("Bacon")->SetUpgradableLevel(1);
    EXPECT_EQ(group->GetUpgradableLevel(), 1);
}

TEST_F(UpgradableTest, AGroupEnrolsEachMemberOnceHoweverOftenItIsLinked) {
    auto* group = Item<JoinUpgradablesSO>("Diner.Toppings");
    // The root links the worlds again at its creation; a member may also ask a second time itself.
    for (WorldSettingsSO* world : GameWorlds(db)) world->InitWorldSettings();
    // Bacon is already a member through linking, so this adds no second entry and only logs the
    // warning checked below. The null after it is dropped as well.
    group->AddUpgradables(Item("Bacon"));
    group->AddUpgradables(nullptr);
    // The order is part of the check: the first entry is the one the group's level is read from.
    EXPECT_EQ(group->upgradables, (std::vector<UpgradableSO*>{Item("Bacon"), Item("Avocado")}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "JoinUpgradablesSO Diner.Toppings already holds Bacon"));
}

TEST_F(UpgradableTest, TablesAreReadAtTheCurrentLevel) {
    EnterRestaurant(0, 0, 0);
    auto* pan = Item("Pan");
    EXPECT_EQ(pan->MaxIngredientLevel(), 2);
    // At level 0 the pan's time is 6 and at level 2, its highest, it is 4: the same call reads
    // another entry of the table once the level in the record changes.
    EXPECT_EQ(pan->GetUpgradeableTime(), 6);
    pan->SetUpgradableLevel(2);
    EXPECT_EQ(pan->GetUpgradeableTime(), 4);
    EXPECT_EQ(pan->GetUpgradableQuantity(), 3);
    // A table without an entry for the current level gives 0 and a warning, so callers get a
    // usable number instead of a read past the end.
    EXPECT_EQ(pan->GetUpgradeableOvercookTime(), 0);  // the pan has no burn table
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "overcookTimeAmount has no entry"));
}

struct NewIngredientCase {
    const char* name;
    // Counted from 0, as EnterRestaurant takes it.
    int levelIndex;
    LEVEL_DIFFICULTY difficulty;
    int attempts;
    const char* ingredient;
    bool isNew;
};

class NewIngredientTest : public UpgradableTest, public ::testing::WithParamInterface<NewIngredientCase> {};

TEST_P(NewIngredientTest, OnlyOnTheFirstAttemptOfTheUnwonLevelThatUnlocksIt) {
    const auto& p = GetParam();
    EnterRestaurant(0, 0, p.levelIndex);
    LevelData* level = Progress().CurrentLevelData();
    // Difficulty and attempts are overwritten after entering, so the answer depends on the row's
    // values and not on what entering the level left in the record.
    level->SetLevelDifficulty(p.difficulty);
    level->SetAttempts(p.attempts);
    EXPECT_EQ(Item<IngredientSO>(p.ingredient)->IsNewIngredient(), p.isNew);
}

// The first row is the one combination that counts as new, and each other row changes a single
// value of it. Attempts must be exactly 1: with 0 the running attempt has not been counted yet,
// with 2 the player has already seen the ingredient.
INSTANTIATE_TEST_SUITE_P(
    Ingredients, NewIngredientTest,
    ::testing::Values(NewIngredientCase{"UnlockedHere", 1, LEVEL_DIFFICULTY::UNLOCKED, 1, "Bacon", true},
                      NewIngredientCase{"SecondAttempt", 1, LEVEL_DIFFICULTY::UNLOCKED, 2, "Bacon", false},
                      NewIngredientCase{"NotYetCounted", 1, LEVEL_DIFFICULTY::UNLOCKED, 0, "Bacon", false},
                      NewIngredientCase{"AlreadyWon", 1, LEVEL_DIFFICULTY::ONE_STAR, 1, "Bacon", false},
                      NewIngredientCase{"UnlockedEarlier", 1, LEVEL_DIFFICULTY::UNLOCKED, 1, "Egg", false},
                      NewIngredientCase{"UnlockedLater", 1, LEVEL_DIFFICULTY::UNLOCKED, 1, "Avocado", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradableTest, ToolsAreNewOnlyInEventLevels) {
    EnterRestaurant(0, 0, 0);
    // This is an ordinary restaurant level, so the pan is not announced even though the level has
    // only just been entered.
    EXPECT_FALSE(Item<ToolSO>("Pan")->IsNewTool());
}

TEST_F(UpgradableTest, UpgradeAnimationsArePendingUntilCleared) {
    auto* egg = Item<IngredientSO>("Egg");
    EXPECT_FALSE(IngredientSO::HasUpgradeAnim(egg));
    IngredientSO::MarkUpgraded(egg);
    // Marking null is ignored, and asking about null below answers false, so callers need no check
    // of their own.
    IngredientSO::MarkUpgraded(nullptr);
    EXPECT_TRUE(IngredientSO::HasUpgradeAnim(egg));
    EXPECT_FALSE(IngredientSO::HasUpgradeAnim(nullptr));
    IngredientSO::ClearUpgradeAnim(egg);
    EXPECT_FALSE(IngredientSO::HasUpgradeAnim(egg));
}

// The zone and index checked here are the address under which the record keeps a level. An index
// of -1 marks what has no place in the ingredient or tool lists, here the plate EggPlate and the
// plate tool Glass.
TEST_F(UpgradableTest, LinkingGivesEveryItemItsIndexes) {
    struct Expected {
        const char* name;
        int zone;
        int index;
    };
    for (auto e :
         {Expected{"Egg", 0, 0}, Expected{"Avocado", 0, 4}, Expected{"EggPlate", 0, -1}, Expected{"Toaster", 0, 1},
          Expected{"Orange", 1, 0}, Expected{"Glass", 1, -1}, Expected{"IceBox", 1, 1}}) {
        UpgradableSO* item = Item(e.name);
        EXPECT_EQ(item->restaurantIndex, 0) << e.name;
        EXPECT_EQ(item->zoneIndex, e.zone) << e.name;
        EXPECT_EQ(item->upgradableIndex, e.index) << e.name;
    }
    // The flag sends Glass to the zone's plate tool slot; its index of -1 could not address the
    // tool list.
    EXPECT_TRUE(Item<ToolSO>("Glass")->plateTool);
    EXPECT_FALSE(Item<ToolSO>("Juicer")->plateTool);
}

}  // namespace
