// The level loop on the small test content: set-up, the spawn loop and the clock frame by frame, serving order,
// scoring, boosts, continues, the level's end and the restriction losses.
#include "kitchen/level/game_manager.h"

#include <nlohmann/json.hpp>

#include "core/audio_manager.h"
#include "core/game_controller.h"
#include "core/game_sounds.h"
#include "data/content/customer_plate.h"
#include "data/content/level_difficulty_so.h"
#include "kitchen/customers/customer.h"
#include "kitchen/customers/customer_menu_plate.h"
#include "kitchen/customers/customer_timer.h"
#include "kitchen/customers/game_menu.h"
#include "kitchen/level/combo_panel.h"
#include "kitchen/level/level_player_record.h"
#include "kitchen/stations/cookers/cooker.h"
#include "kitchen/stations/plates/plate.h"
#include "online/analytics/firebase_manager.h"
#include "platform/engine/audio/audio_recorder.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/services/remote_config_service.h"
#include "platform/ui/text.h"
#include "support/fake_services.h"
#include "support/level_fixture.h"
#include "support/mini_content.h"
#include "tutorial/tutorial_restaurant.h"
#include "ui/level/extra_chance_panel.h"
#include "ui/level/game_interface.h"
#include "ui/level/leave_panel.h"
#include "ui/level/second_chance_panel.h"
#include "ui/level/win_panel.h"

