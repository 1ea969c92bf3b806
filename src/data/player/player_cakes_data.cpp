// The cake giveaway's times.
#include "data/player/player_cakes_data.h"

#include "data/content/game_settings_so.h"
#include "data/content/piece_of_cake_so.h"
#include "data/save/serializable_player_data.h"
#include "data/util/record_notifications.h"
#include "platform/device/log.h"

// Derives the time of the next cake from the last pickup and the configured interval, and keeps
// the result so that a change can be noticed. Pickups and upgrades store their new state, raise
// the change event and then ask for a notification. The minimum date stands for "no time"
// throughout.
PlayerCakesData::PlayerCakesData(const GameSettingsSO* settings) : _settings(settings) {}

PlayerCakesData::PlayerCakesData(const SerializablePlayerCakesData& stored, const GameSettingsSO* settings)
    : cakesLevel(stored.l),
      cakeLastTime(stored.t ? stored.t->ToDateTime() : DateTime::MinValue),
      cakeReadyTime(stored.r ? stored.r->ToDateTime() : DateTime::MinValue),
      _settings(settings) {
    // Covers a form with a pickup but no ready time: a pickup at 08:00 with a 4-hour interval
    // gives 12:00. With no pickup either, both stay at the minimum date.
    if (cakeReadyTime == DateTime::MinValue && cakeLastTime != DateTime::MinValue) UpdateReadyTimeFromConfig(true);
}

SerializablePlayerCakesData PlayerCakesData::Serialize(bool) const {
    SerializablePlayerCakesData form;
    form.l = cakesLevel;
    form.t = SerializableDateTime(cakeLastTime);
    form.r = SerializableDateTime(cakeReadyTime);
    return form;
}

DateTime PlayerCakesData::CakeReadyTime() {
    UpdateReadyTimeFromConfig(false);
    return cakeReadyTime;
}

DateTime PlayerCakesData::CalculateReadyTime(DateTime from) const {
    // Adding hours to the minimum date would turn "never picked up" into a real ready time.
    if (from == DateTime::MinValue) return DateTime::MinValue;
    const PieceOfCakeSO* giveaway = _settings ? _settings->PieceOfCakeSO() : nullptr;
    if (!giveaway) {
        Log::Error("Cakes: no cake giveaway settings; the next cake is ready at the last pickup");
        return from;
    }
    return from.AddHours(giveaway->HoursBetweenPickup());
}

bool PlayerCakesData::UpdateReadyTimeFromConfig(bool force) {
    DateTime value = CalculateReadyTime(cakeLastTime);
    // Forcing stores the value and reports a change even when the two are equal.
    if (!force && cakeReadyTime == value) return false;
    cakeReadyTime = value;
    return true;
}

void PlayerCakesData::SetLastTime(DateTime date) {
    cakeLastTime = date;
    cakeReadyTime = CalculateReadyTime(date);
    // Both times are set by now, so a handler that saves the record writes a matching pair.
    OnCakesDataChanged.Raise(true);
    ScheduleCakesNotification();
}

void PlayerCakesData::UpgradeCake() {
    ++cakesLevel;
    // The level does not enter the calculation; the time moves only if the interval differs from
    // the one last used.
    bool changed = UpdateReadyTimeFromConfig(false);
    OnCakesDataChanged.Raise(true);
    // The event above is raised for the new level in any case, but an unchanged ready time needs
    // no new notification.
    if (changed) ScheduleCakesNotification();
}

void PlayerCakesData::ScheduleCakesNotification() const {
    RecordNotifications* notifications = RecordNotifications::Scheduler();
    // Having no scheduler is allowed and simply means no notification.
    if (!notifications || notifications->IsNotificationMuted(NOTIFICATIONS::CAKES)) return;
    notifications->SendCakesNotification();
}
