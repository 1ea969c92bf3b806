// The rules event content follows, and the game's own tours and festival: they load, they are what the root
// controller expects, and their backend definitions survive the trip through the backend's form.
#include "data/content/event_content_kinds.h"

#include "data/content/daily_login_reward.h"
#include "data/content/food_festival_to_json.h"
#include "data/content/food_truck_to_json.h"
#include "data/content/restaurant_so.h"
#include "data/save/play_fab_food_festival.h"
#include "event_content_fixture.h"

namespace {

using nlohmann::json;

struct RuleCase {
    const char* name;
    const char* asset;
    const char* edit;  // merged into the asset
    // A fragment that must appear somewhere in the report, not the whole text.
    const char* error;
};

class EventContentRuleTest : public ::testing::TestWithParam<RuleCase> {};

// Each case changes one asset of content that otherwise loads, so the refusal can be traced to
// that edit. The update replaces top-level keys whole: a new toolLevels list takes the place of
// the old one, while keys the edit does not name stay as they were.
TEST_P(EventContentRuleTest, RefusesContentThatBreaksARule) {
    json content = event_content::Content();
    MiniAsset(content, GetParam().asset).update(json::parse(GetParam().edit));
    ContentDatabase db;
    // This test builds its own database, so the kinds must be registered before loading, or the
    // content would be refused for reasons unrelated to the rule under test.
    RegisterContentKinds(db);
    EXPECT_FALSE(db.LoadTexts(MiniContentFiles(content)));
    EXPECT_NE(db.ErrorReport().find(GetParam().error), std::string::npos) << db.ErrorReport();
}

// Some edits are shaped to break one rule only: IngredientLevelsShort also cuts the flags to two,
// so the flag count still matches the list. NoDishToOrder needs only Egg at 0, since every egg
// combination contains egg. RewardOutOfReach adds a second reward, due at 10 levels, while Fest
// has 2 + 3 = 5. LevelInTwoTours lists S1 twice within Season, which breaks the same rule as
// sharing it between tours. ExportEndingFirst moves the end to month 11, before the start in month
// 12.
INSTANTIATE_TEST_SUITE_P(
    Events, EventContentRuleTest,
    ::testing::Values(
        RuleCase{"IngredientLevelsShort", "T1.Event", R"({"ingredientLevels": [1, 1], "newIngredients": [true, true]})",
                 "T1.Event.ingredientLevels: ingredientLevels has 2 entries for the 6 ingredients of Diner"},
        RuleCase{"LevelPastTheTables", "T1.Event", R"({"toolLevels": [4, 1, 0, 0, 0, 0]})",
                 "toolLevels[0] = 4 is not a level of EggPlate (0 to 3)"},
        RuleCase{"NewIngredientsShort", "T1.Event", R"({"newIngredients": [true]})",
                 "T1.Event.newIngredients: needs one flag per entry of ingredientLevels (6), has 1"},
        RuleCase{"NoKitchen", "T1.Event", R"({"restaurant": null})", "T1.Event.restaurant: an event level needs"},
        RuleCase{"ClosedZoneWithACap", "T1.Event", R"({"toolLevels": [0, 1, 0, 0, 0, 0]})",
                 "T1.maxPlates[0]: zone 0 (Diner.Eggs) is hidden in event level T1.Event (its plate tool has level 0)"},
        RuleCase{"NoDishToOrder", "T1.Event", R"({"ingredientLevels": [0, 1, 1, 1, 1, 0]})",
                 "T1.maxPlates[0]: zone 0 (Diner.Eggs) has no combination unlocked in event level T1.Event"},
        RuleCase{"LevelOfAnotherEvent", "S1.Event", R"({"type": "FOODTRUCK"})",
                 "Season.levels[0]: S1.Event is a FOODTRUCK level, the tour needs SEASONAL levels"},
        RuleCase{"PlainLevelInATour", "Truck", R"({"levels": ["T1", "Diner.L1.0"]})",
                 "Truck.levels[1]: must be an event level"},
        RuleCase{"TourOfNoKind", "Truck", R"({"foodtruckType": "NONE"})", "a tour is BASIC or SEASONAL"},
        RuleCase{"FestivalLevelInTheWrongEvent", "F2a.Event", R"({"type": "SEASONAL"})",
                 "Fest.foodFestivalLevels[1].levels[0]: F2a.Event is not a FOOD_FESTIVAL level"},
        RuleCase{"RewardOutOfReach", "Fest", R"({"rewards": ["Fest.Reward1", "Spare.Reward"]})",
                 "Fest.rewards[1]: is due at 10 completed levels, the festival has 5"},
        // Remote definitions retune through these links, so sharing would let one record retune two levels.
        RuleCase{"SharedReward", "T2.Event", R"({"reward": "T1.Reward"})", "T1.Reward: is used in two places"},
        RuleCase{"SharedEventPart", "T2", R"({"eventLevel": "T1.Event"})", "T1.Event: is used in two places"},
        RuleCase{"LevelInTwoTours", "Season", R"({"levels": ["S1", "S2", "S1"]})", "S1: is used in two places"},
        RuleCase{"ExportOfNoDay", "Truck.Export", R"({"startMonth": 13})", "Truck.Export.startDay: the start and end"},
        RuleCase{"ExportEndingFirst", "Fest.Export", R"({"endMonth": 11})", "the event must end after it starts"}),
    [](const auto& info) { return std::string(info.param.name); });

class ShippedEventsTest : public GameContentTest {
protected:
    // Loads the game's own content instead of the JSON from the event fixture, and starts a player
    // only if that load had no fatal failure.
    void SetUp() override {
        LoadGameFolder();
        if (!HasFatalFailure()) StartPlayer();
    }
};

TEST_F(ShippedEventsTest, TheRootControllerFindsTwoToursAndAFestivalOnTheDonutCafe) {
    auto* truck = db.Get<FoodTruckLevels>(FoodTruckLevels::kFoodTruckAsset);
    auto* seasonal = db.Get<FoodTruckLevels>(FoodTruckLevels::kSeasonalAsset);
    auto* festival = db.Get<FoodFestivalSO>(FoodFestivalSO::kFestivalAsset);
    // Stops the test here if a set is missing, because the pointers are dereferenced from the next
    // line on.
    ASSERT_TRUE(truck && seasonal && festival);
    EXPECT_EQ(truck->FoodTruckType(), FoodTruckLevelSet::FOODTRUCK_TYPE::BASIC);
    EXPECT_EQ(seasonal->FoodTruckType(), FoodTruckLevelSet::FOODTRUCK_TYPE::SEASONAL);
    EXPECT_EQ(festival->GroupCount(), 3);
    EXPECT_EQ(festival->GetNumberOfLevels(), 15);  // five per festival restaurant, as the backend counts them
    // At one reward per five levels, the third is due at 15, which is exactly the last level.
    EXPECT_EQ(festival->RewardCount(), 3);
    auto* cafe = db.Get<RestaurantSO>("DonutCafe");
    std::vector<LevelDifficultySO*> all = truck->Levels();
    // A copy of the truck's list, so appending the seasonal and festival levels does not lengthen
    // the tour itself.
    all.insert(all.end(), seasonal->Levels().begin(), seasonal->Levels().end());
    for (const auto& group : festival->FoodFestivalLevels())
        all.insert(all.end(), group.levels.begin(), group.levels.end());
    for (const LevelDifficultySO* level : all) EXPECT_EQ(level->eventLevel->Restaurant(), cafe) << level->AssetName();
    // The first level of each tour makes every ingredient new.
    EXPECT_EQ(truck->Levels()[0]->eventLevel->NewIngredients(), std::vector<bool>(6, true));
}

// Exports each set, parses the text, applies the result to the same set and exports again. Since
// the set already holds those values, any difference means that the form loses or alters something
// on the way.
TEST_F(ShippedEventsTest, EveryExportedDefinitionReadsBackAndChangesNothing) {
    for (auto* exporter : db.All<FoodTruckToJSON>()) {
        ASSERT_TRUE(exporter->FillJson()) << exporter->AssetName();
        PlayFabFoodTruck definition;
        std::string error;
        ASSERT_TRUE(PlayFabFoodTruck::FromJsonText(exporter->json, definition, error)) << error;
        // Kept aside because the second FillJson() writes its result into the same json field.
        std::string before = exporter->json;
        exporter->foodTruck->ApplyRemoteConfig(definition, FoodTruckLevelSet::STATE::PLAYFAB);
        exporter->FillJson();
        EXPECT_EQ(exporter->json, before) << exporter->AssetName();
    }
    // The same round trip for festivals, with their own definition type and RemoteConfig() in
    // place of ApplyRemoteConfig().
    for (auto* exporter : db.All<FoodFestivalToJSON>()) {
        ASSERT_TRUE(exporter->FillJson()) << exporter->AssetName();
        PlayFabFoodFestival definition;
        std::string error;
        ASSERT_TRUE(PlayFabFoodFestival::FromJsonText(exporter->json, definition, error)) << error;
        std::string before = exporter->json;
        exporter->foodFestival->RemoteConfig(definition, FoodFestivalLevelSet::STATE::PLAYFAB);
        exporter->FillJson();
        EXPECT_EQ(exporter->json, before) << exporter->AssetName();
    }
    // The comparisons cannot show this alone: a refused definition would also leave the set
    // unchanged and the two exports equal. The log tells an applied definition from a refused one.
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "refused"));
}

}  // namespace
