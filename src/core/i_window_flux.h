#pragma once
// A world-map popup that can take part in the window chain: when the player arrives on the map, the chain asks
// each such window whether it is due, links the due ones so that each opens when the previous one closes, and
// opens the first.

#include <functional>

class GameWindowFlux;

class IWindowFlux {
public:
    virtual ~IWindowFlux() = default;

    // The window is due now; asked while the chain is built, never again.
    virtual bool ShouldShow() = 0;
    // Adds the chain's next step to the window's one-shot close event: raised once at its next close, then emptied.
    virtual void AddToCloseAction(std::function<void()> action) = 0;
    // Shows the window in the state the chain expects.
    virtual void OpenWindow() = 0;
    // Empties the one-shot close event, dropping every pending chain step.
    virtual void CancelFlux() = 0;
    // The chain this window belongs to (not owned); the window may cancel the chain through it.
    virtual void SetGameWindowFlux(GameWindowFlux* chain) = 0;
    // True when the chain stops after this window.
    virtual bool EndFlux() = 0;
    // True when, as the chain's last window, its close opens the current restaurant.
    virtual bool OpenRestaurantAfter() = 0;
};
