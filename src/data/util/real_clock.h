#pragma once
// Real seconds since the application started, read at the moment of the call (not once per frame): the
// start-up reports, the slow-start check of a service and the network clock count with it. By default it is the
// engine's real-time clock (engine::RealTime: fixed to the frames in headless and scripted runs). Tests put the
// engine's manual clock (plus whatever they add by hand) in its place.

#include <functional>

class RealClock {
public:
    static double Now();

    // Replaces the source until the next reset (every Engine made or destroyed puts the engine's clock back).
    static void SetSource(std::function<double()> source);
    static void UseSteadyClock();
};
