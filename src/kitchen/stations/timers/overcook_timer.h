#pragma once
// The countdown from cooked to burnt. Its picture turns red and its animator's "Burn" goes true for the last
// quarter; at the end the product burns (OnTimerFinish), unless the no-burn boost is in use (OnTimerDisable: the
// product stays cooked) or a lesson level forbids burning (no event). A second chance restarts a shown timer.

#include <string>

#include "kitchen/stations/timers/timer.h"
#include "platform/engine/gradient.h"

class OvercookTimer : public Timer {
public:
    // The picture whose sprite is swapped, its two sprites, and the fill colour by elapsed fraction.
    engine::Ref<engine::Image> timerImage;
    std::string timerRed;
    std::string timerYellow;
    engine::Gradient colorGradient;

    // Elapsed fraction from which the product is about to burn.
    static constexpr float kBurnWarning = 0.75f;

protected:
    // Listens to the second chance while shown.
    void OnEnable() override;
    void OnDisable() override;
    engine::Routine TimeCount() override;

private:
    void OnUseSecondChance();
    // A lesson level that forbids burning, outside a replay of a finished level.
    bool LessonForbidsBurning() const;

    engine::Subscription secondChance;
};