namespace {

using nlohmann::json;

// Edits of the first level's first variant of the small set.
std::function<void(json&)> Variant(std::function<void(json&)> edit) {
    // The edit is captured by value, so the returned function can be stored and run after this
    // call has ended. It touches only the "Diner.L1.0" asset, so a test that also needs another
    // asset changed passes its own lambda for the whole content instead.
    return [edit](json& content) { edit(MiniAsset(content, "Diner.L1.0")); };
}

// Only plain eggs are ordered, one per customer.
void EggsOnly(json& content) {
    // Level one is played before Cheese unlocks at 3, which leaves plain eggs as the only dish.
    // The two shares below then settle the size of an order: 1.0 for one plate and 0.0 for two.
    MiniAsset(content, "Cheese")["unlockLevel"] = 3;  // the last level
    auto& level = MiniAsset(content, "Diner.L1.0");
    level["onePlate"] = 1.0;
    level["twoPlate"] = 0.0;
}

class GameManagerTest : public LevelTest {
protected:
    // The frames in which the manager brought a customer in, for as long as `seconds`.
    std::vector<long long> SpawnFrames(double seconds) {
        std::vector<long long> frames;
        int seen = Manager().queueCount;
        double end = engine.UnscaledTime() + seconds;
        while (engine.UnscaledTime() < end) {
            Frames(1);
            if (Manager().queueCount != seen) {
                seen = Manager().queueCount;
                frames.push_back(engine::Time::FrameCount());
            }
        }
        return frames;
    }
};

TEST_F(GameManagerTest, IsThereOnlyWhileItsSceneLives) {
    EXPECT_FALSE(GameManager::Instance);
    engine::Node* node = engine::Node::Create("Kitchen");
    node->AddComponent<GameManager>();
    EXPECT_TRUE(GameManager::Instance);
    engine::Destroy(node);
    // Instance is read again only after a frame has run, so the test does not ask for it to be
    // empty at the moment Destroy is called.
    Frames(1);
    EXPECT_FALSE(GameManager::Instance);
}

// Checks the state straight after the start, before any frame in which a customer could arrive.
// The orders for the four customers already exist here, while the three customer nodes are still
// inactive in their pool.
TEST_F(GameManagerTest, SetsTheLevelUpWithItsPoolsOrdersAndAttempt) {
    ASSERT_TRUE(StartLevel({}));
    GameManager& manager = Manager();
    EXPECT_EQ(manager.currentLevel, level);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(controller->loseReason, LoseReason::None);
    EXPECT_EQ(manager.customerInstances->ChildCount(), 3);  // one per allowed customer, hidden
    for (int i = 0; i < manager.customerInstances->ChildCount(); ++i) {
        EXPECT_FALSE(manager.customerInstances->Child(i)->ActiveSelf());
    }
    ASSERT_EQ(manager.platesInstances.size(), 2u);
    // The size of 24 is per pool, so the two pools hold 48 icons together. An order takes its
    // icons from these fixed pools, and a later test shows what happens when one is used up.
    for (const auto& pool : manager.platesInstances) EXPECT_EQ(pool.size(), 24u);
    EXPECT_EQ(manager.gameMenu->RestaurantCustomers().size(), 4u);
    EXPECT_EQ(manager.customersInQueue, 4);
    // Starting the level is what counts as an attempt, so the number is 1 before anything has been
    // played.
    EXPECT_EQ(Progress().CurrentLevelData()->Attempts(), 1);
    EXPECT_TRUE(GameInterface::Instance);
}

TEST_F(GameManagerTest, TheLevelStartIsReportedToAnalyticsOnceItsStartTimeHasPassed) {
    auto service = std::make_unique<FakeAnalyticsService>(ServiceScript::ReadyAfter(1));
    // The raw pointer has to be taken before the service is moved into FirebaseManager. After the
    // move the local unique_ptr is empty, and this pointer is the only way left to read the
    // recorded events.
    FakeAnalyticsService* analytics = service.get();
    engine::Node::Create("Firebase")
        ->AddComponent<FirebaseManager>(std::move(service), std::make_unique<LocalRemoteConfigService>())
        ->InitializePlugin();
    // The fake service becomes ready only as frames run, so readiness is asserted before the level
    // starts. Otherwise a missing LevelStart event could not be told from a service that was not
    // up yet.
    Frames(2);
    ASSERT_TRUE(FirebaseManager::IsReady());
    // Both dishes and likes are set while coins are 0. The expected event names "Dishes" as the
    // goal type and still carries all three goal numbers: 0, 6 and 2.
    ASSERT_TRUE(StartLevel({.edit = Variant([](json& l) {
                                l["coins"] = 0;
                                l["dishes"] = 6;
                                l["likes"] = 2;
                            })}));
    // These coins are added after StartLevel and the event still reports 120 of them, so the total
    // is read when the event is sent and not when the level is set up.
    Progress().CurrentWorldData()->AddCoins(120);
    EXPECT_TRUE(analytics->Named("LevelStart").empty()) << "the level's start time (1 s) has not passed";

    Seconds(1.1);
    std::vector<RecordedEvent> starts = analytics->Named("LevelStart");
    ASSERT_EQ(starts.size(), 1u);
    // The parameters are copied into name and value pairs so that one comparison covers names,
    // values, value types and order. An integer sent as another type, or two parameters swapped,
    // fails the test.
    std::vector<std::pair<std::string, AnalyticsValue>> parameters;
    for (const AnalyticsParameter& p : starts[0].parameters) parameters.emplace_back(p.name, p.value);
    const std::vector<std::pair<std::string, AnalyticsValue>> expected = {
        {"World", int64_t{1}},      {"Restaurant", int64_t{1}},          {"Level", int64_t{1}},
        {"Difficulty", int64_t{1}}, {"GoalType", std::string("Dishes")}, {"GoalCoins", int64_t{0}},
        {"GoalDishes", int64_t{6}}, {"GoalLikes", int64_t{2}},           {"AccumulatedCoins", int64_t{120}},
        {"Attempts", int64_t{1}}};
    EXPECT_EQ(parameters, expected);
}

TEST_F(GameManagerTest, ATimedLevelOrdersForNinetyNineCustomers) {
    // With a clock set, the number of orders no longer follows the variant's customer count. The
    // 99 orders are made up front, and the time limit is what ends the level.
    ASSERT_TRUE(StartLevel({.edit = Variant([](json& l) { l["time"] = 60; })}));
    EXPECT_EQ(Manager().gameMenu->RestaurantCustomers().size(), 99u);
    EXPECT_EQ(Manager().queueLength, 99);
}

TEST_F(GameManagerTest, AQueueTimeOfZeroSpacesArrivalsByOneSecondThroughAlternatingDoors) {
    ASSERT_TRUE(StartLevel({.edit = Variant([](json& l) {
                                l["queueTime"] = 0;
                                l["maxConcurrentCustomers"] = 3;
                                l["numberCustomers"] = 3;
                            })}));
    long long start = engine::Time::FrameCount();
    std::vector<engine::Vec3> doors;
    int seen = 0;
    std::vector<long long> frames;
    // The 400 frame limit makes a missing arrival end the loop, so the test fails on the
    // comparison below instead of running forever.
    while (frames.size() < 3 && engine::Time::FrameCount() < start + 400) {
        Frames(1);
        if (Manager().queueCount != seen) {
            seen = Manager().queueCount;
            frames.push_back(engine::Time::FrameCount() - start);
            // The newest customer is at the back of the queue. Its position is read in the same
            // frame in which queueCount changed, while it is still at its door.
            doors.push_back(Manager().CustomerQueue().back()->GetNode()->Position());
        }
    }
    // The level's start time (1 s) first, then one arrival a second.
    EXPECT_EQ(frames, (std::vector<long long>{60, 120, 180}));
    ASSERT_EQ(doors.size(), 3u);
    // The sign of x tells the doors apart: left, right, then left again. The bound of 2.9 leaves
    // some room for a customer that has already moved a little in its first frame.
    EXPECT_LT(doors[0].x, -2.9f);
    EXPECT_GT(doors[1].x, 2.9f);
    EXPECT_LT(doors[2].x, -2.9f);
    // The exit points are crossed over: index 0 gives spawn point 1 and index 1 gives spawn point
    // 0.
    EXPECT_EQ(Manager().DespawnPoint(0), Manager().customerSpawn[1]->Position());
    EXPECT_EQ(Manager().DespawnPoint(1), Manager().customerSpawn[0]->Position());
}

TEST_F(GameManagerTest, TheCloseBannerShowsFromTheLastCustomersSpawnOn) {
    ASSERT_TRUE(StartLevel({.edit = Variant([](json& l) { l["queueTime"] = 0.5; })}));
    std::vector<bool> shownAtSpawn;
    int seen = 0;
    // The condition passed to ServeUntil also does the sampling. It notes the banner's state once
    // for each change of queueCount and ends the run at the fourth customer, whose sample is the
    // only one expected to be true.
    ServeUntil(
        [&] {
            if (Manager().queueCount != seen) {
                seen = Manager().queueCount;
                shownAtSpawn.push_back(Manager().closeBanner->ActiveSelf());
            }
            return seen == 4;
        },
        30);
    EXPECT_EQ(shownAtSpawn, (std::vector<bool>{false, false, false, true}));
}

TEST_F(GameManagerTest, NobodyArrivesWhileTheClockIsAtOrBelowTheClosingTime) {
    ASSERT_TRUE(StartLevel({.level = "DonutCafe.Level5.D1", .levelIndex = 4, .gameContent = true}));
    // Serve everyone so that seats keep freeing up, until the doors close at 10 s left.
    ASSERT_TRUE(ServeUntil([&] { return Manager().currentTime <= 10; }, 90));
    // The count is taken as soon as the clock reads 10 or less. From here on it must not change,
    // although customers are still being served.
    int spawned = Manager().queueCount;
    // Serving goes on so that seats keep freeing up, which rules out a full restaurant as the
    // reason why nobody comes. The run stops at 0.5 to look at the count before the clock has run
    // out.
    ServeUntil([&] { return Manager().currentTime <= 0.5f; }, 15);
    EXPECT_EQ(Manager().queueCount, spawned);
}

TEST_F(GameManagerTest, TheClockStandsStillWhileTheTutorialOverlayShows) {
    ASSERT_TRUE(StartLevel({.edit = Variant([](json& l) { l["time"] = 30; })}));
    Frames(60);
    float before = Manager().currentTime;
    // The overlay node is switched on directly, without a lesson being started. The 120 frames
    // that follow are two seconds of play, and the clock must lose none of them.
    Interface().tutorialRestaurant->GetNode()->SetActive(true);
    Frames(120);
    EXPECT_NEAR(Manager().currentTime, before, 1e-3);
    Interface().tutorialRestaurant->GetNode()->SetActive(false);
    Frames(60);
    // Sixty frames after the overlay is hidden exactly one second is gone, so the paused time is
    // not made up for afterwards.
    EXPECT_NEAR(Manager().currentTime, before - 1, 1e-3);
}

TEST_F(GameManagerTest, AContinueGivesBackTheTimeSpentWaitingForTheLastCustomers) {
    ASSERT_TRUE(StartLevel({.edit = Variant([](json& l) {
                                l["time"] = 6;
                                l["levelStartTime"] = 0.5;
                            })}));
    // The loss is recorded first and the offer opens later, once the seated customers have gone.
    // The two steps are waited for separately because customersTime grows in between.
    ASSERT_TRUE(RunUntil([&] { return controller->loseReason == LoseReason::Time; }, 10));
    ASSERT_TRUE(RunUntil([&] { return Interface().extraChancePanel->GetNode()->ActiveSelf(); }, 10));
    EXPECT_GT(Manager().customersTime, 0.5f);  // the seated customers walked out first
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    Interface().extraChancePanel->UseExtraChance();
    Frames(1);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    // The clock reads 30 however long the wait for the last customers was. Without giving that
    // time back it would start lower, by the amount customersTime had reached.
    EXPECT_NEAR(Manager().currentTime, 30, 0.05);
    EXPECT_EQ(Manager().thirtySeconds, 1);
    EXPECT_EQ(Manager().customersTime, 0);
}

TEST_F(GameManagerTest, APlateGoesToTheLeastPatientCustomerThatWantsIt) {
    ASSERT_TRUE(StartLevel({.edit = [](json& c) {
        EggsOnly(c);
        MiniAsset(c, "Diner.L1.0")["queueTime"] = 0.5;
    }}));
    ASSERT_TRUE(RunUntil([&] { return ReadyCustomers().size() == 2; }, 10));
    Customer* first = ReadyCustomers()[0];
    Customer* second = ReadyCustomers()[1];
    // Whichever customer has more patience left is taken as the patient one, and the other one's
    // time is then set to 10. Both want the same egg, so patience alone decides who gets the
    // plate.
    Customer* patient = first->CustomerPercentage() > second->CustomerPercentage() ? first : second;
    Customer* hurried = patient == first ? second : first;
    hurried->SetCustomerTime(10);
    CustomerMenuPlate* icon = Sell(*hurried->Menu().CustomerPlates()[0]);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Customer(), hurried);
    // The least patient customer also stands at the front of the queue, ahead of customers with
    // more time left.
    EXPECT_EQ(Manager().CustomerQueue().front(), hurried);
}

