// The one set of event-part hooks.
#include "data/content/event_level_hooks.h"

EventLevelHooks& EventLevelHooks::Get() {
    static EventLevelHooks hooks;
    return hooks;
}
