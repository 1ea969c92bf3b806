// The player's settings.
#include "data/player/player_settings_data.h"

#include <algorithm>

#include "data/content/game_settings_so.h"
#include "data/save/serializable_player_data.h"
#include "data/util/notifications_manager.h"
#include "data/util/vrel_utils.h"
#include "platform/device/device_info.h"

// Holds the mutes and the language, either chosen from the device or restored from the stored
// integers. The setters change only memory, and ApplyChanges then announces the result. The
// system's notification permission is kept apart from the player's own mute: it is cached on first
// use, is not stored, and is combined with the mute only when MutedNotifications is asked.
PlayerSettingsData::PlayerSettingsData(const GameSettingsSO* settings)
    : newMuteNotifications(kNotificationKinds, true), language(DeviceInfo::Language()) {
    // With no settings or an empty list there is nothing to check against, and front() would be
    // invalid, so the device's language stays.
    if (!settings || settings->SupportedLanguanges().empty()) return;
    const auto& supported = settings->SupportedLanguanges();
    if (std::find(supported.begin(), supported.end(), language) == supported.end()) language = supported.front();
}

PlayerSettingsData::PlayerSettingsData(const SerializablePlayerSettingsData& stored)
    : muteMusic(VrelUtils::IntToBool(stored.m)),
      muteSFX(VrelUtils::IntToBool(stored.s)),
      muteNotifications(VrelUtils::IntToBool(stored.f)),
      newMuteNotifications(kNotificationKinds, false),
      language(static_cast<SystemLanguage>(stored.l)) {
    if (!stored.n) return;
    // Both sizes bound the loop: three stored flags leave the last two false, and a sixth one is
    // ignored.
    for (size_t i = 0; i < newMuteNotifications.size() && i < stored.n->size(); ++i) {
        newMuteNotifications[i] = VrelUtils::IntToBool((*stored.n)[i]);
    }
}

SerializablePlayerSettingsData PlayerSettingsData::Serialize(bool) const {
    SerializablePlayerSettingsData form;
    form.m = VrelUtils::BoolToInt(muteMusic);
    form.s = VrelUtils::BoolToInt(muteSFX);
    form.f = VrelUtils::BoolToInt(muteNotifications);
    form.n = VrelUtils::BoolArrayToInt(newMuteNotifications);
    form.l = static_cast<int>(language);
    return form;
}

bool PlayerSettingsData::SystemNotificationsEnabled() {
    RefreshSystemNotificationPermission(false);
    return notificationSettingsEnabled;
}

bool PlayerSettingsData::MutedNotifications() {
    // The player's mute is tested first, so the permission is not queried while it is on.
    return muteNotifications || !SystemNotificationsEnabled();
}

void PlayerSettingsData::RefreshSystemNotificationPermission(bool force) {
    // Once read, the permission stays cached; only a forced call notices a change made in the
    // system settings meanwhile.
    if (notificationSettingsInit && !force) return;
    notificationSettingsEnabled = PluginUtils::NotificationsManager::GetUserNotificationSettingsEnabled();
    notificationSettingsInit = true;
}
