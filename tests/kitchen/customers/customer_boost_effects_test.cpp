// The cake and freeze effects on waiting customers, and the coins pop-up over a seat.
#include "kitchen/customers/customer_boost_effects.h"

#include <nlohmann/json.hpp>

#include "core/game_controller.h"
#include "kitchen/customers/customer.h"
#include "kitchen/customers/customer_objective_element.h"
#include "kitchen/customers/customer_timer.h"
#include "kitchen/level/game_manager.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "support/level_fixture.h"
#include "support/mini_content.h"
#include "ui/level/game_interface.h"
#include "ui/level/game_interface_template.h"

namespace {

using nlohmann::json;

// Starts levels in which customers already wait, then lets the boost effects play out in real
// frames and checks the customers' timers along the way. The freeze and cake cases share one
// helper, which brings two customers to their seats with part of their patience spent, so a refill
// can be told from a timer that never moved. Each effect is instantiated under the kitchen node
// and must be gone from it once its work is done. The pop-up cases start their own level, since
// the coins goal and the multiplier are fixed when it starts.
class CustomerBoostEffectsTest : public LevelTest {
protected:
    void StartWithTwoWaiting(std::function<void(json&)> edit = nullptr) {
        // A failed ASSERT here leaves only this helper, not the test that called it. The caller's
        // edit runs after the queue time is set, so it can override the 0.5.
        ASSERT_TRUE(StartLevel({.edit = [edit](json& c) {
            MiniAsset(c, "Diner.L1.0")["queueTime"] = 0.5;
            if (edit) edit(c);
        }}));
        ASSERT_TRUE(RunUntil([&] { return ReadyCustomers().size() == 2; }, 10));
        for (Customer* customer : ReadyCustomers()) customer->SetCustomerTime(12);
    }
};

TEST_F(CustomerBoostEffectsTest, TheFreezeEffectsClipFreezesEveryReadyCustomerAtItsEnd) {
    StartWithTwoWaiting();
    engine::Node* effect = engine::Resources::Instantiate(kCustomerFreezeTemplate, kitchen);
    auto* freeze = effect->GetComponent<CustomerFreeze>();
    freeze->InitAnimation();
    // The timers are paused by hand before the clip runs, so the pause checked next comes from
    // this call and not from the effect.
    Manager().PauseCustomers();
    for (Customer* customer : ReadyCustomers()) EXPECT_TRUE(customer->CustomerTimer()->TimerPaused());
    // At 60 frames a second 58 frames fall just short of the clip's one second, so the freeze
    // count must still be 0.
    Frames(58);
    EXPECT_EQ(Manager().freeze, 0);
    Frames(2);  // the clip lasts a second and calls FinishAnimation at its end
    EXPECT_EQ(Manager().freeze, 1);
    Seconds(2.5);
    for (Customer* customer : ReadyCustomers()) {
        EXPECT_FLOAT_EQ(customer->CustomerPercentage(), 1);
        EXPECT_TRUE(customer->CustomerTimer()->TimerPaused());
    }
    EXPECT_EQ(kitchen->Find("CustomerFreeze"), nullptr);
}

TEST_F(CustomerBoostEffectsTest, TheCakeFliesToItsCustomerAndRefillsItOnArrival) {
    StartWithTwoWaiting();
    Customer* target = Manager().CustomerCake();
    ASSERT_NE(target, nullptr);
    float before = target->CustomerPercentage();
    engine::Node* effect = engine::Resources::Instantiate(kCustomerCakeTemplate, kitchen);
    effect->SetPosition({0, -5, 0});
    effect->GetComponent<CustomerCake>()->InitCustomerCake(target);
    Seconds(0.3);
    // Exact equality holds only because the timer stands still; 0.3 s of countdown would lower the
    // value.
    EXPECT_FLOAT_EQ(target->CustomerPercentage(), before);  // paused while the cake flies
    Seconds(2.2);
    // A bound rather than 1, because the refilled timer has already lost a little by now.
    EXPECT_GT(target->CustomerPercentage(), 0.95f);  // refilled on arrival, counting down again
    EXPECT_FALSE(target->CustomerTimer()->TimerPaused());
    Seconds(2);
    EXPECT_EQ(kitchen->Find("CustomerCake"), nullptr);
}

struct TipsCase {
    const char* name;
    // Zero makes it a level with a goal of 2 dishes instead of coins.
    int coins;
    bool multiply;
};

class TipsTest : public CustomerBoostEffectsTest, public ::testing::WithParamInterface<TipsCase> {};

TEST_P(TipsTest, ThePopUpSendsACoinOnlyOnCoinsLevelsAndDoublesOnlyWithTheMultiplier) {
    int coins = GetParam().coins;
    ASSERT_TRUE(StartLevel({.edit =
                                [coins](json& c) {
                                    auto& l = MiniAsset(c, "Diner.L1.0");
                                    l["coins"] = coins;
                                    l["dishes"] = coins == 0 ? 2 : 0;
                                },
                            .multiplyCoins = GetParam().multiply}));
    engine::Node* popUp = Interface().CustomerCoinsInstances()[0];
    auto* tips = popUp->GetComponent<CustomerTips>();
    popUp->SetActive(true);
    Frames(15);
    EXPECT_EQ(tips->x2Particles->ActiveSelf(), GetParam().multiply);
    int finished = 0;
    // Declared after the counter its callback writes to, so it is destroyed first.
    auto count = CustomerObjectiveElement::CustomerObjectiveElementFinish.Add([&] { ++finished; });
    Seconds(2.5);
    EXPECT_FALSE(tips->root->ActiveSelf());
    // The multiplier does not add a second coin: 40 coins give one finish with or without it.
    EXPECT_EQ(finished, GetParam().coins != 0 ? 1 : 0);
}

// The names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Levels, TipsTest,
                         ::testing::Values(TipsCase{"Coins", 40, false}, TipsCase{"CoinsDoubled", 40, true},
                                           TipsCase{"Dishes", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
