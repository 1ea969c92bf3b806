#pragma once
// One arrival's chain of world-map popups: picks the due windows of the reward list and of the current step,
// links them so that each opens when the one before it closes, and names the first. After the last window the
// current restaurant opens when that window asks for it. The chain lives only in the windows' one-shot close
// actions; this object just builds them.

#include <functional>
#include <vector>

#include "platform/engine/object.h"

namespace engine {
class Component;
}

class IWindowFlux;
class WorldInterface;

// The windows one arrival may offer (a scene value of the world interface).
struct GameWindowStep {
    std::vector<engine::Component*> windows;
};

// The windows the chain always considers first, in this order; a map without one leaves it empty.
struct GameWindowFixed {
    engine::Component* fbFanPagePanel = nullptr;
    engine::Component* ratePanel = nullptr;
    engine::Component* specialOfferPanel = nullptr;
    // At most one of these two joins: the game event when it has something to show, else the lost streak.
    engine::Component* gameEvent = nullptr;
    engine::Component* lostStreak = nullptr;
};

class GameWindowFlux {
public:
    // Every element that is a chain window joins its list and gets this chain; the others are ignored.
    GameWindowFlux(WorldInterface* worldInterface, const std::vector<engine::Component*>& rewardWindows,
                   const std::vector<engine::Component*>& stepWindows, const GameWindowFixed& fixed = {});
    GameWindowFlux(const GameWindowFlux&) = delete;
    GameWindowFlux& operator=(const GameWindowFlux&) = delete;

    // Picks and links the due windows; true when no reward window ended the chain (the step was used).
    bool SetUpFlux();
    // The first window while it still lives, else none.
    IWindowFlux* GetFirstWindow() const;
    // Drops the pending links of every living step window.
    void CancelFlux();
    // Asks the world interface to open the current restaurant.
    void OpenCurrentRestaurant();

    // A chain window and the scene component it is, so that a destroyed window is never called.
    struct Window {
        engine::Ref<engine::Component> owner;
        IWindowFlux* flux = nullptr;
        bool Alive() const { return flux && owner; }
    };
    static bool IsWindowAlive(const Window& window) { return window.Alive(); }
    // Links `next` to the close of `current` when both live; the link opens `next` only if it still lives then.
    static void AddCloseActionSafely(const Window& current, const Window& next);

private:
    void Add(const Window& window);

    WorldInterface* _worldInterface = nullptr;
    std::vector<Window> _windows;
    std::vector<Window> _rew;
    Window _fbFanPagePanel, _ratePanel, _specialOfferPanel, _gameEvent, _lostStreak;
    Window firstWindow;
    Window last;
};
