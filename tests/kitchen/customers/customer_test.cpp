// Customers on the small test content: serving line by line, the mood and like icon by patience, the combo
// texts and check marks of served lines, leaving, and the cases a pool or a seat cannot serve.
#include "kitchen/customers/customer.h"

#include <nlohmann/json.hpp>

#include "core/game_controller.h"
#include "data/content/customer_plate.h"
#include "data/content/level_difficulty_so.h"
#include "kitchen/customers/customer_menu_plate.h"
#include "kitchen/customers/customer_objective_element.h"
#include "kitchen/customers/customer_timer.h"
#include "kitchen/level/game_manager.h"
#include "platform/engine/node.h"
#include "platform/engine/skeleton_animation.h"
#include "platform/engine/time.h"
#include "support/level_fixture.h"
#include "support/mini_content.h"
#include "tutorial/tutorial_restaurant.h"
#include "ui/level/game_interface.h"

namespace {

using nlohmann::json;

// One customer at a time; `plates` plain eggs each.
std::function<void(json&)> Orders(int plates, std::function<void(json&)> more = nullptr) {
    // The returned function runs after this call has ended, so it holds copies of both arguments.
    // One plate gives the weights 1 and 0, two plates give 0 and 1, and any other number leaves
    // both at 0.
    return [plates, more](json& c) {
        MiniAsset(c, "Cheese")["unlockLevel"] = 3;  // the last level
        auto& l = MiniAsset(c, "Diner.L1.0");
        l["onePlate"] = plates == 1 ? 1.0 : 0.0;
        l["twoPlate"] = plates == 2 ? 1.0 : 0.0;
        l["maxConcurrentCustomers"] = 1;
        // Runs last and receives the level object, not the whole content, so a test can override
        // what was set above, as the two-seat test does with `maxConcurrentCustomers`.
        if (more) more(l);
    };
}

// The first variant becomes a lesson level: one customer placed at once, one tap step, and the given rules.
std::function<void(json&)> Lesson(bool blockCustomers, bool lowTimer) {
    return [blockCustomers, lowTimer](json& c) {
        MiniAsset(c, "Cheese")["unlockLevel"] = 3;  // the last level
        auto& l = MiniAsset(c, "Diner.L1.0");
        l["onePlate"] = 1.0;
        l["twoPlate"] = 0.0;
        // This is the last write through `l`. The pushes below can reallocate the asset array,
        // which would invalidate references into it.
        l["tutorial"] = "Diner.Lesson";
        // The level, the lesson and its step are tied together by name only, so the strings must
        // match exactly. With no scripted customers listed, the customer's order is a generated
        // one.
        c["assets"].push_back({{"name", "Diner.Lesson"},
                               {"kind", "TutorialLevelSO"},
                               {"cantBurn", false},
                               {"easyCombo", true},
                               {"tutorialPlates", json::array()},
                               {"instanceCustomers", 1},
                               {"blockCustomers", blockCustomers},
                               {"lowTimer", lowTimer},
                               {"tutorialCustomers", json::array()},
                               {"tutorialSteps", {"Diner.Lesson.Welcome"}}});
        // A single "Click" step means that one `Tap()` ends the whole lesson, which is how the
        // lesson tests let the level begin.
        c["assets"].push_back({{"name", "Diner.Lesson.Welcome"},
                               {"kind", "TutorialRestaurantStepSO"},
                               {"restaurantStepType", "Click"},
                               {"customerMenuCircle", false},
                               {"stepText", "Tutorial.Diner.Welcome"},
                               {"chefPosition", {{"x", 0}, {"y", 150}}},
                               {"reverse", false},
                               {"enableHand", false},
                               {"flipHand", false},
                               {"handRotation", 0}});
    };
}

// Shared steps for the customer tests: wait until someone can be served, then sell that customer's
// first line. The parameterised suites below derive from it too.
class CustomerTest : public LevelTest {
protected:
    // Gives up after 10 s and returns null, with the failure already recorded. An ASSERT cannot be
    // used in a function that returns a value, so each caller checks for null itself.
    Customer* WaitForReady() {
        EXPECT_TRUE(RunUntil([&] { return !ReadyCustomers().empty(); }, 10));
        return ReadyCustomers().empty() ? nullptr : ReadyCustomers().front();
    }
    // Sells the customer's first line and lets the icon land on it.
    CustomerMenuPlate* SellFirst(Customer* customer) { return Sell(*customer->Menu().CustomerPlates().front()); }
};

TEST_F(CustomerTest, EachServedLineButTheLastGivesPatienceBackAndAHappyDelivery) {
    ASSERT_TRUE(StartLevel({.edit = Orders(2)}));
    Customer* customer = WaitForReady();
    ASSERT_NE(customer, nullptr);
    ASSERT_EQ(customer->Menu().CustomerPlates().size(), 2u);
    // Patience has to be used up before the sale. On a nearly full bar the 3 s given back would be
    // cut off at full and could not be measured.
    customer->SetCustomerTime(9);  // 0.7 left
    SellFirst(customer);
    // The list drops from two lines to one when the first is served. The customer stays ready at
    // that point, since a line is still open.
    ASSERT_TRUE(RunUntil([&] { return customer->CustomerMenuPlates().size() == 1; }, 2));
    Frames(1);  // the bar shows it at its next count
    // 30 s of patience and 10 % per dish: 3 s more, less the half second the plate took to fly.
    EXPECT_NEAR(customer->CustomerPercentage(), 0.785f, 0.01f);
    EXPECT_EQ(customer->CurrentAnimationName(), "Happy2");
    EXPECT_TRUE(customer->CustomerReady());
    SellFirst(customer);
    ASSERT_TRUE(RunUntil([&] { return !customer->CustomerReady(); }, 2));
    // Read in the frame in which the customer stops being ready, so any later movement of the bar
    // shows up as a difference.
    float stopped = customer->CustomerPercentage();
    Seconds(1);
    EXPECT_FLOAT_EQ(customer->CustomerPercentage(), stopped);  // the bar stopped with the last line
    // Being served comes later than no longer being ready, so this needs its own wait. "Happy"
    // belongs to the completed order and "Happy2" to a delivery in between.
    ASSERT_TRUE(RunUntil([&] { return customer->CustomerServed(); }, 3));
    EXPECT_EQ(customer->CurrentAnimationName(), "Happy");
}

TEST_F(CustomerTest, AServedCustomerAnnouncesItsCourseInOrder) {
    ASSERT_TRUE(StartLevel({.edit = Orders(1)}));
    Customer* customer = WaitForReady();
    ASSERT_NE(customer, nullptr);
    SellFirst(customer);
    // The exit is the last of the five events, so once it has been counted the whole sequence is
    // on record and can be compared as one list.
    ASSERT_TRUE(RunUntil([&] { return events.Count("Customer.OnCustomerExit") == 1; }, 10));
    EXPECT_EQ(events.Names("Customer."), (std::vector<std::string>{"Customer.OnCustomerInit", "Customer.OnCustomerDish",
                                                                   "Customer.OnCustomerServed", "Customer.OnCustomerGo",
                                                                   "Customer.OnCustomerExit"}));
    // It leaves once its "Happy" clip has played.
    double served = events.Find("Customer.OnCustomerServed")->time;
    // The events carry their own times, so the gap is measured between the two events and not
    // between the frames in which the test looked. The tolerance of 0.05 s is three frames at 60
    // per second.
    double gone = events.Find("Customer.OnCustomerGo")->time;
    EXPECT_NEAR(gone - served, 1.5, 0.05);
    // Back in the pool, hidden and cleared, its icon back in its pool.
    EXPECT_FALSE(customer->GetNode()->ActiveSelf());
    // A customer that has left is kept for reuse: it hangs under the manager's instance node, and
    // its menu holder must be empty or the next order would show old icons.
    EXPECT_EQ(customer->GetNode()->Parent(), Manager().customerInstances);
    EXPECT_EQ(customer->MenuHolder()->ChildCount(), 0);
}

TEST_F(CustomerTest, AnUnservedCustomerLeavesAngryATenthOfASecondAfterItsPatience) {
    // A patience of 2 s lets the bar run out by itself within the 3 s wait below, with no time
    // removed by hand.
    ASSERT_TRUE(StartLevel({.edit = Orders(1, [](json& l) { l["customersWaitTime"] = 2.0; })}));
    Customer* customer = WaitForReady();
    ASSERT_NE(customer, nullptr);
    ASSERT_TRUE(RunUntil([&] { return customer->CustomerPercentage() == 0; }, 3));
    // Taken in the frame in which the bar first reads zero. One frame for the waiting loop and six
    // for the delay give the seven expected below.
    long long empty = engine::Time::FrameCount();
    ASSERT_TRUE(RunUntil([&] { return events.Count("Customer.OnCustomerGo") == 1; }, 1));
    // The waiting loop reads the empty bar in the next frame; then 0.1 s (six frames) to go.
    EXPECT_EQ(engine::Time::FrameCount() - empty, 7);
    EXPECT_EQ(customer->CurrentAnimationName(), "AngryWalk");
    EXPECT_EQ(events.Count("Customer.OnCustomerServed"), 0);
}

TEST_F(CustomerTest, TheLikeIconFollowsThePatienceOnALikesLevel) {
    ASSERT_TRUE(StartLevel({.edit = Orders(1, [](json& l) {
                                // The coins goal is cleared so that likes are the level's goal;
                                // the like icon is looked up on that condition.
                                l["coins"] = 0;
                                l["likes"] = 2;
                            })}));
    Customer* customer = WaitForReady();
    ASSERT_NE(customer, nullptr);
    ASSERT_NE(customer->Like(), nullptr);
    engine::Node* like = customer->Like()->GetNode();
    Frames(2);
    EXPECT_TRUE(like->ActiveInHierarchy());
    customer->SetCustomerTime(18);  // 0.4: hidden
    Frames(2);
    EXPECT_FALSE(like->ActiveSelf());
    // Removals add up: 18 s and 6 s together take 24 of the 30 s, which leaves 0.2.
    customer->SetCustomerTime(6);  // 0.2: angry, the icon keeps its state
    Frames(2);
    EXPECT_FALSE(like->ActiveSelf());
    EXPECT_EQ(customer->CurrentAnimationName(), "Angry");
}

// The parameter is the number of seconds taken from the 30 s of patience before the sale.
class LikeTest : public CustomerTest, public ::testing::WithParamInterface<float> {};

// Only a customer leaving above half its patience likes it.
TEST_P(LikeTest, ALikeNeedsMoreThanHalfThePatience) {
    float removed = GetParam();
    ASSERT_TRUE(StartLevel({.edit = Orders(1, [](json& l) {
                                l["coins"] = 0;
                                l["likes"] = 2;
                                l["numberCustomers"] = 1;
                            })}));
    Customer* customer = WaitForReady();
    ASSERT_NE(customer, nullptr);
    customer->SetCustomerTime(removed);
    // Read before the plate flies, which costs about half a second more. The cases keep clear of
    // the limit: 14 s removed leaves 0.53, still above half on arrival, while 16.5 s leaves 0.45.
    bool pleased = customer->CustomerPercentage() > 0.5f;
    SellFirst(customer);
    ASSERT_TRUE(RunUntil([&] { return customer->CustomerServed(); }, 5));
    // The like is counted only after one more frame, because the wait ends as soon as the customer
    // reads as served.
    Frames(1);
    EXPECT_EQ(events.Count("Customer.OnCustomerLike"), pleased ? 1 : 0);
    EXPECT_EQ(Manager().currentLikes, pleased ? 1 : 0);
    EXPECT_EQ(Manager().currentCoins, pleased ? 3 : 0);  // a likes goal pays by like, not by plate
}

// The suffix is cut to a whole number because test names may not contain a dot: 16.5 becomes
// "Removed16". Values that share a whole part would clash.
INSTANTIATE_TEST_SUITE_P(Patience, LikeTest, ::testing::Values(0.0f, 14.0f, 16.5f),
                         [](const auto& info) { return "Removed" + std::to_string(static_cast<int>(info.param)); });

class ComboTextTest : public CustomerTest, public ::testing::WithParamInterface<int> {};

TEST_P(ComboTextTest, CombosThreeToFiveShowTheirComboTextOverTheCheckMark) {
    int combo = GetParam();
    ASSERT_TRUE(StartLevel({.edit = Orders(1)}));
    Customer* customer = WaitForReady();
    ASSERT_NE(customer, nullptr);
    CustomerMenuPlate* icon = SellFirst(customer);
    ASSERT_NE(icon, nullptr);
    // Set while the line is still being served, so the serving picks its text by this step and not
    // by the one that the first sale of the level produced.
    icon->SetComboPlate(combo);  // the combo step the sale made
    const auto& texts = Interface().ComboTextsInstances();
    ASSERT_EQ(texts.size(), 3u);
    // Each flag stays set once its text has been seen active. A text may be hidden again before
    // the customer counts as served, so looking only at the end could miss it.
    std::vector<bool> shown(3, false);
    ASSERT_TRUE(RunUntil(
        [&] {
            for (size_t i = 0; i < 3; ++i) shown[i] = shown[i] || texts[i]->ActiveSelf();
            return customer->CustomerServed();
        },
        5));
    // Combo 3 shows text 0, combo 4 text 1 and combo 5 text 2. Combos 1 and 2 give -2 and -1,
    // which match no index, so all three texts must stay hidden.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shown[i], combo - 3 == i) << "text " << i;
    EXPECT_EQ(icon->ComboPlateIndex(), 0);
}

// The upper bound of `Range` is excluded, so this runs combos 1 to 5, the first two being the
// cases without a text.
INSTANTIATE_TEST_SUITE_P(Steps, ComboTextTest, ::testing::Range(1, 6),
                         [](const auto& info) { return "Combo" + std::to_string(info.param); });

class CheckMarkTest : public CustomerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CheckMarkTest, AServedLineWaitsForTheCheckMarksClipUnlessThePoolIsEmpty) {
    bool exhausted = GetParam();
    ASSERT_TRUE(StartLevel({.edit = Orders(1)}));
    Customer* customer = WaitForReady();
    ASSERT_NE(customer, nullptr);
    CustomerMenuPlate* icon = SellFirst(customer);
    ASSERT_TRUE(RunUntil([&] { return icon->EnableCheck(); }, 2));
    // The reference frame for the count below, taken when the flag is first seen. Filling up the
    // pool afterwards uses no frames, so both cases measure from the same point.
    long long checkedAt = engine::Time::FrameCount();
    // Switching a check mark on makes it count as taken. The loop depends on this: it ends when
    // the pool returns null, and would spin forever on a mark that was still handed out.
    if (exhausted) {
        while (engine::Node* check = Interface().GetCustomerCheck()) check->SetActive(true);
    }
    ASSERT_TRUE(RunUntil([&] { return !icon->GetNode()->ActiveSelf(); }, 2));
    // The serving sees the flag in the next frame; the check mark's clip lasts 0.6 s (36 frames), and without a
    // check mark there is nothing to wait for.
    EXPECT_EQ(engine::Time::FrameCount() - checkedAt, exhausted ? 1 : 37);
}

