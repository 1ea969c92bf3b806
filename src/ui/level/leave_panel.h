#pragma once
// The leave window of a paused level. For now its event: the player chose to quit the level (raised after the
// window set the level manager's finishLevel); the level manager leaves the level on it.

#include "platform/engine/component.h"
#include "platform/engine/event.h"

class LeavePanel : public engine::Component {
public:
    static engine::StaticEvent<> OnQuitGamePlay;

    // The quit button.
    void QuitGame();
};
