#pragma once
// The root controller as the scene loader and the bundle manager see it, scripted by a test: settings, the
// device clock as the game clock, a connectivity probe that answers online or offline after a frame (or never),
// the play state of a win, and the restarts asked for. Installs itself while it lives.

#include <functional>
#include <vector>

#include "core/core_host.h"
#include "platform/device/device_clock.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "support/frame_delay.h"

class FakeCoreHost : public CoreHost {
public:
    FakeCoreHost() { CoreHost::Set(this); }
    ~FakeCoreHost() override {
        if (CoreHost::Get() == this) CoreHost::Set(nullptr);
    }

    const GameSettingsSO* GameSettings() override { return settings; }
    const GameIDsSO* GameIDs() override { return ids; }
    DateTime GetTime() override { return DeviceClock::UtcNow(); }
    void CheckInternet(std::function<void(bool)> onResponse, engine::Component* owner) override {
        ++connectivityChecks;
        if (!answers) return;
        engine::Ref<engine::Component> alive(owner);
        bool result = online;
        AfterFrames(1, [alive, onResponse, result] {
            if (alive) onResponse(result);
        });
    }
    bool JustWonGame() override { return justWon; }
    int GetWorldIndexNextRestaurant() override { return nextWorld; }
    int GetNextRestaurantIndex() override { return nextRestaurant; }
    void RestartGame() override { ++restarts; }

    const GameSettingsSO* settings = nullptr;
    const GameIDsSO* ids = nullptr;
    bool online = true;
    bool answers = true;
    bool justWon = false;
    int nextWorld = 0;
    int nextRestaurant = 1;
    int connectivityChecks = 0;
    int restarts = 0;
};
