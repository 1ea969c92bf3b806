// Truck tours: which definition wins, retuning the levels and refilling the new-ingredient flags, the rewards the
// seasonal panel adds up, and the export that the backend's definitions come from.
#include "data/content/food_truck_levels.h"

#include "data/content/daily_login_reward.h"
#include "data/content/food_truck_to_json.h"
#include "data/save/play_fab_food_festival.h"
#include "data/save/remote_level.h"
#include "event_content_fixture.h"

namespace {

using event_content::EventContentTest;
using STATE = FoodTruckLevelSet::STATE;

// The two lists run in parallel and must have the same length, because the test reads applied[k]
// for each index of sources.
struct PrecedenceCase {
    const char* name;
    std::vector<STATE> sources;  // applied in order, definition k giving k + 1 coins
    std::vector<bool> applied;   // whether definition k was taken
    STATE last;
};

class PrecedenceTest : public EventContentTest, public ::testing::WithParamInterface<PrecedenceCase> {};

// The tour and the festival follow one rule; both are driven through the same steps.
TEST_P(PrecedenceTest, ALocalDefinitionNeverReplacesTheBackendsOne) {
    const PrecedenceCase& c = GetParam();
    FoodTruckLevels& tour = *Tour("Truck");
    FoodFestivalSO& festival = *Festival();
    for (size_t k = 0; k < c.sources.size(); ++k) {
        // Each step offers a different amount, so the coins found afterwards tell which definition
        // is in force.
        int coins = static_cast<int>(k) + 1;
        // Both amounts are read before the step is applied, since a refused definition must leave
        // exactly these in place.
        int tourBefore = tour.FinishReward()->Coins();
        int festivalBefore = festival.Rewards()[0]->Coins();
        PlayFabFoodTruck truckDefinition;
        truckDefinition.finishReward = {coins};
        tour.ApplyRemoteConfig(truckDefinition, c.sources[k]);
        PlayFabFoodFestival festivalDefinition;
        festivalDefinition.rewards = SerializableIntMatrix(std::vector<std::vector<int>>{{coins}});
        // The cast carries the source over by its number, so this works only while the two STATE
        // enums give the same numbers to the same sources.
        festival.RemoteConfig(festivalDefinition, static_cast<FoodFestivalLevelSet::STATE>(c.sources[k]));
        // For BackendThenLocal, step 0 gives 1 coin and is taken. Step 1 offers 2 coins from the
        // local source and is refused, so the reward must still be 1.
        EXPECT_EQ(tour.FinishReward()->Coins(), c.applied[k] ? coins : tourBefore) << "step " << k;
        EXPECT_EQ(festival.Rewards()[0]->Coins(), c.applied[k] ? coins : festivalBefore) << "step " << k;
    }
    // This is the source last taken, not the one last tried: NoSourceIsIgnored ends with NONE but
    // must still report LOCAL.
    EXPECT_EQ(tour.ConfiguredRemotely(), c.last);
    EXPECT_EQ(static_cast<int>(festival.ConfiguredRemotely()), static_cast<int>(c.last));
}

// PLAYFAB is taken whatever came before, LOCAL only as long as no PLAYFAB definition was taken,
// and NONE at no time. The case names become test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Sources, PrecedenceTest,
    ::testing::Values(PrecedenceCase{"LocalThenBackend", {STATE::LOCAL, STATE::PLAYFAB}, {true, true}, STATE::PLAYFAB},
                      PrecedenceCase{"BackendThenLocal", {STATE::PLAYFAB, STATE::LOCAL}, {true, false}, STATE::PLAYFAB},
                      PrecedenceCase{"BackendTwice", {STATE::PLAYFAB, STATE::PLAYFAB}, {true, true}, STATE::PLAYFAB},
                      PrecedenceCase{"LocalTwice", {STATE::LOCAL, STATE::LOCAL}, {true, true}, STATE::LOCAL},
                      PrecedenceCase{"NoSourceIsIgnored",
                                     {STATE::NONE, STATE::LOCAL, STATE::NONE},
                                     {false, true, false},
                                     STATE::LOCAL}),
    [](const auto& info) { return std::string(info.param.name); });

