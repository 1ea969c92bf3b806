#pragma once
// Tests that need content and a player: a content database (the game's content/ folder or small
// texts), the persistent root with a fresh player record, and a way to stand the player in a
// restaurant at a level.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game_controller.h"
#include "data/content/content_database.h"
#include "data/content/game_content.h"
#include "data/content/game_settings_so.h"
#include "data/content/world_settings_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "platform/engine/resources.h"
#include "support/engine_fixture.h"

// The game's content folder in the source tree.
inline std::filesystem::path GameContentFolder() {
    return std::filesystem::path(COOKGAME_TEST_GOLDEN_DIR).parent_path().parent_path() / "content";
}

class GameContentTest : public EngineTest {
protected:
    // Registers every kind and loads the texts; the test fails on refused content.
    void LoadTexts(const std::vector<std::pair<std::string, std::string>>& files) {
        RegisterContentKinds(db);
        ASSERT_TRUE(db.LoadTexts(files)) << db.ErrorReport();
    }
    void LoadGameFolder() { ASSERT_TRUE(LoadGameContent(db, GameContentFolder())) << db.ErrorReport(); }
    // The game's content folder as the resources' root (its pictures, clips and scenes), put back at TearDown.
    void UseGameContentRoot() {
        if (!replacedContentRoot) contentRootBefore = engine::Resources::ContentRoot();
        replacedContentRoot = true;
        engine::Resources::SetContentRoot(GameContentFolder());
    }
    // The game as shipped: its content folder as the root, loaded, and a fresh player.
    void StartOnGameContent() {
        UseGameContentRoot();
        LoadGameFolder();
        StartPlayer();
    }
    void TearDown() override {
        if (replacedContentRoot) engine::Resources::SetContentRoot(contentRootBefore);
        EngineTest::TearDown();
    }

    // The root controller over the loaded worlds, with a fresh player record.
    GameController& StartPlayer() {
        engine::Node* node = engine::Node::Create("GameController");
        controller = node->AddComponent<GameController>();
        controller->worldSettings = GameWorlds(db);
        controller->gameSettings = db.Get<GameSettingsSO>("GameSettings");
        controller->SetPlayerData(std::make_unique<NewPlayerData>(controller));
        return *controller;
    }
    PlayerProgressData& Progress() { return *controller->PlayerData()->progress; }

    // World record `world` (created when missing), its restaurant record repaired with unlocks, and
    // the current level index.
    void EnterRestaurant(int world, int restaurant, int levelIndex) {
        PlayerProgressData& progress = Progress();
        progress.SetCurrentWorldIndex(world, true);
        progress.SetRestaurant(restaurant, controller->worldSettings[world]->restaurants[restaurant]);
        progress.SetCurrentLevelIndex(levelIndex);
    }

    ContentDatabase db;
    GameController* controller = nullptr;

private:
    std::filesystem::path contentRootBefore;
    bool replacedContentRoot = false;
};
