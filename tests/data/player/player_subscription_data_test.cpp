// The subscriber's daily reset runs once per local calendar day.
#include "data/player/player_subscription_data.h"

#include <gtest/gtest.h>

#include "data/save/serializable_player_subscription_data.h"
#include "support/player_record_fixture.h"

namespace {

// Uses up a subscriber's daily reward and quest resets, then reloads the saved record on either
// side of local midnight to see when they return. The second test checks the date comparison by
// itself.
class SubscriptionTest : public PlayerRecordTest {};

TEST_F(SubscriptionTest, ResetsOncePerLocalDayAndPaysItsReward) {
    std::unique_ptr<NewPlayerData> record = Fresh();
    PlayerSubscriptionData& subscription = record->Subscription();
    EXPECT_TRUE(subscription.RewardsAvailable());
    EXPECT_EQ(subscription.GetQuestResetLeft(), 3);
    subscription.ClaimReward();
    EXPECT_EQ(record->Inventory().Gems(), 200);
    EXPECT_TRUE(record->EnergyData().HasInfiniteEnergy());
    for (int n = 0; n < 3; ++n) subscription.ResetQuest();
    EXPECT_FALSE(subscription.CanResetQuest());
    // Asking again on the same day must not bring the claimed reward back.
    subscription.CheckResetValues();
    EXPECT_FALSE(subscription.RewardsAvailable());
    // 21:59 UTC is 23:59 local: still the same day; 22:00 UTC starts the next.
    clock.SetNow(At(2024, 3, 1, 21, 59));
    EXPECT_FALSE(PlayerSubscriptionData(subscription.Serialize(true), nullptr, nullptr).RewardsAvailable());
    clock.SetNow(At(2024, 3, 1, 22, 0));
    // Loaded from the same record as the 21:59 copy, so only the clock differs between the two
    // results.
    PlayerSubscriptionData nextDay(subscription.Serialize(true), nullptr, nullptr);
    EXPECT_TRUE(nextDay.RewardsAvailable());
    EXPECT_EQ(nextDay.GetQuestResetLeft(), 3);
}

TEST_F(SubscriptionTest, TheSameDayOfTheYearInAnotherYearIsANewDay) {
    PlayerSubscriptionData subscription(nullptr, nullptr);
    EXPECT_FALSE(subscription.CheckUpdateDate(GameClock::NowLocal()));
    // 1 March 2024 is day 61 of a leap year, and 2 March 2025 is day 61 as well. Comparing only
    // the day of the year would miss this change.
    EXPECT_TRUE(subscription.CheckUpdateDate(GameClock::NowLocal().AddYears(1).AddDays(1)));
    EXPECT_TRUE(subscription.CheckUpdateDate(DateTime(2025, 12, 31, 10, 0, 0, DateTimeKind::Local)));
    // The day number drops from 365 to 1 here, so a smaller number must also count as a new day.
    EXPECT_TRUE(subscription.CheckUpdateDate(DateTime(2026, 1, 1, 10, 0, 0, DateTimeKind::Local)));
}

}  // namespace
