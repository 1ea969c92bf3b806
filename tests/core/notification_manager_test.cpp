// The game's reminders: what a pause schedules and a resume cancels, under which identifier, at which local
// time, and what mutes, empty texts and past fire times leave out.
#include "core/notification_manager.h"

#include <gtest/gtest.h>

#include "core/localization.h"
#include "data/util/notifications_manager.h"
#include "platform/device/device_clock.h"
#include "platform/device/preferences.h"
#include "support/engine_fixture.h"
#include "support/fake_services.h"

namespace {

using PluginUtils::AndroidNotificationsAdapter;

// Drives NotificationManager between a fake player, which supplies hearts, dates and mutes, and a
// fake device service, which records what is scheduled. A scheduled reminder's device id is stored
// in Preferences under the reminder's identifier, and Live() follows that path back to the entry;
// cancelling writes 0 there. The clock stands at 18:00 UTC in a zone two hours ahead, so the
// expected local times start from 20:00. These texts have to be parsed before anything is sent,
// since a reminder takes its title and text from them.
const char* kTexts =
    "Key,English\n"
    "Notifications.DailyReward,Daily\nNotifications.DailyRewardText,Claim it\n"
    "Notifications.FullLife,Hearts\nNotifications.FullLifeText,Full again\n"
    "Notifications.Minicake,Cake\nNotifications.MinicakeText,Ready\n"
    "Notifications.Return24h,Come back\nNotifications.Return24hText,We miss you\n";

// The player record as the scheduler reads it.
class FakePlayer : public INotificationPlayer {
public:
    Identifiers NotificationIdentifiers() override { return ids; }
    DateTime GameTimeUtc() override { return gameTime; }
    bool HasPlayerRecord() override { return true; }
    bool SystemNotificationsEnabled() override { return systemEnabled; }
    bool GetMuteNotification(NOTIFICATIONS kind) override { return muted.contains(kind); }
    void SyncHeartsWithServerTime() override { ++heartSyncs; }
    int CurrentHearts() override { return hearts; }
    int MaxHearts() override { return 5; }
    DateTime GetFullEnergyDate() override { return fullAt; }
    DateTime RefreshCakeReadyTime() override { return cakeReady; }
    bool HasWelcomeBackRecord() override { return true; }
    void ScheduleWelcomeBackReminder() override { ++welcomeSchedules; }
    void CancelWelcomeBackReminder() override { ++welcomeCancels; }
    int NumberOfSessions() override { return sessions; }

    // The identifiers double as preference keys. The come-back reminder has none here; the tests
    // find it under the fixed name Return24hNotification.
    Identifiers ids{"DailyRewardNotif", "LivesNotif", "CakesNotif", "WelcomeBack3Notif"};
    // The same moment as the fixture's device clock. Fire times come from the player's dates but
    // are judged against the device's time, so the two must move together.
    DateTime gameTime = *DateTime::ParseIso8601Utc("2024-03-10T18:00:00Z");
    bool systemEnabled = true;
    std::set<NOTIFICATIONS> muted;
    int heartSyncs = 0;
    // Equal to MaxHearts(), so no hearts reminder is due until a test lowers it.
    int hearts = 5;
    DateTime fullAt;
    DateTime cakeReady;
    int welcomeSchedules = 0;
    int welcomeCancels = 0;
    // The first session, in which a pause also schedules the come-back reminder. Tests that count
    // live entries have to include it.
    int sessions = 1;
};

class NotificationManagerTest : public EngineTest {
protected:
    // The device member is already built when this body hands it to the adapter, since member
    // initializers run first.
    NotificationManagerTest() : deviceClock("2024-03-10T18:00:00Z") {
        AndroidNotificationsAdapter::SetService(device);
        AndroidNotificationsAdapter::SetTimeZone(TimeZone::Fixed(TimeSpan(2, 0, 0)));
    }
    void SetUp() override { Localization::Parse(kTexts); }
    // The live notification of an identifier, or null.
    const FakeNotificationService::Entry* Live(const std::string& identifier) const {
        // A missing preference gives 0, the same value that cancelling stores, so both read as no
        // reminder.
        int id = Preferences::GetInt(identifier, 0);
        for (const auto& e : device->live) {
            // Points into the device's list, so it must not be used after a call that schedules or
            // cancels.
            if (e.id == id) return &e;
        }
        return nullptr;
    }
    static DateTime Local(const char* iso) {
        // Keeps the clock reading and only marks it as local; nothing is shifted. Expected times
        // are therefore written as the device's clock would show them.
        return DateTime(DateTime::ParseIso8601(iso)->Ticks(), DateTimeKind::Local);
    }

