#pragma once
// The spinner of the loading and waiting screens: a full turn every rotationDuration seconds, without end. It
// turns on real time, since those screens also cover waits made while the game is paused.

#include "platform/engine/component.h"
#include "platform/engine/tween.h"

class RotateLoadingIcon : public engine::Component {
public:
    float rotationDuration = 1.5f;
    bool clockwise = true;

protected:
    // Starts the endless turn.
    void Start() override;

private:
    engine::Tween spin;
};