INSTANTIATE_TEST_SUITE_P(Pool, CheckMarkTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Exhausted" : "Free"; });

TEST_F(CustomerTest, ASeatWithoutACoinPopUpShowsNone) {
    // Two seats but one table give a single coin pop-up, so the customer at queue position 1 has
    // none at its index.
    ASSERT_TRUE(StartLevel({.edit = Orders(1,
                                           [](json& l) {
                                               l["maxConcurrentCustomers"] = 2;
                                               l["queueTime"] = 0.2;
                                           }),
                            .seats = 2,
                            .tables = 1}));
    ASSERT_EQ(Interface().CustomerCoinsInstances().size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return ReadyCustomers().size() == 2; }, 15));
    Customer* second = nullptr;
    for (Customer* c : ReadyCustomers()) {
        if (c->CustomerQueuePosition() == 1) second = c;
    }
    ASSERT_NE(second, nullptr);
    // Both customers want one plain egg, so either could take the plate. Removing 10 s here makes
    // the second the less patient one and steers the sale to it.
    second->SetCustomerTime(10);  // the plate goes to the least patient
    SellFirst(second);
    ASSERT_TRUE(RunUntil([&] { return second->CustomerExit(); }, 5));
    Frames(2);
    // The only pop-up belongs to the other seat. It must stay hidden rather than stand in for the
    // one that the second seat lacks.
    EXPECT_FALSE(Interface().CustomerCoinsInstances()[0]->ActiveSelf());
}

