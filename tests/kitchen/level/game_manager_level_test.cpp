// Whole levels of the donut café, headless from set-up to their end: won, and lost to each reason, through
// continues taken and declined. Each run is checked for its ending and kept as a golden record of every event.
#include <gtest/gtest.h>

#include "core/game_controller.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/tutorial_level_so.h"
#include "data/content/tutorial_restaurant_step_so.h"
#include "kitchen/stations/cookers/cooker.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/level/level_player_record.h"
#include "kitchen/stations/plates/plate.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/ui/text.h"
#include "support/level_fixture.h"
#include "tutorial/tutorial_restaurant.h"
#include "ui/level/extra_chance_panel.h"
#include "ui/level/game_interface.h"
#include "ui/level/game_top_bar.h"
#include "ui/level/second_chance_panel.h"
#include "ui/level/win_panel.h"

namespace {

// Plays café levels through the real events and panels, then checks how they ended. Play starts a
// level and notes in the event record whether the win or lose window is open when the result is
// announced. The helpers then run the game, serving customers or leaving them, until the level
// ends or a continue is offered, which the test takes or declines. ExpectEnding checks the final
// state and ExpectGolden compares the record, so it comes last.
class DonutCafeLevelTest : public LevelTest {
protected:
    // The index counts from zero, so Level2 is played with index 1. On false nothing has been
    // subscribed and the test has to stop.
    bool Play(const char* variant, int levelIndex) {
        if (!StartLevel({.level = variant, .levelIndex = levelIndex, .gameContent = true})) return false;
        // What the player sees when the level is decided, among the events.
        subscriptions += GameManager::OnGameWin.Add([this] { Shown("win window", Interface().winPanel->GetNode()); });
        subscriptions += GameManager::OnGameLose.Add([this] { Shown("lose window", Interface().losePanel); });
        return true;
    }
    // The window is looked at during the event, so the mark tells whether it opened before or
    // after the announcement.
    void Shown(const char* what, engine::Node* window) {
        events.Mark(std::string(what) + (window->ActiveSelf() ? " shown" : " not shown"));
    }
    bool OfferShown() const {
        return Interface().extraChancePanel->GetNode()->ActiveSelf() ||
               Interface().secondChancePanel->GetNode()->ActiveSelf();
    }
    // True as soon as a continue is offered, although the level has not ended yet; the test must
    // then take or decline it before ExpectEnding.
    bool Decided() const { return Manager().LevelEnded() || OfferShown(); }
    // Serves everyone until the level is decided or offers a continue.
    void ServeToTheEnd(double seconds = 240) {
        ASSERT_TRUE(ServeUntil([this] { return Decided(); }, seconds));
    }
    void WaitToTheEnd(double seconds = 240) {
        ASSERT_TRUE(RunUntil([this] { return Decided(); }, seconds));
    }
    // The player reads a lesson or an explanation and taps.
    void ReadAndTap() {
        ASSERT_TRUE(RunUntil([this] { return Interface().IsTutorialShown(); }, 2));
        Seconds(1);
        Tap();
        // Lets the tap take effect before a second ReadAndTap looks for the next text; otherwise
        // that call could find the old one still shown.
        Frames(2);
    }
    // Expects an offer on screen: if the second chance panel is not active, the extra chance panel
    // is taken to be the one showing.
    void Decline() {
        events.Mark("decline");
        if (Interface().secondChancePanel->GetNode()->ActiveSelf()) {
            Interface().secondChancePanel->ClosePanel();
        } else {
            Interface().extraChancePanel->ClosePanel();
        }
        ASSERT_TRUE(RunUntil([this] { return Manager().LevelEnded(); }, 2));
    }
    void ExpectEnding(bool won, LoseReason reason) {
        EXPECT_TRUE(Manager().LevelEnded());
        EXPECT_EQ(events.Count("GameManager.OnGameWin"), won ? 1 : 0);
        EXPECT_EQ(events.Count("GameManager.OnGameLose"), won ? 0 : 1);
        // A win has to leave the reason at None, even when a continue followed an earlier loss by
        // time.
        EXPECT_EQ(controller->loseReason, reason);
        EXPECT_EQ(engine::Time::TimeScale(), 0);
        // A win is announced before its window opens, a loss after; the end is announced last.
        EXPECT_NE(events.Find("test", won ? "win window not shown" : "lose window shown"), nullptr);
        ASSERT_FALSE(events.Entries().empty());
        // Marks are entries too, so a test must not add one between the level's end and this
        // check.
        EXPECT_EQ(events.Entries().back().event, "GameManager.OnGameFinish");
        EXPECT_EQ((won ? Interface().winPanel->GetNode() : Interface().losePanel)->ActiveSelf(), true);
    }
    // The record holds the marks as well as the game's events, so rewording or moving a Mark
    // changes what is compared.
    void ExpectGolden(const std::string& name) { EXPECT_EQ(events.CompareGolden(name), ""); }

