#pragma once
// Runs work after a number of engine frames (at the posted-work stage), as outside services answer later.

#include <functional>

#include "platform/engine/engine.h"

// 0 frames runs at the start of the next frame, like any posted work.
inline void AfterFrames(int frames, std::function<void()> work) {
    engine::Engine::Current().Post([frames, work = std::move(work)]() mutable {
        if (frames <= 1) {
            work();
        } else {
            AfterFrames(frames - 1, std::move(work));
        }
    });
}