TEST_F(CustomerTest, TheLessonsFirstCustomersStartWithAQuarterOfTheirPatiencePausedUntilItEnds) {
    // With 30 s of patience the low timer removes 30 x 0.25 x 3 = 22.5 s, which leaves 7.5 s or a
    // quarter of the bar.
    ASSERT_TRUE(StartLevel({.edit = Lesson(false, true)}));
    ASSERT_EQ(Manager().CustomerQueue().size(), 1u);
    Customer* first = Manager().CustomerQueue().front();
    EXPECT_TRUE(first->CustomerReady());
    // customersWaitTime x 0.25 x 3 taken away at once.
    EXPECT_NEAR(first->CustomerPercentage(), 0.25f, 1e-3);
    Seconds(3);
    EXPECT_NEAR(first->CustomerPercentage(), 0.25f, 1e-3);  // paused while the lesson runs
    EXPECT_EQ(events.Count("TutorialRestaurant.OnTutorialStart"), 1);
    Tap();
    ASSERT_TRUE(RunUntil([&] { return Interface().TutorialRestaurant()->StartLevel(); }, 1));
    EXPECT_EQ(events.Count("TutorialRestaurant.OnTutorialFinish"), 1);
    Seconds(1.5);
    // The bar starts to run when the lesson ends: 1.5 s of 30 s is 0.05, which takes it from 0.25
    // to 0.2.
    EXPECT_NEAR(first->CustomerPercentage(), 0.2f, 0.01f);
}

