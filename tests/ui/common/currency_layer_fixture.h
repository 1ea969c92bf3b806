#pragma once
// A screen with the game's currency layer over it (bar, lives windows, reward popup, flights, gem shop), the game's
// content and a fresh player in the first restaurant, on a game clock the test moves.

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data/player/game_clock.h"
#include "data/player/player_energy_data.h"
#include "data/player/player_inventory_data.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_dispatcher.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "support/game_content_fixture.h"
#include "support/ui_driver.h"
#include "ui/common/currency_templates.h"
#include "ui/common/currency_ui.h"

class CurrencyLayerTest : public GameContentTest {
protected:
    static inline const DateTime kNoon{2026, 3, 1, 12, 0, 0, DateTimeKind::Utc};

    void SetUp() override {
        StartOnGameContent();
        EnterRestaurant(0, 0, 0);
        engine::Node::Create("Canvas")->AddComponent<engine::Canvas>();
        dispatcher = engine::Node::Create("InputDispatcher")->AddComponent<engine::InputDispatcher>();
    }

    // The layer on a map-like screen (its hearts fly) or a kitchen-like one (they are redrawn); time stands still.
    void Build(bool map = true) {
        engine::Node* screen = ui.Find("Canvas")->AddChild("Screen");
        auto* rect = screen->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({engine::Screen::kLayoutWidth, engine::Screen::kLayoutHeight});
        layer = BuildCurrencyLayer(screen, map ? screen : nullptr);
        engine::Time::SetTimeScale(0);
        Frames(1);
    }

    NewPlayerData& Record() const { return *controller->PlayerData(); }
    PlayerInventoryData& Inventory() const { return Record().Inventory(); }
    PlayerEnergyData& Hearts() const { return Record().EnergyData(); }
    int MaxHearts() const { return controller->gameSettings->MaxHearts(); }
    std::string Text(const std::string& path) const { return ui.TextOf("Canvas/Screen/CurrencyLayer/" + path); }
    bool Shown(const std::string& path) const { return ui.IsShown(ui.Find("Canvas/Screen/CurrencyLayer/" + path)); }
    std::string Bar(const std::string& path) const { return Text("BackParent/CurrencyBar/" + path); }

    ScopedGameClock clock{kNoon};
    CurrencyLayer layer;
    engine::InputDispatcher* dispatcher = nullptr;
    UiDriver ui{engine};

private:
};
