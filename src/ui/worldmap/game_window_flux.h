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

class GameWindowFlux {
public:
    // Every element that is a chain window joins its list and gets this chain; the others are ignored.
    GameWindowFlux(WorldInterface* worldInterface, const std::vector<engine::Component*>& rewardWindows,
                   const std::vector<engine::Component*>& stepWindows);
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
    Window firstWindow;
    Window last;
};
