// The desktop notification record: what is scheduled survives in the data directory, cancels are noted, and
// a damaged record is set aside.
#include "platform/services/notification_service.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/device/data_directory.h"
#include "platform/device/kept_aside.h"
#include "platform/device/log.h"

namespace {

// Schedules and cancels notifications on LocalNotificationService and then reads the record back
// through a second service object over the same data directory. Reminder builds the input, with a
// title and time chosen by the test and the rest fixed. The tests rely on ids that start at 1 in a
// fresh record and keep rising, and on a damaged record being copied aside before a new one is
// written.
DeviceNotification Reminder(const char* title, const char* localTime) {
    DeviceNotification n;
    n.title = title;
    n.text = "text";
    // Keeps the parsed ticks but marks the kind as Unspecified, so the time carries no claim to be
    // UTC or local. The result of the parse is used unchecked, so the text has to be valid ISO
    // 8601.
    n.fireTime = DateTime(DateTime::ParseIso8601(localTime)->Ticks(), DateTimeKind::Unspecified);
    n.color = {0, 1, 0, 1};
    n.smallIcon = "small_icon";
    return n;
}

TEST(LocalNotificationServiceTest, KeepsTheScheduleAcrossRuns) {
    DataDirectory::ScopedOverride dir;
    int first = 0;
    {
        LocalNotificationService service;
        first = service.Schedule(Reminder("Hearts", "2024-03-10T20:40:00"), "generic_notifications");
        int second = service.Schedule(Reminder("Cake", "2024-03-10T21:00:00"), "generic_notifications");
        EXPECT_NE(first, 0);
        EXPECT_GT(second, first);
        service.Cancel(second);
        EXPECT_EQ(service.CancelledIds(), std::vector<int>{second});
    }
    LocalNotificationService again;
    ASSERT_EQ(again.ScheduledNotifications().size(), 1u);
    // Refers into the service's own list, so it is read only before the next Schedule call changes
    // that list.
    const auto& kept = again.ScheduledNotifications()[0];
    EXPECT_EQ(kept.id, first);
    EXPECT_EQ(kept.notification.title, "Hearts");
    EXPECT_EQ(kept.notification.fireTime.Ticks(), DateTime::ParseIso8601("2024-03-10T20:40:00")->Ticks());
    EXPECT_EQ(kept.notification.color.g, 1.0f);
    // With ids 1 and 2 given out and 2 cancelled, the new one has to be 3 or more, although only
    // id 1 is still in the record.
    EXPECT_GT(again.Schedule(Reminder("Next", "2024-03-11T10:00:00"), "c"), first + 1) << "ids are never reused";
    again.CancelAll();
    EXPECT_TRUE(again.ScheduledNotifications().empty());
}

TEST(LocalNotificationServiceTest, ADamagedRecordStartsEmptyWithAWarning) {
    DataDirectory::ScopedOverride dir;
    std::ofstream(LocalNotificationService::DefaultFile()) << "{ not json";
    LogCapture log;
    LocalNotificationService service;
    EXPECT_TRUE(service.ScheduledNotifications().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Notification record"));
    // Scheduling writes the record again. Nothing could be read from the damaged one, so the ids
    // start over at 1.
    EXPECT_EQ(service.Schedule(Reminder("Hearts", "2024-03-10T20:40:00"), "c"), 1);
    // The write that started it again did not destroy what was there.
    const std::vector<std::filesystem::path> kept = KeptAside::Of(LocalNotificationService::DefaultFile());
    ASSERT_EQ(kept.size(), 1u);
    std::ifstream in(kept[0]);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{ not json");
}

}  // namespace