// A flag is true when no earlier level of the tour gave that ingredient a level. The flags stand
// in the order Egg, Cheese, Bacon, Bread, Avocado, Orange.
TEST_F(EventContentTest, RemoteLevelsRetuneTheLevelsInOrderAndRefillTheNewIngredients) {
    FoodTruckLevels& tour = *Tour("Truck");
    tour.CheckNewIngredients();
    using Flags = std::vector<bool>;
    // Nothing comes before T1, so all six are new there.
    EXPECT_EQ(Part("T1")->NewIngredients(), Flags(6, true));
    EXPECT_EQ(Part("T2")->NewIngredients(), (Flags{false, false, true, false, true, true}));
    // T3 still sees Bacon, Avocado and Orange as new, because T2 gives none of them a level.
    EXPECT_EQ(Part("T3")->NewIngredients(), (Flags{false, false, true, false, true, true}));

    // T3's form for the first two levels; the second record names a world that does not exist.
    RemoteLevel form = Level("T3")->AsRemoteLevel(Worlds());
    RemoteLevel broken = form;
    broken.el->w = 4;
    std::string before = RemoteText("T2");
    PlayFabFoodTruck definition;
    // Record k goes to level k: T1 gets T3's form, T2 the broken record, T3 its own form again,
    // and the fourth record has no level left.
    definition.levels = {form, broken, form, form};
    tour.ApplyRemoteConfig(definition, STATE::PLAYFAB);
    EXPECT_EQ(RemoteText("T1"), RemoteText("T3"));
    // A refused record leaves its level exactly as it was, and the records after it are still
    // read.
    EXPECT_EQ(RemoteText("T2"), before);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "4 remote levels for 3 levels; the extra ones are ignored"));
    // T1 now gives Egg, Cheese, Bacon, Bread and Orange a level; T2 and T3 see only Avocado as new.
    EXPECT_EQ(Part("T1")->NewIngredients(), Flags(6, true));
    // Bacon and Orange are no longer new, though CheckNewIngredients was not called again:
    // applying a definition refills the flags itself.
    EXPECT_EQ(Part("T2")->NewIngredients(), (Flags{false, false, false, false, true, false}));
    EXPECT_EQ(Part("T3")->NewIngredients(), (Flags{false, false, false, false, true, false}));
    // No finish reward in the definition: twelve zeros.
    EXPECT_EQ(tour.FinishReward()->GetMaxReward(), 0);
}

TEST_F(EventContentTest, CheckpointsRewardsAndTheirSum) {
    const FoodTruckLevels& tour = *Tour("Truck");
    std::vector<bool> checkpoints, rewards;
    // The loop runs one step past both ends, from -1 to 3 for the three levels, so entry i of each
    // list belongs to level i - 1. Both outer entries must be false instead of reading outside the
    // tour.
    for (int level = -1; level <= tour.LevelCount(); ++level) {
        checkpoints.push_back(tour.IsCheckpointLevel(level));
        rewards.push_back(tour.HasReward(level));
    }
    EXPECT_EQ(checkpoints, (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(rewards, (std::vector<bool>{false, true, false, true, false}));
    std::vector<int> all = tour.GetAllRewards();
    // The rewards are added column by column into one row of twelve.
    EXPECT_EQ(all, (std::vector<int>{120, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "VREL allRewards 12"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "VREL levelRewards 0 - 12"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "VREL levelRewards 2 - 12"));
    // Level 1 has no reward and so writes no line; a third line would mean that it was added in as
    // well.
    EXPECT_EQ(log.Count("VREL levelRewards"), 2);
}

TEST_F(EventContentTest, TheExportIsADefinitionThatChangesNothingWhenApplied) {
    auto* exporter = Item<FoodTruckToJSON>("Truck.Export");
    ASSERT_TRUE(exporter->FillJson());
    PlayFabFoodTruck definition;
    std::string error;
    ASSERT_TRUE(PlayFabFoodTruck::FromJsonText(exporter->json, definition, error)) << error;
    EXPECT_EQ(definition.foodTruckType, 1);
    EXPECT_EQ(definition.startDate.ToDateTime(), DateTime(2025, 12, 1));
    EXPECT_EQ(definition.endDate.ToDateTime(), DateTime(2025, 12, 24));
    ASSERT_EQ(definition.levels.size(), 3u);
    EXPECT_EQ(definition.finishReward, (std::vector<int>{100, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // The texts are taken before applying, because the definition comes from these same levels and
    // has to give them back unchanged.
    std::vector<std::string> before = {RemoteText("T1"), RemoteText("T2"), RemoteText("T3")};
    Tour("Truck")->ApplyRemoteConfig(definition, STATE::PLAYFAB);
    EXPECT_EQ((std::vector<std::string>{RemoteText("T1"), RemoteText("T2"), RemoteText("T3")}), before);

    // The good export is kept to show that a failed one does not touch it: the dates are refused
    // before the json is replaced, so no half-written definition is left behind.
    std::string written = exporter->json;
    exporter->dates.endDay = 31;
    exporter->dates.endMonth = 11;  // 31 November
    EXPECT_FALSE(exporter->FillJson());
    EXPECT_EQ(exporter->json, written);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Export Truck.Export"));
}

}  // namespace
