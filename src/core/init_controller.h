#pragma once
// The start scene's controller. For now only its class-level flags, which outlive the start scene: whoever
// restarts the game by loading the start scene again sets GameRestart, and the backend client sets
// ForceCompare when the player agreed to settle an account-link conflict.

#include "platform/engine/component.h"

class InitController : public engine::Component {
public:
    // The start scene is being loaded again by a restart: the services keep running and are not started again.
    static bool GameRestart;
    // The next cloud load always shows the progress choice.
    static bool ForceCompare;
};
