#pragma once
// The duck restaurant's oven: it quacks when it starts and rings like any cooker when the duck is done.

#include <memory>

#include "kitchen/stations/cookers/oven_cooker.h"
#include "platform/engine/audio/audio_clip.h"

class DuckOven : public OvenCooker {
public:
    // Scene.
    std::shared_ptr<const engine::AudioClip> duckSound;

    void PlayFryingSfx() override;
    void PlayCookedSfx() override { Cooker::PlayCookedSfx(); }
};