TEST_F(CustomerTest, OnABlockCustomersLessonACustomerWaitsPastItsPatienceUntilServed) {
    ASSERT_TRUE(StartLevel({.edit = Lesson(true, false)}));
    Customer* first = Manager().CustomerQueue().front();
    Seconds(1.5);
    Tap();
    ASSERT_TRUE(RunUntil([&] { return Interface().TutorialRestaurant()->StartLevel(); }, 1));
    // More than the whole 30 s, so the bar is empty at once whatever the lesson has already used
    // up.
    first->SetCustomerTime(40);
    // Long enough to tell the difference: without the lesson's rule an unserved customer goes
    // about 0.1 s after its bar is empty.
    Seconds(3);
    EXPECT_EQ(first->CustomerPercentage(), 0);
    EXPECT_FALSE(first->CustomerExit());
    EXPECT_EQ(events.Count("Customer.OnCustomerGo"), 0);
    SellFirst(first);
    ASSERT_TRUE(RunUntil([&] { return events.Count("Customer.OnCustomerGo") == 1; }, 5));
    EXPECT_EQ(events.Count("Customer.OnCustomerServed"), 1);
    // The customer walks off calmly although its bar was empty, because it was served in the end;
    // "AngryWalk" is for those who leave without their order.
    EXPECT_EQ(first->CurrentAnimationName(), "Walk");
}

TEST_F(CustomerTest, ACustomerSentAwayOnItsWayInTurnsRoundAndNeverSits) {
    ASSERT_TRUE(StartLevel({.edit = Orders(1)}));
    ASSERT_TRUE(RunUntil([&] { return Manager().queueCount == 1; }, 5));
    Customer* customer = Manager().CustomerQueue().front();
    // Ten frames put the customer on its way to the seat, and the assertion below makes sure that
    // it has not arrived.
    Frames(10);
    ASSERT_TRUE(customer->IsWalkingIn());
    customer->FinishCustomer();
    // The flag must drop within the call itself, with no frame in between.
    EXPECT_FALSE(customer->IsWalkingIn());
    ASSERT_TRUE(RunUntil([&] { return events.Count("Customer.OnCustomerExit") == 1; }, 10));
    // The init event marks a customer who has sat down, so it must be absent here, while the go
    // and exit events are still raised.
    EXPECT_EQ(events.Count("Customer.OnCustomerInit"), 0);
    EXPECT_EQ(events.Count("Customer.OnCustomerGo"), 1);
}

}  // namespace
