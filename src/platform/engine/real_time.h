#pragma once
// Real seconds read at the moment of the call, for what measures how long something took in the world outside
// the frames (start-up reports, service durations, time-outs of the launch, the network clock): the steady clock
// since the program started, or, on a fixed clock, the engine's real time of the frame being run. Headless and
// scripted runs use the fixed clock, so that two runs of one script write the same log.

namespace engine {

class RealTime {
public:
    static double Now();

    // Switches the fixed clock on or off; every Engine made or destroyed switches it off.
    static void FollowFrames(bool on);
    static bool FollowsFrames();
};

}  // namespace engine
