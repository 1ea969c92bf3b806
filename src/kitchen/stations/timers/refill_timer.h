#pragma once
// The countdown of a drink station refilling. It always leaves with its out animation and finishes one frame
// after it fires it; with the instant-cook boost it finishes one frame after it starts.

#include "kitchen/stations/timers/timer.h"

class RefillTimer : public Timer {
protected:
    engine::Routine TimeCount() override;
};