// What a sold plate, a combo and a like pay on levels of each goal.
struct PayCase {
    const char* name;
    int coins, dishes, likes;
    // Set when the level is started with the coin doubling boost.
    bool multiply;
    int plate, like, combo;  // coins after a plate of 7, after a like, after a combo bonus of 4
};

// Runs one pay case through a plate, a like and a combo on the same level. The expected numbers
// are running totals: LikesOnlyDoubled goes 0, 6, 10, because the plate pays nothing, the like
// pays 3 doubled, and the combo adds its 4.
class PayTest : public GameManagerTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(PayTest, PaysByTheLevelsGoal) {
    const PayCase& c = GetParam();
    ASSERT_TRUE(StartLevel({.edit = Variant([&c](json& l) {
                                l["coins"] = c.coins;
                                l["dishes"] = c.dishes;
                                l["likes"] = c.likes;
                            }),
                            .multiplyCoins = c.multiply}));
    GameManager& manager = Manager();
    // On a coins goal the plate pays its own price of 7, or 14 when doubled. On a dishes goal the
    // price is ignored and the restaurant's fixed 5 is paid, and on a likes goal a plate pays
    // nothing.
    manager.EarnAmount(7, nullptr);
    EXPECT_EQ(manager.currentCoins, c.plate);
    // The event is raised directly, so no customer has to be served. The like is counted on every
    // goal, but it adds coins only in the cases with a likes goal.
    Customer::OnCustomerLike.Raise();
    EXPECT_EQ(manager.currentCoins, c.like);
    EXPECT_EQ(manager.currentLikes, 1);
    // The first argument is the combo counter and the second the bonus. The bonus is not doubled
    // by the boost: CoinsDoubled goes from 14 to 18, not to 22.
    ComboPanel::OnCombo.Raise(3, 4);
    EXPECT_EQ(manager.currentCoins, c.combo);
    EXPECT_EQ(manager.currentComboCoins, 4);
    EXPECT_EQ(manager.currentComboCounter, 3);
}

