#pragma once
// What the save manager asks of the root controller that owns it, besides what its records read: a component to
// run the delayed cloud save on (whose life bounds every call below), the scene loader's save moments, the
// purchase manager's turn once a record is in place, and the farm-level flag a reset clears. The root controller
// sits above the data and implements this.

#include <functional>

#include "data/player/record_root.h"
#include "platform/engine/event.h"

namespace engine {
class Component;
}

class SaveRoot : public RecordRoot {
public:
    // The root itself, as the component that runs the save routines.
    virtual engine::Component& SaveRoutineOwner() = 0;
    // Calls onMoment(saveCloud) at each save moment of a scene change, while the subscription lives.
    virtual engine::Subscription FollowSaveMoments(std::function<void(bool)> onMoment) = 0;
    // A loaded or cloud record is in place: the purchase manager re-applies what it owns.
    virtual void PlayerDataReady() = 0;
    virtual void SetIsFarmLevel(bool farm) = 0;
};
