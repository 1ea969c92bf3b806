// The world map's window chain.
#include "ui/worldmap/game_window_flux.h"

#include "core/i_window_flux.h"
#include "platform/engine/component.h"
#include "ui/worldmap/world_interface.h"

namespace {
// Turns lists of scene components into a linked run of popups. The constructor filters the lists
// down to chain windows and hands each a pointer to this chain; SetUpFlux then asks the windows in
// order whether they are due and passes the chosen ones to Add, which hangs each on its
// predecessor's close. SetUpFlux comes before GetFirstWindow, which has nothing to return until a
// window was added. Nothing here opens the first window; the later ones open through the close
// actions.
std::vector<GameWindowFlux::Window> ChainWindows(const std::vector<engine::Component*>& components,
                                                 GameWindowFlux* chain) {
    std::vector<GameWindowFlux::Window> windows;
    for (engine::Component* component : components) {
        auto* flux = dynamic_cast<IWindowFlux*>(component);
        if (!flux) continue;
        flux->SetGameWindowFlux(chain);
        windows.push_back({engine::Ref<engine::Component>(component), flux});
    }
    return windows;
}

GameWindowFlux::Window FixedWindow(engine::Component* component, GameWindowFlux* chain) {
    // An empty field casts to no window, so the result is a default Window whose Alive is false
    // and which Due turns down.
    std::vector<GameWindowFlux::Window> one = ChainWindows({component}, chain);
    return one.empty() ? GameWindowFlux::Window{} : one.front();
}

bool Due(const GameWindowFlux::Window& window) {
    return window.Alive() && window.flux->ShouldShow();
}
}  // namespace

GameWindowFlux::GameWindowFlux(WorldInterface* worldInterface, const std::vector<engine::Component*>& rewardWindows,
                               const std::vector<engine::Component*>& stepWindows, const GameWindowFixed& fixed)
    : _worldInterface(worldInterface) {
    _windows = ChainWindows(stepWindows, this);
    _rew = ChainWindows(rewardWindows, this);
    _fbFanPagePanel = FixedWindow(fixed.fbFanPagePanel, this);
    _ratePanel = FixedWindow(fixed.ratePanel, this);
    _specialOfferPanel = FixedWindow(fixed.specialOfferPanel, this);
    _gameEvent = FixedWindow(fixed.gameEvent, this);
    _lostStreak = FixedWindow(fixed.lostStreak, this);
}

void GameWindowFlux::Add(const Window& window) {
    // firstWindow is set once, while last moves on with each call: with A, B and C added, A's
    // close opens B and B's close opens C.
    if (!firstWindow.flux) firstWindow = window;
    if (last.flux) AddCloseActionSafely(last, window);
    last = window;
}

bool GameWindowFlux::SetUpFlux() {
    // A destroyed fixed window is skipped like any other.
    if (Due(_fbFanPagePanel)) Add(_fbFanPagePanel);
    if (Due(_ratePanel)) Add(_ratePanel);
    if (Due(_specialOfferPanel)) Add(_specialOfferPanel);
    if (Due(_gameEvent)) {
        Add(_gameEvent);
    } else if (Due(_lostStreak)) {
        Add(_lostStreak);
    }
    bool rewardsContinue = true;
    for (const Window& window : _rew) {
        if (!rewardsContinue) break;
        if (!window.Alive() || !window.flux->ShouldShow()) continue;
        Add(window);
        // A due reward window that ends the chain stops this loop and also keeps the step windows
        // out; one that is not due has no say.
        rewardsContinue = !window.flux->EndFlux();
    }
    if (rewardsContinue) {
        for (const Window& window : _windows) {
            if (!window.Alive() || !window.flux->ShouldShow()) continue;
            Add(window);
            if (window.flux->EndFlux()) break;
        }
    }
    // The link outlives this object (the interface keeps only the newest chain), so it holds the interface.
    if (last.Alive() && last.flux->OpenRestaurantAfter()) {
        engine::Ref<WorldInterface> ui(_worldInterface);
        last.flux->AddToCloseAction([ui] {
            if (ui) ui->RequestOpenCurrentRestaurant();
        });
    }
    return rewardsContinue;
}

IWindowFlux* GameWindowFlux::GetFirstWindow() const {
    return firstWindow.Alive() ? firstWindow.flux : nullptr;
}

void GameWindowFlux::CancelFlux() {
    for (const Window& window : _windows) {
        if (window.Alive()) window.flux->CancelFlux();
    }
}

void GameWindowFlux::OpenCurrentRestaurant() {
    if (_worldInterface) _worldInterface->RequestOpenCurrentRestaurant();
}

void GameWindowFlux::AddCloseActionSafely(const Window& current, const Window& next) {
    if (!current.Alive() || !next.Alive()) return;
    // The link holds a copy of `next`, and its owner is tested before the bare flux pointer is
    // used, since the window may be destroyed while `current` is open.
    current.flux->AddToCloseAction([next] {
        if (next.Alive()) next.flux->OpenWindow();
    });
}
