#pragma once
// The leave window of a paused normal level: quitting costs the heart of the attempt (an infinite-hearts picture
// while hearts are infinite). Quitting sets the level manager's finishLevel and raises OnQuitGamePlay, on which
// the level manager gives the level up and changes scene.

#include "kitchen/level/level_interface.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace engine {
class Node;
}

class LeavePanel : public engine::Component {
public:
    static inline engine::StaticEvent<>& OnQuitGamePlay = LevelWindowEvents::OnQuitGamePlay;

    engine::Node* loseHat = nullptr;
    engine::Node* infHat = nullptr;

    // Leaves the level, once per showing.
    void QuitButton();
    // Back to the pause window; the game stays paused.
    void ResumeButton();

protected:
    // The heart picture that fits the player's hearts.
    void OnEnable() override;

private:
    bool quitting = false;
};
