// The welcome-back state from the days away and the last reward, and its reminder (the shipped cooldown is
// 3 days).
#include "data/player/player_welcome_back_data.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/save/serializable_player_data.h"
#include "data/util/notifications_manager.h"
#include "support/device_notifications.h"
#include "support/player_record_fixture.h"

namespace {

using STATE = PlayerWelcomeBackData::STATE;

// Derives the welcome-back state from two spans, the time since the last play and the time since
// the last reward, and checks the reminder that follows from them. The state cases set up a
// record, move the clock and build the state object on top of that record. The reminder tests go
// through the record's own state object, with a fake device service that collects what is
// scheduled. Negative spans in the table mean that the event never happened.
struct Absence {
    const char* name;
    double daysAway;         // before the game clock; negative: never played
    double daysSinceReward;  // before the game clock; negative: never received
    STATE state;
};

class WelcomeBackStateTest : public PlayerRecordTest, public ::testing::WithParamInterface<Absence> {};

TEST_P(WelcomeBackStateTest, FollowsTheDaysAwayAndTheLastReward) {
    ASSERT_EQ(Settings().WelcomeBackDaysCooldown(), 3);
    std::unique_ptr<NewPlayerData> record = Fresh();
    const Absence& a = GetParam();
    if (a.daysAway >= 0) {
        // Stamps the last play at the current time and then moves the clock on, so the absence is
        // exactly the requested number of days.
        record->UpdateLastPlayedDate(0);
        clock.Advance(TimeSpan::FromDays(a.daysAway));
    }
    SerializablePlayerWelcomeBackData stored;
    // The smallest date stands for a reward never received. Otherwise the date is counted back
    // from the clock, which has already been moved.
    stored.l =
        SerializableDateTime(a.daysSinceReward < 0 ? DateTime::MinValue : clock.Now().AddDays(-a.daysSinceReward));
    const NewPlayerData* owner = record.get();
    if (a.daysAway < 0) {
        SerializableNewPlayerData never = record->Serialize(true);
        // A record that was never played is made by editing its saved form and loading it again.
        never.lp = SerializableDateTime(DateTime::MinValue);
        record = Rebuild(never);
        // The assignment above destroyed the old record, so the pointer has to be taken again
        // before the state object uses it.
        owner = record.get();
    }
    PlayerWelcomeBackData welcomeBack(stored, owner, &Settings());
    EXPECT_EQ(welcomeBack.State(), a.state);
    // Never having played counts as 0 days away, not as an endless absence.
    EXPECT_DOUBLE_EQ(welcomeBack.DaysWithoutPlay(), a.daysAway < 0 ? 0 : a.daysAway);
}

// Limits are exclusive: exactly 3 days still counts as less than 3, while 15 and 31 days pass the
// limits of 14 and 30. After 5 days away, a reward 2 days old falls within the 3-day cooldown and
// changes the state, but one 10 days old does not. After 8 days away, even yesterday's reward
// leaves the state at MORE_THAN_7.
INSTANTIATE_TEST_SUITE_P(States, WelcomeBackStateTest,
                         ::testing::Values(Absence{"JustPlayed", 0, -1, STATE::LESS_THAN_3},
                                           Absence{"ExactlyThreeDays", 3.0, -1, STATE::LESS_THAN_3},
                                           Absence{"FiveDaysNeverRewarded", 5, -1, STATE::MORE_THAN_3},
                                           Absence{"FiveDaysRewardedTwoDaysAgo", 5, 2,
                                                   STATE::RECEIVED_LESS_THAN_30_DAYS},
                                           Absence{"FiveDaysRewardedTenDaysAgo", 5, 10, STATE::MORE_THAN_3},
                                           Absence{"EightDaysRewardedYesterday", 8, 1, STATE::MORE_THAN_7},
                                           Absence{"FifteenDays", 15, -1, STATE::MORE_THAN_14},
                                           Absence{"ThirtyOneDays", 31, -1, STATE::MORE_THAN_30},
                                           Absence{"NeverPlayed", -1, -1, STATE::LESS_THAN_3}),
                         [](const auto& info) { return std::string(info.param.name); });

class WelcomeBackReminderTest : public PlayerRecordTest {
protected:
    void SetUp() override {
        PlayerRecordTest::SetUp();
        // The service is shared, so the fixture keeps its own handle and can inspect what the
        // adapter scheduled or cancelled.
        PluginUtils::AndroidNotificationsAdapter::SetService(device);
        PluginUtils::AndroidNotificationsAdapter::SetTimeZone(TimeZone::Fixed(TimeSpan::FromHours(2)));
    }
    std::shared_ptr<DeviceNotifications> device = std::make_shared<DeviceNotifications>();
};

TEST_F(WelcomeBackReminderTest, IsDueThreeDaysAfterTheLastPlayAndCancelledByAReward) {
    std::unique_ptr<NewPlayerData> record = Fresh();
    record->UpdateLastPlayedDate(-4);  // away long enough for a reminder to be wanted
    PlayerWelcomeBackData& welcomeBack = record->WelcomeBack();
    welcomeBack.UpdateState();
    ASSERT_EQ(welcomeBack.State(), STATE::MORE_THAN_3);
    // The last play was 4 days before the start and the cooldown is 3 days, which puts the due
    // time 1 day before the start.
    DateTime due = Start().AddDays(-1);
    EXPECT_EQ(welcomeBack.NextReminderUtc(), due);
    // A reward now is too recent for another reminder.
    welcomeBack.UpdateLastReceived();
    // The smallest date means that no reminder is wanted.
    EXPECT_EQ(welcomeBack.NextReminderUtc(), DateTime::MinValue);
}

TEST_F(WelcomeBackReminderTest, AFutureReminderReachesTheDeviceInLocalTime) {
    std::unique_ptr<NewPlayerData> record = Fresh();
    // Away five days by the record's state, while the reminder's due time (last play + 3 days) lies ahead.
    record->UpdateLastPlayedDate(2);
    PlayerWelcomeBackData& welcomeBack = record->WelcomeBack();
    // The last play is at start + 2 days and the clock now stands at start + 7, which makes 5 days
    // away. The due time is start + 2 + 3 = start + 5 days.
    clock.Advance(TimeSpan::FromDays(7));
    welcomeBack.UpdateState();
    ASSERT_EQ(welcomeBack.NextReminderUtc(), Start().AddDays(5));
    ASSERT_EQ(device->live.size(), 1u);
    // The reminder is computed in UTC, but the device receives the wall-clock time of the fixed
    // zone, two hours later.
    EXPECT_EQ(device->live[0].notification.fireTime.Ticks(), Start().AddDays(5).AddHours(2).Ticks());
    // Scheduling the same due time again sends nothing new.
    welcomeBack.ScheduleReminder();
    EXPECT_EQ(device->live.size(), 1u);
    // Nothing was cancelled either, so the repeat did not replace the notification with an
    // identical one.
    EXPECT_TRUE(device->cancelled.empty());
}

}  // namespace