    engine::SubscriptionSet subscriptions;
};

TEST_F(DonutCafeLevelTest, Level2IsWonByServingEveryone) {
    ASSERT_TRUE(Play("DonutCafe.Level2.D1", 1));
    ServeToTheEnd();
    ExpectEnding(true, LoseReason::None);
    EXPECT_EQ(events.Count("Customer.OnCustomerServed"), 5);
    EXPECT_GE(Manager().currentCoins, 40);
    ExpectGolden("level2_won");
}

TEST_F(DonutCafeLevelTest, Level2IsLostWhenNobodyIsServedAndMoreCustomersAreDeclined) {
    ASSERT_TRUE(Play("DonutCafe.Level2.D1", 1));
    WaitToTheEnd();
    // The reason is already set while the offer is up, before the level ends.
    EXPECT_EQ(controller->loseReason, LoseReason::Customers);
    Decline();
    ExpectEnding(false, LoseReason::Customers);
    ExpectGolden("level2_customers_declined");
}

TEST_F(DonutCafeLevelTest, Level2PlaysOnWithThreeMoreCustomers) {
    ASSERT_TRUE(Play("DonutCafe.Level2.D1", 1));
    WaitToTheEnd();
    events.Mark("three more customers");
    Interface().extraChancePanel->UseExtraChance();
    ServeToTheEnd();
    EXPECT_EQ(Manager().threeClients, 1);
    // WaitToTheEnd serves nobody, so this counts only customers served after the continue.
    EXPECT_EQ(events.Count("Customer.OnCustomerServed"), 3);
    // Three plates do not make the 40 coins: the offer comes again and is declined.
    Decline();
    ExpectEnding(false, LoseReason::Customers);
    ExpectGolden("level2_more_customers");
}

TEST_F(DonutCafeLevelTest, Level5IsLostWhenTheTimeRunsOut) {
    ASSERT_TRUE(Play("DonutCafe.Level5.D1", 4));
    WaitToTheEnd(120);
    EXPECT_EQ(controller->loseReason, LoseReason::Time);
    EXPECT_EQ(Interface().topBar->levelTypeText->text, "000");
    Decline();
    ExpectEnding(false, LoseReason::Time);
    ExpectGolden("level5_time_declined");
}

TEST_F(DonutCafeLevelTest, Level5IsWonInThirtyMoreSeconds) {
    ASSERT_TRUE(Play("DonutCafe.Level5.D1", 4));
    // Serving stops at 50 coins, not yet enough to win, so that the time runs out on a level that
    // can still be won in the extra seconds.
    ASSERT_TRUE(ServeUntil([this] { return Manager().currentCoins >= 50; }, 90));
    WaitToTheEnd(120);
    ASSERT_EQ(controller->loseReason, LoseReason::Time);
    events.Mark("thirty more seconds");
    Interface().extraChancePanel->UseExtraChance();
    ServeToTheEnd(60);
    ExpectEnding(true, LoseReason::None);
    EXPECT_EQ(Manager().thirtySeconds, 1);
    ExpectGolden("level5_more_time_won");
}

TEST_F(DonutCafeLevelTest, Level6IsLostToABurn) {
    ASSERT_TRUE(Play("DonutCafe.Level6.D1", 5));
    ASSERT_TRUE(ServeUntil([this] { return events.Count("Customer.OnCustomerServed") == 2; }, 60));
    // The burn is raised by hand; the pan is added only to give the event a cooker to carry.
    Cooker* pan = kitchen->AddChild("Pan")->AddComponent<Cooker>();
    events.Mark("burn");
    Cooker::OnBurnCooker.Raise(pan);
    Frames(30);
    events.Mark("empty the pan");
    Cooker::OnGarbageCooker.Raise({1, -1});
    ReadAndTap();  // the first-burn lesson
    ReadAndTap();  // the explanation of the loss
    ASSERT_TRUE(RunUntil([this] { return OfferShown(); }, 2));
    Decline();
    ExpectEnding(false, LoseReason::NoBurn);
    ExpectGolden("level6_burn_declined");
}

TEST_F(DonutCafeLevelTest, Level6PlaysOnAfterASecondChance) {
    ASSERT_TRUE(Play("DonutCafe.Level6.D1", 5));
    // Records the first-burn lesson as already seen, so one text has to be tapped away after the
    // burn instead of two. It has to be set before the burn is raised.
    LevelPlayerRecord::SetFirstTimeBurn(true);
    ASSERT_TRUE(ServeUntil([this] { return events.Count("Customer.OnCustomerServed") == 2; }, 60));
    Cooker* pan = kitchen->AddChild("Pan")->AddComponent<Cooker>();
    events.Mark("burn");
    Cooker::OnBurnCooker.Raise(pan);
    ReadAndTap();
    ASSERT_TRUE(RunUntil([this] { return OfferShown(); }, 2));
    events.Mark("second chance");
    Interface().secondChancePanel->UseExtraChance();
    // Decided counts a visible offer as decided, so serving before the panel has closed could stop
    // at once with nobody served.
    ASSERT_TRUE(RunUntil([this] { return !OfferShown(); }, 1));
    ServeToTheEnd();
    ExpectEnding(true, LoseReason::None);
    EXPECT_EQ(Manager().extraChance, 1);
    ExpectGolden("level6_second_chance_won");
}

TEST_F(DonutCafeLevelTest, Level8IsLostToAPlateThrownAway) {
    ASSERT_TRUE(Play("DonutCafe.Level8.D1", 7));
    ASSERT_TRUE(ServeUntil([this] { return events.Count("Customer.OnCustomerServed") == 1; }, 60));
    events.Mark("throw a plate away");
    // Only the event is raised; the level reacts to it without a plate being handled.
    Plate::OnPlateToGarbage.Raise({0, -2});
    ReadAndTap();  // the first-garbage lesson
    ReadAndTap();  // the explanation
    ASSERT_TRUE(RunUntil([this] { return OfferShown(); }, 2));
    Decline();
    ExpectEnding(false, LoseReason::Garbage);
    ExpectGolden("level8_garbage_declined");
}

TEST_F(DonutCafeLevelTest, Level10IsLostToACustomerLeftWaiting) {
    ASSERT_TRUE(Play("DonutCafe.Level10.D1", 9));
    // Waits for the reason rather than for Decided, because the explanation comes before the offer
    // and needs a tap first.
    ASSERT_TRUE(RunUntil([this] { return controller->loseReason == LoseReason::CustomerCantGo; }, 120));
    ReadAndTap();
    ASSERT_TRUE(RunUntil([this] { return OfferShown(); }, 2));
    Decline();
    ExpectEnding(false, LoseReason::CustomerCantGo);
    ExpectGolden("level10_customer_left_declined");
}

// The first level's lesson, played as a player would: taps for its chef lines, a sale for its serving steps; the
// steps on the stove advance through NextStep until the stations are part of the kitchen.
TEST_F(DonutCafeLevelTest, Level1TeachesWithItsLessonAndIsWon) {
    ASSERT_TRUE(Play("DonutCafe.Level1.D1", 0));
    TutorialRestaurant* tutorial = Interface().TutorialRestaurant();
    EXPECT_TRUE(tutorial->GetNode()->ActiveSelf());
    ASSERT_EQ(Manager().CustomerQueue().size(), 1u);  // placed at once
    Seconds(1.1);
    const auto& steps = level->tutorial->TutorialSteps();
    // The guard keeps a lesson that never finishes from looping forever; the assertion after the
    // loop tells that case from a lesson played to its end.
    for (int guard = 0; guard < 100 && !tutorial->StartLevel(); ++guard) {
        const TutorialRestaurantStepSO* step = steps[tutorial->CurrentStep()];
        events.Mark("step " + step->AssetName());
        // Remembered before acting, because a tap or NextStep may move the lesson on at once; the
        // wait after the switch compares against it.
        int at = tutorial->CurrentStep();
        switch (step->RestaurantStepType()) {
            case RestaurantStepType::Sell:
                // Tried again until a serving succeeds, for up to 10 s, since a customer may not
                // be ready to be served yet.
                ASSERT_TRUE(RunUntil([this] { return ServeOne(); }, 10));
                break;
            // Nothing to press here: these steps move on as the game runs, and the wait after the
            // switch gives them up to 10 s.
            case RestaurantStepType::AddCustomer:
            case RestaurantStepType::WaitCustomer:
                break;
            case RestaurantStepType::ClickCookerButton:
            case RestaurantStepType::WaitCooker:
            case RestaurantStepType::ClickCooker:
                tutorial->NextStep();
                break;
            default:
                Frames(4);
                Tap();
                break;
        }
        ASSERT_TRUE(RunUntil([&] { return tutorial->StartLevel() || tutorial->CurrentStep() != at; }, 10))
            << step->AssetName();
    }
    ASSERT_TRUE(tutorial->StartLevel());
    // The lesson is only the opening of the level; the remaining customers are served as in any
    // other level.
    ServeToTheEnd();
    ExpectEnding(true, LoseReason::None);
    EXPECT_EQ(events.Count("Customer.OnCustomerServed"), 4);
    ExpectGolden("level1_lesson_won");
}

}  // namespace
