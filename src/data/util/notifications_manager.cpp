// Channel, identified scheduling and the device's time zone.
#include "data/util/notifications_manager.h"

#include "platform/device/device_clock.h"
#include "platform/device/log.h"
#include "platform/device/preferences.h"
#include "platform/engine/reset_registry.h"

namespace PluginUtils {

namespace {

// State shared by the adapter's static methods. A reset also clears the initialized flag, so the
// next send registers the channel again with whichever service is then in use. Notification ids
// are not part of this state; they live in the preferences.
struct AdapterState {
    AdapterState() {
        engine::ResetRegistry::Register([this] {
            m_initialized = false;
            service.reset();
            zone.reset();
            permitted = true;
        });
    }
    bool m_initialized = false;
    bool permitted = true;
    std::shared_ptr<NotificationService> service;
    std::shared_ptr<const TimeZone> zone;
};

// Built on first use, so the reset callback is registered exactly once and the captured pointer
// refers to this single instance.
AdapterState& State() {
    static AdapterState state;
    return state;
}

}  // namespace

bool AndroidNotificationsAdapter::NotificationsPermitted() {
    return State().permitted;
}

void AndroidNotificationsAdapter::SetNotificationsPermitted(bool permitted) {
    State().permitted = permitted;
}

NotificationChannel AndroidNotificationsAdapter::DefaultChannel() {
    NotificationChannel c;
    c.id = std::string(m_defaultChannelID);
    c.name = "Default Channel";
    c.description = "Generic Notifications";
    c.importance = NotificationChannel::Importance::High;
    c.canBypassDnd = false;
    c.canShowBadge = true;
    c.enableLights = true;
    c.enableVibration = true;
    c.lockScreenVisibility = NotificationChannel::LockScreenVisibility::Public;
    return c;
}

// Install the service before InitNotifications: the initialized flag is not touched here, and the
// channel goes only to the service in place when that flag is still false.
void AndroidNotificationsAdapter::SetService(std::shared_ptr<NotificationService> service) {
    State().service = std::move(service);
}

// Makes the default service on first need. The reference is borrowed from the shared state, so
// don't keep it across SetService or a reset.
NotificationService& AndroidNotificationsAdapter::Service() {
    auto& s = State();
    if (!s.service) s.service = std::make_shared<LocalNotificationService>();
    return *s.service;
}

void AndroidNotificationsAdapter::SetTimeZone(std::shared_ptr<const TimeZone> zone) {
    State().zone = std::move(zone);
}

// The local zone is looked up on each call and not stored, so an unset zone stays unset.
std::shared_ptr<const TimeZone> AndroidNotificationsAdapter::Zone() {
    auto& s = State();
    return s.zone ? s.zone : TimeZone::Local();
}

// The offset is taken at the converted instant, not at the present one, so a clock change in
// between is counted. With an offset of two hours, 12:00 universal becomes 14:00, marked as local.
DateTime AndroidNotificationsAdapter::ToDeviceLocal(DateTime utc) {
    TimeSpan offset = Zone()->OffsetAtUtc(utc.Ticks());
    return DateTime(utc.Add(offset).Ticks(), DateTimeKind::Local);
}

DateTime AndroidNotificationsAdapter::DeviceLocalNow() {
    return ToDeviceLocal(DeviceClock::UtcNow());
}

void AndroidNotificationsAdapter::InitNotifications() {
    auto& s = State();
    if (s.m_initialized) return;
    Service().RegisterChannel(DefaultChannel());
    // Set only after the channel is registered, so a registration that throws is tried again by
    // the next call.
    s.m_initialized = true;
}

bool AndroidNotificationsAdapter::IsInitialized() {
    return State().m_initialized;
}

// Does not test the fire time; both senders do that first. The service's numeric id is returned so
// that the identified sender can store it.
int AndroidNotificationsAdapter::Schedule(const std::string& title, const std::string& text, DateTime fireTime,
                                          NotificationColor color) {
    DeviceNotification n;
    n.title = title;
    n.text = text;
    n.fireTime = fireTime;
    n.color = color;
    n.smallIcon = "small_icon";
    n.largeIcon = "large_icon";
    return Service().Schedule(n, m_defaultChannelID);
}

void AndroidNotificationsAdapter::SendNotification(const std::string& title, const std::string& text, DateTime fireTime,
                                                   NotificationColor color) {
    InitNotifications();
    // Both sides are device local time, so a caller must convert a universal time with
    // ToDeviceLocal first. A time equal to now counts as past.
    if (fireTime <= DeviceLocalNow()) {
        Log::Warning("[AndroidNotificationsAdapter] Ignoring notification '" + title + "' scheduled in the past (" +
                     fireTime.ToString() + ").");
        return;
    }
    Schedule(title, text, fireTime, color);
}

void AndroidNotificationsAdapter::SendIdentifiedNotification(const std::string& identifier, const std::string& title,
                                                             const std::string& text, DateTime fireTime,
                                                             NotificationColor color) {
    // The identifier is the preference key of the id, and CancelNotification ignores an empty one,
    // so such a notification could not be withdrawn by name.
    if (identifier.empty()) {
        Log::Warning("[AndroidNotificationsAdapter] Refusing a notification without identifier: '" + title + "'.");
        return;
    }
    InitNotifications();
    // Must run before the new id is stored. With id 7 stored, this cancels 7 and writes 0, then a
    // new id 8 is stored; run afterwards, it would cancel 8.
    CancelNotification(identifier);
    if (fireTime <= DeviceLocalNow()) {
        Log::Warning("[AndroidNotificationsAdapter] Ignoring identified notification '" + identifier +
                     "' scheduled in the past (" + fireTime.ToString() + ").");
        return;
    }
    int id = Schedule(title, text, fireTime, color);
    Preferences::SetInt(identifier, id);
}

void AndroidNotificationsAdapter::CancelNotification(const std::string& identifier) {
    if (identifier.empty()) return;
    // Zero stands for no notification, both for an unknown identifier and for a cancelled one, so
    // a second cancel does not reach the service.
    int id = Preferences::GetInt(identifier, 0);
    if (id != 0) Service().Cancel(id);
    Preferences::SetInt(identifier, 0);
}

void AndroidNotificationsAdapter::CancelAllNotifications() {
    Service().CancelAll();
}

}  // namespace PluginUtils
