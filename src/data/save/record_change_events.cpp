// The record's change events that save.
#include "data/save/record_change_events.h"

#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"

namespace {
using Save = std::function<void(bool)>;
}  // namespace

const std::vector<RecordChangeEvent>& RecordChangeEvents() {
    // The events of the other sub-records join this list, in place, as those records are built.
    static const std::vector<RecordChangeEvent> events = {
        {"OnUnlockLevel", CloudFlag::Yes,
         [](NewPlayerData& r, Save save) { return r.progress->OnUnlockLevel.Add(std::move(save)); }},
    };
    return events;
}

void SubscribeChangeEvents(NewPlayerData& record, const std::weak_ptr<int>& recordLife, const Save& save,
                           engine::SubscriptionSet& into, const std::vector<RecordChangeEvent>& events) {
    for (const RecordChangeEvent& event : events) {
        into += event.subscribe(record, [recordLife, save, cloud = event.cloud](bool passed) {
            if (recordLife.expired()) return;
            save(cloud == CloudFlag::AsPassed ? passed : cloud == CloudFlag::Yes);
        });
    }
}
