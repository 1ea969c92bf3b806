#pragma once
// How a test's stand-in of an outside service behaves at start-up: ready after N frames, never ready,
// failing (the service answers with an error), or throwing when it is started.

#include <stdexcept>

struct ServiceScript {
    enum class Mode { ReadyAfterFrames, NeverReady, Failing, ThrowAtStart };

    Mode mode = Mode::ReadyAfterFrames;
    int frames = 1;

    static ServiceScript ReadyAfter(int frames) { return {Mode::ReadyAfterFrames, frames}; }
    static ServiceScript NeverReady() { return {Mode::NeverReady, 0}; }
    static ServiceScript Failing(int frames = 1) { return {Mode::Failing, frames}; }
    static ServiceScript ThrowAtStart() { return {Mode::ThrowAtStart, 0}; }

    // Throws the start-up error of ThrowAtStart.
    void ThrowIfScripted() const {
        if (mode == Mode::ThrowAtStart) throw std::runtime_error("service failed to start");
    }
};
