#pragma once
// The countdown of a cooker cooking one product. It finishes without its out animation, since the cooker's
// overcook timer takes its place; with the instant-cook boost it finishes at the end of the frame it starts.

#include "kitchen/stations/timers/timer.h"

class CookTimer : public Timer {
protected:
    engine::Routine TimeCount() override;
};
