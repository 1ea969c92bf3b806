#pragma once
// The game's notification kinds, and what the player's records ask when they schedule their own reminders:
// whether the root's scheduler has a kind muted, the cake reminder, and the reminders' texts in the player's
// language. The scheduler and the texts live in the core; the root controller installs the way to them, and
// cleared by the reset registry there is no scheduler and a text is its key.

#include <functional>
#include <string>
#include <string_view>

enum class NOTIFICATIONS { DAILY_REWARD = 0, ENERGY_REFILL = 1, CAKES = 2, WELCOME_BACK = 3, RETURN_24H = 4 };

class RecordNotifications {
public:
    // The system does not allow the game's notifications, or the player muted the kind.
    virtual bool IsNotificationMuted(NOTIFICATIONS kind) = 0;
    // The cake reminder without the mute test (the cake record tests it itself).
    virtual void SendCakesNotification() = 0;

    using SchedulerSource = std::function<RecordNotifications*()>;
    using TextSource = std::function<std::string(std::string_view key)>;
    static void Set(SchedulerSource scheduler, TextSource texts);
    // The root's scheduler; null without a root or a scheduler.
    static RecordNotifications* Scheduler();
    static std::string Text(std::string_view key);

protected:
    ~RecordNotifications() = default;
};
