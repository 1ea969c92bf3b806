#pragma once
// The player's settings: music, sound and notification mutes, the cached system notification permission and
// the language the game shows. The settings window changes them and then applies them.

#include <vector>

#include "data/util/record_notifications.h"
#include "platform/device/system_language.h"
#include "platform/engine/event.h"

class GameSettingsSO;
struct SerializablePlayerSettingsData;

class PlayerSettingsData {
public:
    // One flag per NOTIFICATIONS kind.
    static constexpr int kNotificationKinds = 5;

    // Raised with false (a local save) by ApplyChanges.
    engine::Event<bool> OnApplyChanges;

    // Nothing muted; the device's language when the game supports it, else the first supported one.
    explicit PlayerSettingsData(const GameSettingsSO* settings);
    // The per-kind flags are padded with false or cut to the number of notification kinds.
    explicit PlayerSettingsData(const SerializablePlayerSettingsData& stored);
    PlayerSettingsData(const PlayerSettingsData&) = delete;
    PlayerSettingsData& operator=(const PlayerSettingsData&) = delete;
    SerializablePlayerSettingsData Serialize(bool local) const;

    SystemLanguage Language() const { return language; }
    void SetLanguage(SystemLanguage value) { language = value; }
    bool MuteMusic() const { return muteMusic; }
    void SetMuteMusic(bool mute) { muteMusic = mute; }
    bool MuteSFX() const { return muteSFX; }
    void SetMuteSFX(bool mute) { muteSFX = mute; }
    bool MuteNotifications() const { return muteNotifications; }
    void SetMuteNotifications(bool mute) { muteNotifications = mute; }
    // Stored and read back; no operation consults them.
    const std::vector<bool>& NewMuteNotifications() const { return newMuteNotifications; }

    // The system permission, read from the notification service the first time and cached.
    bool SystemNotificationsEnabled();
    // Muted by the player, or not permitted by the system.
    bool MutedNotifications();
    void RefreshSystemNotificationPermission(bool force);
    // Both answer the player's global mute, whatever the kind.
    bool GetMuteNotification(NOTIFICATIONS) const { return muteNotifications; }
    bool GetMuteNotification(int) const { return muteNotifications; }
    void ApplyChanges() { OnApplyChanges.Raise(false); }

private:
    bool muteMusic = false;
    bool muteSFX = false;
    bool muteNotifications = false;
    std::vector<bool> newMuteNotifications;
    bool notificationSettingsEnabled = false;
    bool notificationSettingsInit = false;
    SystemLanguage language = SystemLanguage::English;
};
