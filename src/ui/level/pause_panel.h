#pragma once
// The pause window of a kitchen level, shown by the level interface while time stands still: resume, or go home.
// Home on a normal level asks first in the leave window (after the streak warning when the level counts for a
// running streak); on an event level it leaves at once, unless the food-truck tour would go back to its checkpoint.
// The leave window and the two warnings are children of this window, so resuming closes whatever is open.

#include "platform/engine/component.h"

class FoodTruckProgress;
class LeavePanel;

namespace engine {
class Button;
class Node;
}  // namespace engine

class PausePanel : public engine::Component {
public:
    LeavePanel* leavePanel = nullptr;
    engine::Node* breakStreakPanel = nullptr;        // leaving breaks the streak
    engine::Node* foodTruckBreakPanel = nullptr;     // leaving sends the food truck back to its checkpoint
    engine::Button* backgroundButton = nullptr;      // the shade behind the window
    FoodTruckProgress* foodTruckProgress = nullptr;  // the strip inside the food-truck warning

    // Time runs again and the window closes; a second press while it closes does nothing.
    void ResumeButton();
    // The leave window, a warning first, or (event levels) leaving at once.
    void HomeButton();
    // A warning's go-on button: the warning closes and the leave window shows.
    void CloseBreakStreakAndOpenLeave();
    void CloseFoodTruckBreakAndOpenLeave();

protected:
    // The shade takes taps again; the leave window and the warnings start closed.
    void OnEnable() override;
};
