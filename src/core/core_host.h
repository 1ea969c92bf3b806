#pragma once
// What the scene loader and the asset-bundle manager ask of the root controller: its settings and identifiers,
// the game clock, the connectivity probe, the play state a background download reads, and the restart. The
// root controller installs itself; until then (and in tests that install nothing) the statics below answer
// with stand-ins: no settings, the device clock, the device's reachability, nothing just won.

#include <functional>
#include <string>

#include "platform/device/date_time.h"

class GameSettingsSO;
class GameIDsSO;

namespace engine {
class Component;
}

// A message pop-up of the popup manager: title, description, accept action and close action (either may be
// empty).
using PopUpPrompt = std::function<void(const std::string& title, const std::string& desc,
                                       std::function<void()> onAccept, std::function<void()> onClose)>;

class CoreHost {
public:
    virtual ~CoreHost() = default;

    // The game settings and identifiers; null when missing.
    virtual const GameSettingsSO* GameSettings() = 0;
    virtual const GameIDsSO* GameIDs() = 0;
    // The game clock, universal time.
    virtual DateTime GetTime() = 0;
    // The connectivity probe without a backend login; onResponse is called once, and only while owner lives.
    virtual void CheckInternet(std::function<void(bool)> onResponse, engine::Component* owner) = 0;
    // A regular level was just won.
    virtual bool JustWonGame() = 0;
    // The world and restaurant index of the restaurant after the current one.
    virtual int GetWorldIndexNextRestaurant() = 0;
    virtual int GetNextRestaurantIndex() = 0;
    // Loads the start scene again without a save moment.
    virtual void RestartGame() = 0;

    // The installed host (not owned; cleared by the reset registry), or null.
    static void Set(CoreHost* host);
    static CoreHost* Get();

    // The same questions with the stand-in answers when no host is installed.
    static const GameSettingsSO* Settings();
    static const GameIDsSO* Identifiers();
    static DateTime GameTime();
    // Without a host the device's reachability answers in the next frame (through a routine on owner).
    static void Connectivity(std::function<void(bool)> onResponse, engine::Component* owner);
    static bool JustWon();
    static int NextRestaurantWorld();
    static int NextRestaurant();
    static void Restart();
};