// The small set's restaurant pays 5 a dish and 3 a like on dishes and likes goals.
INSTANTIATE_TEST_SUITE_P(Goals, PayTest,
                         ::testing::Values(PayCase{"Coins", 40, 0, 0, false, 7, 7, 11},
                                           PayCase{"CoinsDoubled", 40, 0, 0, true, 14, 14, 18},
                                           PayCase{"DishesOnly", 0, 3, 0, false, 5, 5, 9},
                                           PayCase{"LikesOnly", 0, 0, 2, false, 0, 3, 7},
                                           PayCase{"LikesOnlyDoubled", 0, 0, 2, true, 0, 6, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, WinningNeedsTheEndTheGoalsOneCoinAndNoLoss) {
    ASSERT_TRUE(StartLevel({.edit = Variant([](json& l) {
                                l["coins"] = 0;
                                l["dishes"] = 2;
                            })}));
    GameManager& manager = Manager();
    // The fields are set by hand so that one condition changes at a time. An empty queue stands
    // for the level's end, and the dishes goal is met next, which leaves the missing coin as the
    // only obstacle.
    manager.customersInQueue = 0;
    manager.currentDishes = 2;
    EXPECT_FALSE(manager.IsGameWin());  // no coin yet
    manager.currentCoins = 1;
    EXPECT_TRUE(manager.IsGameWin());
    // A recorded loss outweighs a goal that has been reached. The reason is cleared again below so
    // that the last check fails only because a customer is still in the queue.
    controller->loseReason = LoseReason::NoBurn;
    EXPECT_FALSE(manager.IsGameWin());
    controller->loseReason = LoseReason::None;
    manager.customersInQueue = 1;
    EXPECT_FALSE(manager.IsGameWin());
}

TEST_F(GameManagerTest, ATimedLevelIsWonOnlyOnceItsClockIsBelowOneSecond) {
    ASSERT_TRUE(StartLevel({.edit = Variant([](json& l) {
                                l["time"] = 60;
                                l["coins"] = 10;
                            })}));
    GameManager& manager = Manager();
    manager.currentCoins = 10;
    // The goal is met and the queue is empty, so only the clock can decide. The limit is strict:
    // 1.0 is not yet a win and 0.99 is.
    manager.customersInQueue = 0;
    manager.currentTime = 1.0f;
    EXPECT_FALSE(manager.IsGameWin());
    manager.currentTime = 0.99f;
    EXPECT_TRUE(manager.IsGameWin());
}

TEST_F(GameManagerTest, ChosenBoostsAreSpentOnceEvenWhenThePlayerQuits) {
    ASSERT_TRUE(
        StartLevel({.multiplyCoins = true, .instantCook = true, .noBurn = true, .prepare = [](GameController& root) {
                        for (POWERUPS kind : {POWERUPS::MULTIPLY_COINS, POWERUPS::INSTANT_COOK, POWERUPS::NO_BURN}) {
                            root.PlayerData()->Inventory().AddPowerup(kind, 2);
                        }
                    }}));
    EXPECT_TRUE(controller->blockMultipleCost && controller->blockInstantCook && controller->blockNoBurn);
    EXPECT_EQ(events.Count("GameManager.OnNoBurnActivated"), 1);
    const POWERUPS chosen[] = {POWERUPS::MULTIPLY_COINS, POWERUPS::INSTANT_COOK, POWERUPS::NO_BURN};
    std::vector<uint32_t> held;
    // The stock is read after the level has started, so the drop of one per boost checked below
    // comes from quitting and not from choosing the boosts.
    for (POWERUPS kind : chosen) held.push_back(controller->PlayerData()->Inventory().GetPowerup(kind));
    LeavePanel::OnQuitGamePlay.Raise();
    // Quitting has already spent the boosts, so this second call must do nothing. Three events in
    // total, not six, and a stock lowered by one, not two, show that each boost was spent once.
    Manager().WastePowerUps();
    EXPECT_EQ(events.Names("GameManager.OnPowerUpUsed").size(), 3u);
    EXPECT_NE(events.Find("GameManager.OnPowerUpUsed", "MULTIPLY_COINS not won"), nullptr);
    EXPECT_EQ(events.Names("GameManager.OnGameLose").size(), 1u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(controller->PlayerData()->Inventory().GetPowerup(chosen[i]), held[i] - 1) << i;
    }
    // The three flags were up after the start and are down once the boosts are spent.
    EXPECT_FALSE(controller->blockMultipleCost || controller->blockInstantCook || controller->blockNoBurn);
}

TEST_F(GameManagerTest, TheCakeGoesToTheLeastPatientReadyCustomerWhoseBarRuns) {
    ASSERT_TRUE(StartLevel({.edit = Variant([](json& l) { l["queueTime"] = 0.5; })}));
    ASSERT_TRUE(RunUntil([&] { return ReadyCustomers().size() == 2; }, 10));
    GameManager& manager = Manager();
    Customer* low = ReadyCustomers()[0];
    Customer* other = ReadyCustomers()[1];
    low->SetCustomerTime(12);
    EXPECT_TRUE(manager.AreCustomerReady());
    // CustomerCake is more than a lookup: a successful call also pauses the chosen customer's bar
    // and adds one to cocktails. The order of the calls in this test therefore matters.
    EXPECT_EQ(manager.CustomerCake(), low);
    EXPECT_TRUE(low->CustomerTimer()->TimerPaused());
    EXPECT_EQ(manager.cocktails, 1);
    // A paused customer is never chosen again; with every bar paused nobody is.
    EXPECT_EQ(manager.CustomerCake(), other);
    // The third call finds no running bar and returns null. It is not counted, so cocktails stays
    // at 2 after three calls.
    EXPECT_EQ(manager.CustomerCake(), nullptr);
    EXPECT_FALSE(manager.AreCustomerReady());
    EXPECT_EQ(manager.cocktails, 2);
}

TEST_F(GameManagerTest, FreezingRefillsAndPausesEveryReadyCustomer) {
    ASSERT_TRUE(StartLevel({.edit = Variant([](json& l) { l["queueTime"] = 0.5; })}));
    ASSERT_TRUE(RunUntil([&] { return ReadyCustomers().size() == 2; }, 10));
    // The bars are lowered first so that the refill can be seen. Customers who were still full
    // would pass the check even if freezing only paused them.
    for (Customer* c : ReadyCustomers()) c->SetCustomerTime(12);
    Manager().FreezeCustomers();
    Seconds(2);
    for (Customer* c : ReadyCustomers()) {
        EXPECT_FLOAT_EQ(c->CustomerPercentage(), 1);
        EXPECT_TRUE(c->CustomerTimer()->TimerPaused());
    }
    // The counter goes up once per use and not once per customer, so it is 1 although two
    // customers were ready.
    EXPECT_EQ(Manager().freeze, 1);
    // Seven seconds after the freeze the bars are still full, so the pause has not run out by
    // then.
    Seconds(5);
    for (Customer* c : ReadyCustomers()) EXPECT_FLOAT_EQ(c->CustomerPercentage(), 1);
}

TEST_F(GameManagerTest, ACustomerLevelOutOfCustomersOffersMoreAndPlaysThemOn) {
    ASSERT_TRUE(StartLevel(
        {.edit =
             [](json& c) {
                 EggsOnly(c);
                 auto& l = MiniAsset(c, "Diner.L1.0");
                 l["numberCustomers"] = 2;
                 l["customersWaitTime"] = 3.0;
                 l["queueTime"] = 0.5;
             },
         .prepare = [](GameController& root) { root.PlayerData()->Inventory().AddPowerup(POWERUPS::CUSTOMERS, 2); }}));
    // Nobody is served here, so both customers leave when their 3 seconds of patience are over,
    // and the level runs out of customers with its goal not met.
    ASSERT_TRUE(RunUntil([&] { return Interface().extraChancePanel->GetNode()->ActiveSelf(); }, 30));
    // The stock is read while the offer is open, so the drop of one below is the price of
    // accepting it.
    uint32_t held = controller->PlayerData()->Inventory().GetPowerup(POWERUPS::CUSTOMERS);
    EXPECT_EQ(controller->loseReason, LoseReason::Customers);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    Frames(30);  // the offer waits at time scale 0
    EXPECT_TRUE(Interface().extraChancePanel->GetNode()->ActiveSelf());
    Interface().extraChancePanel->UseExtraChance();
    EXPECT_EQ(controller->loseReason, LoseReason::None);
    EXPECT_EQ(Manager().threeClients, 1);
    EXPECT_EQ(Manager().customersInQueue, 3);
    // The order list holds 3 entries and not 5, so the orders of the first two customers are
    // replaced by the new ones instead of being added to.
    EXPECT_EQ(Manager().gameMenu->RestaurantCustomers().size(), 3u);
    EXPECT_EQ(controller->PlayerData()->Inventory().GetPowerup(POWERUPS::CUSTOMERS), held - 1);
    // Three eggs do not reach the coins goal: the offer comes again, and this time it is declined.
    ASSERT_TRUE(ServeUntil([&] { return Interface().extraChancePanel->GetNode()->ActiveSelf(); }, 60));
    // queueCount starts again with the continue: two customers came before it and three after, and
    // it reads 3. Only the three later customers were served, which gives the same number in the
    // next check.
    EXPECT_EQ(Manager().queueCount, 3);
    EXPECT_EQ(events.Count("Customer.OnCustomerServed"), 3);
    Interface().extraChancePanel->ClosePanel();
    EXPECT_TRUE(RunUntil([&] { return Manager().LevelEnded(); }, 2));
}

TEST_F(GameManagerTest, DecliningTheOfferLosesTheLevelWindowFirst) {
    ASSERT_TRUE(StartLevel({.edit = Variant([](json& l) {
                                l["numberCustomers"] = 1;
                                l["customersWaitTime"] = 2.0;
                            })}));
    ASSERT_TRUE(RunUntil([&] { return Interface().extraChancePanel->GetNode()->ActiveSelf(); }, 30));
    bool loseWindowShown = false;
    // The window is sampled inside the handler because the order can be seen only at that moment.
    // Once the level has ended, the window is open whichever came first.
    auto check = GameManager::OnGameLose.Add([&] { loseWindowShown = Interface().losePanel->ActiveSelf(); });
    Interface().extraChancePanel->ClosePanel();
    ASSERT_TRUE(RunUntil([&] { return Manager().LevelEnded(); }, 2));
    EXPECT_TRUE(loseWindowShown);
    EXPECT_EQ(controller->loseReason, LoseReason::Customers);
    // The comparison covers the whole list of matching events, so a win event or a second loss
    // would fail it as well as a wrong order.
    EXPECT_EQ(
        events.Names("GameManager.OnGame"),
        (std::vector<std::string>{"GameManager.OnGameStart", "GameManager.OnGameLose", "GameManager.OnGameFinish"}));
}

TEST_F(GameManagerTest, AWinSpendsTheBoostsThenAnnouncesItselfBeforeItsWindow) {
    ASSERT_TRUE(StartLevel({.edit =
                                [](json& c) {
                                    EggsOnly(c);
                                    auto& l = MiniAsset(c, "Diner.L1.0");
                                    l["numberCustomers"] = 2;
                                    l["coins"] = 5;
                                    l["queueTime"] = 0.5;
                                },
                            .multiplyCoins = true}));
    // This starts as true so that a win handler that is never called fails the check below, which
    // expects false.
    bool winWindowShown = true;
    auto check = GameManager::OnGameWin.Add([&] { winWindowShown = Interface().winPanel->GetNode()->ActiveSelf(); });
    ASSERT_TRUE(ServeUntil([&] { return Manager().LevelEnded(); }, 60));
    EXPECT_FALSE(winWindowShown);
    EXPECT_TRUE(Interface().winPanel->GetNode()->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    int used = events.IndexOf("GameManager.OnPowerUpUsed");
    int won = events.IndexOf("GameManager.OnGameWin");
    int finished = events.IndexOf("GameManager.OnGameFinish");
    // The test for used >= 0 is needed because a missing event's negative index would also be
    // smaller than won and pass the order check.
    EXPECT_TRUE(used >= 0 && used < won && won < finished);
    EXPECT_NE(events.Find("GameManager.OnPowerUpUsed", "MULTIPLY_COINS won"), nullptr);
    // The finish event must be the last entry of the whole log, so nothing recorded by the test
    // may follow it, not even an event of another class.
    EXPECT_EQ(finished, static_cast<int>(events.Entries().size()) - 1);
}

TEST_F(GameManagerTest, ABurnOnANoBurnLevelGivesTheFirstBurnLessonThenTheSecondChance) {
    ASSERT_TRUE(StartLevel({.edit = Variant([](json& l) { l["noBurn"] = true; })}));
    // Ninety frames are one and a half seconds, enough to get past the level's start time of one
    // second before the burn is raised.
    Frames(90);
    // This cooker only serves as the argument of the burn event. Nothing is cooked in it.
    Cooker* pan = kitchen->AddChild("Pan")->AddComponent<Cooker>();
    Cooker::OnBurnCooker.Raise(pan);
    EXPECT_EQ(events.Count("GameManager.OnProductBurn"), 1);
    TutorialRestaurant* tutorial = Interface().tutorialRestaurant;
    EXPECT_TRUE(tutorial->GetNode()->ActiveSelf());
    EXPECT_EQ(tutorial->chefText->text, "Tutorial.FirstTime.Burn1");
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_TRUE(LevelPlayerRecord::FirstTimeBurn());
    // The first burn lesson does not move on by a tap but by the emptying of a cooker. Its second
    // text then waits for a tap, and only after that tap is the loss recorded.
    Cooker::OnGarbageCooker.Raise({0, 0});  // the player empties the burnt pan
    Frames(2);
    EXPECT_EQ(tutorial->chefText->text, "Tutorial.FirstTime.Burn2");
    Seconds(1);
    Tap();
    ASSERT_TRUE(RunUntil([&] { return controller->loseReason == LoseReason::NoBurn; }, 1));
    EXPECT_EQ(tutorial->chefText->text, "LoseGame.NoBurn");
    // The reason for the loss is explained first, and the offer opens only after the next tap.
    EXPECT_FALSE(Interface().secondChancePanel->GetNode()->ActiveSelf());
    Seconds(1);
    Tap();
    ASSERT_TRUE(RunUntil([&] { return Interface().secondChancePanel->GetNode()->ActiveSelf(); }, 1));
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    // A second burn while the offer is open changes nothing; its lesson is not given twice.
    Cooker::OnBurnCooker.Raise(pan);
    Frames(5);
    EXPECT_FALSE(tutorial->GetNode()->ActiveSelf());
    // Closing the panel declines the offer. The loss reason stays as it was and the level ends
    // with the lose window.
    Interface().secondChancePanel->ClosePanel();
    ASSERT_TRUE(RunUntil([&] { return Manager().LevelEnded(); }, 1));
    EXPECT_EQ(controller->loseReason, LoseReason::NoBurn);
    EXPECT_TRUE(Interface().losePanel->ActiveSelf());
}

TEST_F(GameManagerTest, ASecondChanceClearsTheLossAndPlayGoesOn) {
    ASSERT_TRUE(StartLevel({.edit = Variant([](json& l) { l["noGarbage"] = true; })}));
    // Marking the garbage lesson as already given lets the event lead straight to the loss.
    // Otherwise the lesson's text would come first, as it does in the burn test.
    LevelPlayerRecord::SetFirstTimeGarbage(true);
    Frames(90);
    Cooker::OnGarbageCooker.Raise({1, 1});
    ASSERT_TRUE(RunUntil([&] { return controller->loseReason == LoseReason::Garbage; }, 1));
    EXPECT_EQ(Interface().tutorialRestaurant->chefText->text, "LoseGame.Garbage");
    Seconds(1);
    Tap();
    ASSERT_TRUE(RunUntil([&] { return Interface().secondChancePanel->GetNode()->ActiveSelf(); }, 1));
    Interface().secondChancePanel->UseExtraChance();
    EXPECT_EQ(events.Count("SecondChancePanel.OnUseSecondChance"), 1);
    // Time starts to run again some frames after the offer is accepted, so it is waited for before
    // the cleared loss is checked.
    ASSERT_TRUE(RunUntil([&] { return engine::Time::TimeScale() == 1; }, 1));
    EXPECT_EQ(controller->loseReason, LoseReason::None);
    EXPECT_EQ(Manager().extraChance, 1);
    EXPECT_FALSE(Manager().LevelEnded());
    EXPECT_FALSE(Manager().finishLevel);
    // Either the level's end or a new offer is accepted here. The point is that the level still
    // reaches a conclusion after the second chance and does not get stuck.
    EXPECT_TRUE(ServeUntil(
        [&] { return Manager().LevelEnded() || Interface().extraChancePanel->GetNode()->ActiveSelf(); }, 120));
}

TEST_F(GameManagerTest, ACustomerLeavingUnservedOnANoLeaveLevelOpensTheSecondChance) {
    ASSERT_TRUE(StartLevel({.edit = Variant([](json& l) {
                                l["customersCantGo"] = true;
                                l["customersWaitTime"] = 3.0;
                            })}));
    // RunUntil lets time pass without serving, so the first customer to lose patience after 3
    // seconds causes the loss.
    ASSERT_TRUE(RunUntil([&] { return controller->loseReason == LoseReason::CustomerCantGo; }, 20));
    EXPECT_EQ(Interface().tutorialRestaurant->chefText->text, "LoseGame.CustomerCantGo");
    Seconds(1);
    Tap();
    ASSERT_TRUE(RunUntil([&] { return Interface().secondChancePanel->GetNode()->ActiveSelf(); }, 1));
    Interface().secondChancePanel->ClosePanel();
    ASSERT_TRUE(RunUntil([&] { return Manager().LevelEnded(); }, 1));
    EXPECT_EQ(controller->loseReason, LoseReason::CustomerCantGo);
}

TEST_F(GameManagerTest, ThrownPlatesGiveTheGarbageLessonOnceButEmptiedCookersNever) {
    ASSERT_TRUE(StartLevel({}));
    Frames(90);
    // Emptying a cooker raises its own event, which must not open the garbage lesson. Only the
    // thrown plate raised below does that.
    Cooker::OnGarbageCooker.Raise({0, 0});
    Frames(2);
    EXPECT_FALSE(Interface().tutorialRestaurant->GetNode()->ActiveSelf());
    Plate::OnPlateToGarbage.Raise({0, -2});
    EXPECT_TRUE(Interface().tutorialRestaurant->GetNode()->ActiveSelf());
    EXPECT_EQ(Interface().tutorialRestaurant->chefText->text, "Tutorial.FirstTime.Garbage1");
    Seconds(1);
    Tap();
    Frames(2);
    EXPECT_FALSE(Interface().tutorialRestaurant->GetNode()->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(controller->loseReason, LoseReason::None);  // the level has no garbage restriction
    // The same event as before no longer opens the overlay, because the lesson has been given
    // once.
    Plate::OnPlateToGarbage.Raise({0, -2});
    EXPECT_FALSE(Interface().tutorialRestaurant->GetNode()->ActiveSelf());
}

TEST_F(GameManagerTest, WithoutItsInterfaceALevelStillEndsInsteadOfWaitingForAWindow) {
    ASSERT_TRUE(StartLevel({.edit = Variant([](json& l) {
                                l["numberCustomers"] = 1;
                                l["customersWaitTime"] = 2.0;
                            }),
                            .prepare = [](GameController&) {
                                // The template is replaced by one that builds nothing, before the
                                // level is set up, so GameInterface::Instance stays empty. With no
                                // window to wait for, the manager logs a warning and ends the
                                // level with the loss it has recorded.
                                engine::Resources::RegisterTemplate(GameInterface::kTemplatePath,
                                                                    [] { return std::unique_ptr<engine::Node>(); });
                            }}));
    EXPECT_FALSE(GameInterface::Instance);
    ASSERT_TRUE(RunUntil([&] { return Manager().LevelEnded(); }, 20));
    EXPECT_EQ(controller->loseReason, LoseReason::Customers);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no level interface to offer a continue"));
}

TEST_F(GameManagerTest, TheLevelsMusicAndSoundsGoThroughTheAudioService) {
    // The audio manager has to exist before StartLevel, because the kitchen music is already
    // expected to be playing right after the start.
    auto tree = std::make_unique<engine::Node>("AudioManager");
    tree->AddComponent<AudioManager>()->audioMixer = GameSounds::CreateMixer();
    engine::Instantiate(std::move(tree));
    ASSERT_TRUE(StartLevel({.edit = [](json& c) {
        EggsOnly(c);
        auto& l = MiniAsset(c, "Diner.L1.0");
        l["numberCustomers"] = 1;
        l["coins"] = 5;
    }}));
    engine::AudioRecorder& sounds = *engine::AudioRecorder::Installed();
    EXPECT_EQ(sounds.Playing(), (std::vector<std::string>{"Music/Kitchen"}));
    // One customer and a goal of 5 coins mean that a single egg wins the level, so each sound
    // below is expected exactly once.
    ASSERT_TRUE(ServeUntil([&] { return Manager().LevelEnded(); }, 30));
    using Kind = engine::AudioRecorder::Kind;
    EXPECT_EQ(sounds.Count(Kind::Start, "Sfx/Open"), 1);  // the order shows
    EXPECT_EQ(sounds.Count(Kind::Start, "Sfx/DishServed"), 1);
    EXPECT_EQ(sounds.Count(Kind::Start, "Sfx/Coin"), 1);
    EXPECT_EQ(sounds.Count(Kind::Start, "Sfx/Win"), 1);
}

TEST_F(GameManagerTest, AnOrderIconPoolInUseLeavesTheOrderShortInsteadOfHanging) {
    ASSERT_TRUE(StartLevel({.edit = EggsOnly}));
    // An active icon counts as in use, so switching on the whole egg pool leaves none for the
    // order of the first customer.
    for (CustomerMenuPlate* icon : Manager().platesInstances[0]) icon->GetNode()->SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return Manager().queueCount == 1; }, 5));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "order icons of Egg are in use"));
    // The order got no icons at all and counts as complete, so this customer does not wait for a
    // dish that cannot be shown or sold.
    EXPECT_TRUE(Manager().CustomerQueue().front()->Menu().IsComplete());
}

TEST_F(GameManagerTest, WithoutPooledCustomersTheLevelGoesOnShortAndEnds) {
    // The list is cleared before the level builds its customer pool. Each arrival then finds
    // nobody to bring in, but the queue still counts down to 0 and the usual offer opens.
    ASSERT_TRUE(StartLevel({.prepare = [](GameController& root) { root.AllowedCustomers.clear(); }}));
    ASSERT_TRUE(RunUntil([&] { return Interface().extraChancePanel->GetNode()->ActiveSelf(); }, 20));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no pooled customer"));
    EXPECT_EQ(Manager().customersInQueue, 0);
    Interface().extraChancePanel->ClosePanel();
    EXPECT_TRUE(RunUntil([&] { return Manager().LevelEnded(); }, 2));
}

}  // namespace