    ScopedDeviceClock deviceClock;
    // Shared with the adapter, which lets the tests look at the same object the manager schedules
    // on.
    std::shared_ptr<FakeNotificationService> device = std::make_shared<FakeNotificationService>();
    FakePlayer player;
    // Declared after player, whose address it takes, so the player is built before it and
    // destroyed after it.
    NotificationManager manager{&player};
};

TEST_F(NotificationManagerTest, PauseSchedulesTheHeartsAtTheirFullMomentInLocalTimeAndResumeCancelsThem) {
    manager.SendOnPauseNotifications();
    EXPECT_EQ(Live("LivesNotif"), nullptr) << "hearts are full";

    player.hearts = 3;
    player.fullAt = *DateTime::ParseIso8601Utc("2024-03-10T18:40:00Z");
    manager.SendOnPauseNotifications();
    const auto* hearts = Live("LivesNotif");
    ASSERT_NE(hearts, nullptr);
    EXPECT_EQ(hearts->notification.title, "Hearts");
    EXPECT_EQ(hearts->notification.text, "Full again");
    // 18:40 UTC plus the two hours of the zone is 20:40 local.
    EXPECT_EQ(hearts->notification.fireTime, Local("2024-03-10T20:40:00"));
    EXPECT_EQ(hearts->notification.fireTime.Kind(), DateTimeKind::Local);
    EXPECT_EQ(hearts->channel, "generic_notifications");
    EXPECT_EQ(hearts->notification.smallIcon, "small_icon");
    EXPECT_EQ(hearts->notification.largeIcon, "large_icon");
    EXPECT_EQ(hearts->notification.color.g, 1.0f);
    EXPECT_EQ(hearts->notification.color.r, 0.0f);
    // The date is written month first: 03/10/2024 is the tenth of March.
    EXPECT_TRUE(log.Contains("Tiempo para llenar vidas: 03/10/2024 20:40:00"));
    // One for each pause. The first one scheduled nothing and still synced, so the sync does not
    // depend on hearts being missing.
    EXPECT_EQ(player.heartSyncs, 2);

    manager.CancelOnPauseNotifications();
    EXPECT_TRUE(device->live.empty());
    // The default of -1 tells a stored 0 from a preference that was never written.
    EXPECT_EQ(Preferences::GetInt("LivesNotif", -1), 0);
}

TEST_F(NotificationManagerTest, ASecondPauseReplacesEachIdentifiedReminder) {
    player.hearts = 1;
    player.fullAt = player.gameTime.AddHours(2);
    player.cakeReady = player.gameTime.AddHours(1);
    manager.SendOnPauseNotifications();
    int firstHearts = Preferences::GetInt("LivesNotif");
    manager.SendOnPauseNotifications();
    EXPECT_EQ(device->live.size(), 3u) << "hearts, cake and the come-back reminder, once each";
    // The second pause gets a new id from the device. The old one has to be cancelled, as the next
    // check shows, or the player would see the reminder twice.
    EXPECT_NE(Preferences::GetInt("LivesNotif"), firstHearts);
    EXPECT_NE(std::find(device->cancelled.begin(), device->cancelled.end(), firstHearts), device->cancelled.end());
}

TEST_F(NotificationManagerTest, TheWelcomeBackRecordIsAskedAgainAfterEveryResume) {
    manager.SendOnPauseNotifications();
    manager.CancelOnPauseNotifications();
    manager.SendOnPauseNotifications();
    // The fake only counts these calls and puts nothing on the device, so the welcome-back
    // reminder never shows up in device->live.
    EXPECT_EQ(player.welcomeSchedules, 2);
    EXPECT_EQ(player.welcomeCancels, 1);
}

struct CakeCase {
    const char* name;
    // A negative value stands for a cake date that was never set and is turned into
    // DateTime::MinValue below.
    double secondsFromNow;
    bool scheduled;
};

TEST_F(NotificationManagerTest, TheCakeNeedsMoreThanAMinuteOfMargin) {
    const CakeCase cases[] = {{"no pickup yet", -1, false},
                              {"thirty seconds", 30, false},
                              {"exactly a minute", 60, false},
                              {"two minutes", 120, true}};
    for (const CakeCase& c : cases) {
        player.cakeReady = c.secondsFromNow < 0 ? DateTime::MinValue : player.gameTime.AddSeconds(c.secondsFromNow);
        // Clears the reminder of the previous row, so that Live() tells only about this one.
        manager.CancelAllNotifications();
        manager.SendNotification(NOTIFICATIONS::CAKES);
        const auto* cake = Live("CakesNotif");
        EXPECT_EQ(cake != nullptr, c.scheduled) << c.name;
        if (cake) {
            // 18:00 UTC plus 120 seconds is 18:02, or 20:02 local. The time is fixed, so a further
            // scheduled row with another delay would need its own.
            EXPECT_EQ(cake->notification.fireTime, Local("2024-03-10T20:02:00")) << c.name;
        }
    }
}

TEST_F(NotificationManagerTest, TheComeBackReminderBelongsToTheFirstSessionOnly) {
    manager.SendOnPauseNotifications();
    const auto* comeBack = Live("Return24hNotification");
    ASSERT_NE(comeBack, nullptr);
    // Twenty-four hours after the pause at 20:00 local.
    EXPECT_EQ(comeBack->notification.fireTime, Local("2024-03-11T20:00:00"));

    player.sessions = 2;
    // A pause in a later session does more than skip the reminder: it also removes the one left
    // from the first session and zeroes its preference.
    manager.SendOnPauseNotifications();
    EXPECT_EQ(Live("Return24hNotification"), nullptr);
    EXPECT_EQ(Preferences::GetInt("Return24hNotification", -1), 0);
}

TEST_F(NotificationManagerTest, TheDailyRewardReminderComesAtTheSameLocalTimeTomorrowAndSurvivesResumes) {
    player.gameTime = *DateTime::ParseIso8601Utc("2024-03-10T18:00:00Z");  // 20:00 local
    manager.SendNotification(NOTIFICATIONS::DAILY_REWARD);
    // What a resume cancels leaves the daily reward alone; only CancelAllNotifications below takes
    // it off the device.
    manager.CancelOnPauseNotifications();
    const auto* daily = Live("DailyRewardNotif");
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->notification.fireTime, Local("2024-03-11T20:00:00"));

