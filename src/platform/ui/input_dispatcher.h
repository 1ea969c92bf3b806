#pragma once
// The interface's input dispatcher (one per scene, or a persistent one): in the engine's input
// stage it takes the frame's pointer events (PointerInput) and delivers them to the element under
// the pointer. A press goes to the top-most hit; the release, drag and click go to the handlers
// found from that press. A click needs the press and the release on the same click handler and no
// drag in between; a drag begins once the pointer has moved dragThreshold pixels from the press.
// Switching the dispatcher off (SetEnabled(false)) stops all pointer input, drops a press in
// progress, and the taps made meanwhile are lost.

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/pointer_handlers.h"

namespace engine {

class InputDispatcher : public Component {
public:
    // In pixels; the game scales it to the screen's density.
    int dragThreshold = 10;

    // The dispatcher in charge: the last one enabled; null while input is switched off.
    static InputDispatcher* Current();
    // The node a screen point lands on: the interface first (top canvas first, a later sibling over
    // an earlier one, only active elements whose graphic is a raycast target), then the world hit
    // areas through the main camera. Null when nothing is there.
    static Node* HitTest(Vec2 screen);

protected:
    // Joins the input stage and becomes current.
    void OnEnable() override;
    // Leaves the input stage and forgets the press in progress.
    void OnDisable() override;

private:
    void Tick();
    void Down(Vec2 screen);
    void Move(Vec2 screen);
    void Up(Vec2 screen);

    int ticker = 0;
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    PointerEventData data;
    Ref<Component> upHandler;
    Ref<Component> clickHandler;
    Ref<Component> dragHandler;
};

}  // namespace engine
