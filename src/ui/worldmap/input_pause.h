#pragma once
// Keeps the map's input switched off while it lives: the grid fill, the unlock waits and the restaurant ceremony
// hold one, so a routine cut short (its panel hidden, its scene left) still gives the input back.

#include "platform/engine/object.h"
#include "platform/ui/input_dispatcher.h"

class InputPause {
public:
    InputPause() : dispatcher(engine::InputDispatcher::Current()) {
        if (dispatcher) dispatcher->SetEnabled(false);
    }
    InputPause(const InputPause&) = delete;
    InputPause& operator=(const InputPause&) = delete;
    ~InputPause() { Release(); }
    // Gives the input back now; later calls do nothing.
    void Release() {
        if (dispatcher) dispatcher->SetEnabled(true);
        dispatcher = {};
    }

private:
    engine::Ref<engine::InputDispatcher> dispatcher;
};
