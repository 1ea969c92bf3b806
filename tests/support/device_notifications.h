/*
 * Lets the notification scheduler run in a test without a device. What it schedules goes into a
 * list in memory under rising ids, and cancelling takes it out again, so a test reads the lists to
 * see what is pending. The scheduler's questions about hearts, cakes and sessions are answered
 * from one player record, read anew at each call, so a change to the record shows in the next
 * answer.
 */
#pragma once
// Notifications for player-record tests: the device side in memory, and the scheduler's view of a player
// record (its settings' mutes and cake times).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/notification_manager.h"
#include "data/player/game_clock.h"
#include "data/player/new_player_data.h"
#include "platform/services/notification_service.h"

class DeviceNotifications : public NotificationService {
public:
    struct Entry {
        int id;
        DeviceNotification notification;
    };
    void RegisterChannel(const NotificationChannel&) override {}
    int Schedule(const DeviceNotification& notification, std::string_view) override {
        // Ids start at 1 and are not reused, even after CancelAll.
        live.push_back({++lastId, notification});
        return lastId;
    }
    void Cancel(int id) override {
        // Noted even when no live entry has this id. CancelAll adds nothing here.
        cancelled.push_back(id);
        std::erase_if(live, [id](const Entry& e) { return e.id == id; });
    }
    void CancelAll() override { live.clear(); }

    std::vector<Entry> live;
    std::vector<int> cancelled;
    int lastId = 0;
};

// Answers the scheduler from one record; every kind can be muted by hand.
class RecordNotificationPlayer : public INotificationPlayer {
public:
    explicit RecordNotificationPlayer(NewPlayerData* record) : record(record) {}

    Identifiers NotificationIdentifiers() override {
        return {"notification_daily_reward", "notification_lives", "notification_cakes", "notification_welcome_back_3"};
    }
    DateTime GameTimeUtc() override { return GameClock::Now(); }
    bool HasPlayerRecord() override { return record != nullptr; }
    bool SystemNotificationsEnabled() override { return true; }
    bool GetMuteNotification(NOTIFICATIONS) override { return muted; }
    void SyncHeartsWithServerTime() override {}
    int CurrentHearts() override { return record->EnergyData().CurrentEnergy(); }
    int MaxHearts() override { return 5; }
    DateTime GetFullEnergyDate() override { return record->EnergyData().GetFullEnergyDate(); }
    DateTime RefreshCakeReadyTime() override { return record->CakesData().CakeReadyTime(); }
    bool HasWelcomeBackRecord() override { return true; }
    void ScheduleWelcomeBackReminder() override { record->WelcomeBack().ScheduleReminder(); }
    void CancelWelcomeBackReminder() override { record->WelcomeBack().CancelReminder(); }
    int NumberOfSessions() override { return static_cast<int>(record->NumberOfSessions()); }

    // Not owned, and must outlive this object. It may be null only if the caller heeds
    // HasPlayerRecord, since the other answers use it unchecked.
    NewPlayerData* record;
    bool muted = false;
};
