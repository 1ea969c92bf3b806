#pragma once
// The change events of the player record on which the save manager saves, in subscription order, each with
// whether its change also goes to the cloud. Adding an event is one line in the table of the .cpp file.

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/event.h"

class NewPlayerData;

// Whether a change reaches the cloud: always, never, or as the raiser says.
enum class CloudFlag { No, Yes, AsPassed };

struct RecordChangeEvent {
    const char* name;
    CloudFlag cloud;
    // Adds `save` (its argument: the flag the event passes) to this event of `record`; the token takes it off.
    engine::Subscription (*subscribe)(NewPlayerData& record, std::function<void(bool passed)> save);
};

// The save manager's table, in subscription order.
const std::vector<RecordChangeEvent>& RecordChangeEvents();

// Subscribes `save` to every event of `events` on `record`, with the event's cloud flag; the tokens go to `into`.
// A handler does nothing once `recordLife` has expired: the save manager keeps the subscriptions of the records it
// replaced, and a class-level event outlives the records that subscribed to it.
void SubscribeChangeEvents(NewPlayerData& record, const std::weak_ptr<int>& recordLife,
                           const std::function<void(bool saveCloud)>& save, engine::SubscriptionSet& into,
                           const std::vector<RecordChangeEvent>& events = RecordChangeEvents());
