#pragma once
// The champagne bottle: it waits in its ice bucket and, when glasses start refilling, jumps out to the first
// glass, swapping the bucket's bottle for the serving one, pours each queued glass in turn and, with the queue
// empty, fades back into the bucket where it stands (no trip back).

#include "kitchen/stations/drinks/move_drink.h"

namespace engine {
class CanvasGroup;
}

class ChampagneMovement : public MoveDrink {
public:
    // Scene.
    engine::Ref<engine::Node> emptyBucket;          // decoration only
    engine::Ref<engine::Node> frontBucket;          // decoration only
    engine::Ref<engine::CanvasGroup> bucketBottle;  // the bottle at rest
    engine::Ref<engine::CanvasGroup> serveBottle;   // the bottle while serving

    // The base queueing; the refilling glass stops its pouring animation.
    void OnRefillDrink(int index) override;

protected:
    engine::Routine Move() override;
};
