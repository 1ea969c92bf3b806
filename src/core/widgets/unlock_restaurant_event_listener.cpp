// The unlock animation's relay.
#include "core/widgets/unlock_restaurant_event_listener.h"

void UnlockRestaurantEventListener::Awake() {
    OnMessage("SetImageColor", [this] { SetImageColor(); });
}