    manager.CancelAllNotifications();
    EXPECT_TRUE(device->live.empty());
    EXPECT_EQ(device->cancelAlls, 0) << "the game's own identifiers, not the device-wide cancel";
}

struct MuteCase {
    const char* name;
    bool systemEnabled;
    std::set<NOTIFICATIONS> muted;
    // The number of reminders expected on the device after one pause.
    size_t live;
};

TEST_F(NotificationManagerTest, MutedKindsAreNeitherScheduledNorCancelled) {
    // Makes hearts and cake both due; with the first session's come-back reminder that gives the 3
    // of the first row. Each muted kind takes one away: muting cake and come-back leaves only the
    // hearts.
    player.hearts = 1;
    player.fullAt = player.gameTime.AddHours(2);
    player.cakeReady = player.gameTime.AddHours(1);
    const MuteCase cases[] = {
        {"nothing muted", true, {}, 3},
        {"hearts muted", true, {NOTIFICATIONS::ENERGY_REFILL}, 2},
        {"cake and come-back muted", true, {NOTIFICATIONS::CAKES, NOTIFICATIONS::RETURN_24H}, 1},
        {"system switched off", false, {}, 0},
    };
    for (const MuteCase& c : cases) {
        // Emptied directly, so each row counts from zero whatever the manager itself would cancel.
        device->live.clear();
        player.welcomeSchedules = 0;
        player.systemEnabled = c.systemEnabled;
        player.muted = c.muted;
        manager.SendOnPauseNotifications();
        EXPECT_EQ(device->live.size(), c.live) << c.name;
        // Welcome-back follows only the system switch in these rows; none of the muted kinds stops
        // it.
        EXPECT_EQ(player.welcomeSchedules, c.systemEnabled ? 1 : 0) << c.name;
    }
    player.systemEnabled = false;
    // The last row left the muted set empty, so this answer comes from the system switch alone.
    EXPECT_TRUE(manager.IsNotificationMuted(NOTIFICATIONS::DAILY_REWARD));
}

// The table of a game whose heart and daily-reward titles were left empty.
class NotificationManagerEmptyTextsTest : public NotificationManagerTest {
protected:
    // Replaces the base table instead of adding to it. The daily reward has an empty title and no
    // text key at all.
    void SetUp() override {
        Localization::Parse(
            "Key,English\nNotifications.FullLife,\nNotifications.FullLifeText,Full\nNotifications.DailyReward,\n");
    }
};

