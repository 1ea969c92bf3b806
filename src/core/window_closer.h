#pragma once
// The part every ordinary popup window (shop, level end, rewards, quests, settings, rate, ...) opens and closes
// through: the open and close sounds, the window's "Close" animation before it hides, closing when the shop opens
// on top of it, and the announcements of windows opening and closing that the world map listens to.

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {
class Animator;
}

class WindowCloser : public engine::Component {
public:
    // The window's animator, or none; taken when the component is created.
    engine::Ref<engine::Animator> myAnim;

    // Raised when the shop's own window is hidden (the tutorial waits for it).
    static engine::StaticEvent<> OnShopClosed;
    // (closer, true) when a window opens, (closer, false) when it starts closing; raised only when someone listens.
    static engine::StaticEvent<WindowCloser*, bool> OnWindowCloserEnabled;
    // Set while a window is open; the world map reads it as WorldMenuController::InterruptAutoOpen.
    static inline bool InterruptAutoOpen = false;

    // Close sound, then with an animator: "Close" and the window hides 0.1 s of real time before its close clip
    // ends; without one it hides at once.
    void CloseWindow();

protected:
    // Takes the animator of the window.
    void Awake() override;
    // The window is up: the map opens nothing by itself, the open sound plays, the shop's opening closes it.
    void OnEnable() override;
    // The window is down: the map may open again; the shop's own window announces that the shop closed.
    void OnDisable() override;

private:
    engine::Routine EndOfAnimation();
    bool IsShopWindow() const;

    engine::Subscription storeWindowOpen;
};
