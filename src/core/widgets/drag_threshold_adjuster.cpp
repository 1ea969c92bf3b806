// The density-scaled drag threshold.
#include "core/widgets/drag_threshold_adjuster.h"

#include <algorithm>

#include "platform/device/log.h"
#include "platform/ui/input_dispatcher.h"
#include "platform/ui/screen.h"

// Raises the dispatcher's drag threshold once, at start, in proportion to the screen's density.
void DragThresholdAdjuster::Start() {
    if (!es) es = GetComponent<engine::InputDispatcher>();
    engine::InputDispatcher* dispatcher = es.Get();
    if (!dispatcher) {
        Log::Warning("DragThresholdAdjuster '" + NodeName() + "' has no pointer-event system");
        return;
    }
    // With a default of 10, 320 dpi gives 20; 120 dpi gives 7.5, cut to 7, and the maximum below
    // restores 10.
    int scaled = static_cast<int>(engine::Screen::Dpi() * defaultValue / kReferenceDpi);
    dispatcher->dragThreshold = std::max(defaultValue, scaled);
}
