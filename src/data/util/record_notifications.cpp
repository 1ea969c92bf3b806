/*
 * Keeps the two installed functions through which records reach the scheduler and the texts. Set
 * replaces both together; Scheduler and Text call them afresh on each request, so no scheduler
 * pointer is cached here.
 */
#include "data/util/record_notifications.h"

#include <utility>

#include "platform/engine/reset_registry.h"

namespace {
struct Sources {
    RecordNotifications::SchedulerSource scheduler;
    RecordNotifications::TextSource texts;
};
Sources& Installed() {
    static Sources sources;
    // A static initializer runs once, so later calls do not register the reset again.
    static const int registered = engine::ResetRegistry::Register([] { sources = Sources{}; });
    (void)registered;
    return sources;
}
}  // namespace

void RecordNotifications::Set(SchedulerSource scheduler, TextSource texts) {
    Installed() = Sources{std::move(scheduler), std::move(texts)};
}

RecordNotifications* RecordNotifications::Scheduler() {
    const Sources& sources = Installed();
    return sources.scheduler ? sources.scheduler() : nullptr;
}

std::string RecordNotifications::Text(std::string_view key) {
    const Sources& sources = Installed();
    return sources.texts ? sources.texts(key) : std::string(key);
}
