// The installed analytics reports.
#include "core/analytics_reports.h"

#include "platform/engine/event.h"

namespace {

// Holds a single process-wide slot for the installed catalogue, created on first use and shared by
// Set and Get.
engine::InstanceSlot<AnalyticsReports>& Slot() {
    static engine::InstanceSlot<AnalyticsReports> slot;
    return slot;
}

}  // namespace

void AnalyticsReports::Set(AnalyticsReports* reports) {
    Slot().Set(reports);
}

AnalyticsReports* AnalyticsReports::Get() {
    return Slot().Get();
}
