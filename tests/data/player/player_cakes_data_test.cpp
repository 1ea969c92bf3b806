// The cake giveaway's times follow the pickup interval (8 hours in the shipped settings) and schedule the
// cakes reminder only when they change and the kind is not muted.
#include "data/player/player_cakes_data.h"

#include <gtest/gtest.h>

#include "data/save/serializable_player_data.h"
#include "data/util/notifications_manager.h"
#include "support/device_notifications.h"
#include "support/player_record_fixture.h"

namespace {

// Checks when cakes become ready and when a reminder reaches the device. The fixture connects a
// real scheduler to a recording device and to a player whose muted flag the test controls. A
// change to the cakes data raises its event, and the reminder shows up in the device's lists.
class PlayerCakesTest : public PlayerRecordTest {
protected:
    void SetUp() override {
        PlayerRecordTest::SetUp();
        record = Fresh();
        PluginUtils::AndroidNotificationsAdapter::SetService(device);
        controller->notificationManager = &scheduler;
        // Adds 1 for a raise with the cloud flag and 100 without it, so a missing flag shows in
        // the total.
        changes = record->CakesData().OnCakesDataChanged.Add([this](bool cloud) { raised += cloud ? 1 : 100; });
    }
    void TearDown() override {
        // The scheduler is a member of this fixture, so the controller must let go of it before it
        // is destroyed.
        controller->notificationManager = nullptr;
        EngineTest::TearDown();
    }

    std::unique_ptr<NewPlayerData> record;
    std::shared_ptr<DeviceNotifications> device = std::make_shared<DeviceNotifications>();
    // Declared before the scheduler, which takes its address, so it is built first and destroyed
    // last.
    RecordNotificationPlayer player{nullptr};
    NotificationManager scheduler{&player};
    engine::Subscription changes;
    int raised = 0;
};

TEST_F(PlayerCakesTest, APickupSetsTheReadyTimeAndSchedulesTheReminderUnlessMuted) {
    player.record = record.get();
    record->CakesData().SetLastTime(Start());
    EXPECT_EQ(record->CakesData().CakeReadyTime(), Start().AddHours(8));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(device->live.size(), 1u);
    // Nothing changed: the event, but no new reminder.
    record->CakesData().UpgradeCake();
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(record->CakesData().CakesLevel(), 1);
    EXPECT_EQ(device->live.size(), 1u);
    EXPECT_TRUE(device->cancelled.empty());
    player.muted = true;
    record->CakesData().SetLastTime(Start().AddHours(1));
    // The new pickup moves the ready time, which would normally schedule a reminder. The last id
    // staying at 1 shows that muting stopped it.
    EXPECT_EQ(device->lastId, 1);
}

TEST_F(PlayerCakesTest, AStoredPickupWithoutReadyTimeGetsOneAndTheRecordWithoutPickupIsIncomplete) {
    SerializablePlayerCakesData stored;
    stored.l = 2;
    stored.t = SerializableDateTime(Start());
    PlayerCakesData cakes(stored, &Settings());
    // The stored form has no ready time, so it is worked out from the pickup plus the interval.
    EXPECT_EQ(cakes.CakeReadyTime(), Start().AddHours(8));
    EXPECT_EQ(cakes.CakesLevel(), 2);
    stored.t.reset();
    EXPECT_FALSE(stored.IsNothingNull());
    EXPECT_EQ(PlayerCakesData(&Settings()).CakeReadyTime(), DateTime::MinValue);
}

}  // namespace