TEST_F(NotificationManagerEmptyTextsTest, EmptyTextsSkipTheHeartsButNeverTheDailyReward) {
    // Makes the reminder due by hearts and time, so the empty title is the only reason left for
    // skipping it.
    player.hearts = 1;
    player.fullAt = player.gameTime.AddHours(2);
    manager.SendNotification(NOTIFICATIONS::ENERGY_REFILL);
    EXPECT_EQ(Live("LivesNotif"), nullptr);
    manager.SendNotification(NOTIFICATIONS::DAILY_REWARD);
    EXPECT_NE(Live("DailyRewardNotif"), nullptr);
}

TEST_F(NotificationManagerTest, AnEmptyIdentifierSkipsTheHearts) {
    // The identifier is the key under which the device id is stored, and without one the reminder
    // is not sent even though it is due.
    player.ids.livesNotificationID.clear();
    player.hearts = 1;
    player.fullAt = player.gameTime.AddHours(2);
    manager.SendNotification(NOTIFICATIONS::ENERGY_REFILL);
    EXPECT_TRUE(device->live.empty());
}

TEST_F(NotificationManagerTest, AFireTimeInThePastIsSkippedWithAWarningAndLosesTheEarlierSchedule) {
    DateTime now = AndroidNotificationsAdapter::DeviceLocalNow();
    PluginUtils::NotificationsManager::SendIdentifiedNotification("Gift", "Gift", "Open it", now.AddHours(1),
                                                                  NotificationManager::kColor);
    ASSERT_NE(Live("Gift"), nullptr);
    // A fire time equal to now already counts as past. The earlier "Gift", due in an hour, is gone
    // afterwards too, so a caller that passes a late time loses the old reminder as well as the
    // new one.
    PluginUtils::NotificationsManager::SendIdentifiedNotification("Gift", "Gift", "Open it", now,
                                                                  NotificationManager::kColor);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[AndroidNotificationsAdapter] Ignoring identified notification 'Gift' scheduled in the "
                             "past (03/10/2024 20:00:00)."));
    EXPECT_TRUE(device->live.empty());
    EXPECT_EQ(Preferences::GetInt("Gift", -1), 0);

    // This form takes no identifier, so its warning names the title instead and no preference is
    // involved.
    PluginUtils::NotificationsManager::SendSimpleNotification("Hello", "there", now.AddSeconds(-1),
                                                              NotificationManager::kColor);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[AndroidNotificationsAdapter] Ignoring notification 'Hello' scheduled in the past "
                             "(03/10/2024 19:59:59)."));
    EXPECT_TRUE(device->live.empty());
}

TEST_F(NotificationManagerTest, StartingTheServiceRegistersTheOneChannelOnce) {
    EXPECT_FALSE(manager.IsInitialized());
    EXPECT_EQ(manager.GetAnalyticString(), "Notifications");
    EXPECT_EQ(manager.GetVersion(), "Dozedorir(2.3.2)");
    manager.InitializePlugin();
    // Repeated on purpose: neither the second start nor the send after it may register the channel
    // again.
    manager.InitializePlugin();
    manager.SendNotification(NOTIFICATIONS::DAILY_REWARD);
    EXPECT_TRUE(manager.IsInitialized());
    ASSERT_EQ(device->channels.size(), 1u);
    const NotificationChannel& c = device->channels[0];
    EXPECT_EQ(c.id, "generic_notifications");
    EXPECT_EQ(c.name, "Default Channel");
    EXPECT_EQ(c.description, "Generic Notifications");
    EXPECT_EQ(c.importance, NotificationChannel::Importance::High);
    EXPECT_FALSE(c.canBypassDnd);
    EXPECT_TRUE(c.canShowBadge && c.enableLights && c.enableVibration);
    EXPECT_EQ(c.lockScreenVisibility, NotificationChannel::LockScreenVisibility::Public);
}

TEST_F(NotificationManagerTest, WithoutAPlayerSourceNothingIsScheduled) {
    // Built without a player. The calls must return quietly rather than read from a null source.
    NotificationManager alone;
    alone.SendOnPauseNotifications();
    alone.SendNotification(NOTIFICATIONS::DAILY_REWARD);
    alone.CancelAllNotifications();
    EXPECT_TRUE(device->live.empty());
}

}  // namespace
